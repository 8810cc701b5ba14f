#include "childview.h"

// The board view's editor, saving and generator: edit mode's keys and
// click, the file menu's commands that make, change and save a puzzle, and
// the question before an unsaved one is left.

#include "generatedlg.h"
#include "escape_controls.h"
#include "puzzle_saving.h"
#include "reason_text.h"
#include "puzzle_writers.h"
#include "random_source.h"
#include "resources.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEditor, "editor")

void CChildView::showGivens(const nonagrid::CellValues& givens)
{
    for (int i = 0; i < nonagrid::kCells; ++i) {
        board[i].setValue(givens[i]);
        board[i].setGiven(givens[i] != 0);
    }
    update();
}

void CChildView::takeGivens(const nonagrid::CellValues& givens)
{
    showGivens(givens);
    emptyList.rebuild(board);
    restartSearch();
    update();
}

void CChildView::updateName()
{
    puzzleName = isUnsaved() ? shownName + res::translated(res::kUnsavedMark) : shownName;
    update();
}

bool CChildView::isUnsaved() const
{
    return edited && (editor ? editor->givens() : puzzleValues()) != fileGivens;
}

void CChildView::showUnfiled(const nonagrid::CellValues& givens, const QString& name, const QString& fileName)
{
    stepTimer.stop();
    editor.reset();
    shownPath.clear();
    shownText.clear();
    shownStamp.reset();
    unfiledName = fileName;
    shownFile = name;
    shownNumber = shownTotal = 1;
    shownName = nameLine(); // the order it is searched in too
    fileFormat.clear();
    fileGivens = givens;
    edited = false;
    takeGivens(givens);
    updateName();
}

void CChildView::OnNewPuzzle()
{
    if (!mayLeavePuzzle())
        return;
    showUnfiled({}, res::translated(res::kUntitledName), res::translated(res::kUntitledFile));
    OnEditPuzzle();
}

void CChildView::OnEditPuzzle()
{
    if (isEditing()) {
        leaveEditMode();
        return;
    }
    stepTimer.stop();
    const nonagrid::CellValues givens = puzzleValues();
    if (!edited) {
        fileGivens = givens; // what an edit is measured against until the puzzle is saved or left
        edited = true;
    }
    // The cursor starts where the view outlines the next step's cell, or
    // where it was left.
    const int outlined = viewAids ? currentCell() : -1;
    takeGivens(givens); // the search back at step 0, only the givens showing
    editStart = givens;
    editor.emplace(givens);
    editor->setCursor(outlined >= 0 ? outlined : editCursor);
    update();
}

bool CChildView::leaveEditMode()
{
    if (!editor)
        return true;
    if (const std::optional<nonagrid::Clash> clash = editor->firstClash()) {
        dialogs->showMessage(ViewDialogs::Message::Error,
                             res::translated(res::kEditClash).arg(reasonText(clash->what)));
        return false;
    }
    const nonagrid::CellValues givens = editor->givens();
    editCursor = editor->cursor();
    editor.reset();
    takeGivens(givens);
    updateName();
    return true;
}

bool CChildView::editKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    bool changed = false;
    if (job.isRunning()) {
        // The job may be about to replace the puzzle (a file being opened):
        // nothing is typed in until it is done. The commands' keys go on.
        const bool undoRedo = mods == Qt::ControlModifier && (key == Qt::Key_Z || key == Qt::Key_Y);
        return undoRedo || !(mods & ~Qt::ShiftModifier);
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Z || key == Qt::Key_Y)) {
        changed = key == Qt::Key_Z ? editor->undo() : editor->redo();
    } else if (mods & ~Qt::ShiftModifier) {
        return false; // Ctrl, Alt and Meta keys are the commands'
    } else if (key == Qt::Key_Escape) {
        leaveEditMode();
        return true;
    } else if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        changed = editor->set(key - Qt::Key_0);
    } else if (key == Qt::Key_0 || key == Qt::Key_Period || key == Qt::Key_Space || key == Qt::Key_Delete ||
               key == Qt::Key_Backspace) {
        changed = editor->set(0);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        editor->moveCursor(key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0,
                           key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0);
    } else {
        return false;
    }
    if (changed)
        showGivens(editor->givens());
    update();
    return true;
}

void CChildView::editClick(const QPoint& clientPos)
{
    for (int i = 0; i < nonagrid::kCells; ++i) {
        const nonagrid::Rect r = board[i].getRect();
        if (clientPos.x() >= r.left && clientPos.x() < r.right && clientPos.y() >= r.top && clientPos.y() < r.bottom) {
            editor->setCursor(i);
            update();
            return;
        }
    }
}

bool CChildView::mayLeavePuzzle()
{
    if (!isUnsaved())
        return true;
    switch (dialogs->askToSave(shownName)) {
    case ViewDialogs::SaveAnswer::Save:
        return OnSavePuzzle();
    case ViewDialogs::SaveAnswer::Discard:
        return true;
    case ViewDialogs::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool CChildView::OnSavePuzzle()
{
    if (!leaveEditMode())
        return false;
    // Back into its file, in its format; a pasted, new or generated puzzle
    // asks where.
    if (shownPath.isEmpty() || !saveFormatNamed(fileFormat))
        return OnSavePuzzleAs();
    return saveInPlace();
}

bool CChildView::OnSavePuzzleAs()
{
    if (!leaveEditMode())
        return false;
    const std::optional<ViewDialogs::SaveChoice> choice = dialogs->savePuzzleFile(saveOffer());
    if (!choice)
        return false;
    // The collection's own file chosen for one of its puzzles is written
    // back as Ctrl+S writes it, never replaced by that one puzzle.
    if (!shownPath.isEmpty() && shownTotal > 1 && saveFormatNamed(fileFormat) &&
        QFileInfo(choice->path).canonicalFilePath() == QFileInfo(shownPath).canonicalFilePath())
        return saveInPlace();
    return saveTo(choice->path, choice->format);
}

ViewDialogs::SaveOffer CChildView::saveOffer() const
{
    const SaveFormat* format = saveFormatNamed(fileFormat);
    if (!format)
        format = &saveFormats().front();
    if (shownPath.isEmpty()) {
        const QString name = unfiledName.isEmpty() ? shownFile : unfiledName;
        return {QDir::current().filePath(name + u'.' + QLatin1String(format->suffix)), format->format};
    }
    // Beside the puzzle's file; a collection's puzzle under a name of its
    // own, as coll-3.grid for the third of coll.grid.
    const QFileInfo file(shownPath);
    if (shownTotal == 1)
        return {file.absoluteFilePath(), format->format};
    const QString suffix = file.suffix().isEmpty() ? QLatin1String(format->suffix) : file.suffix();
    return {file.absoluteDir().filePath(file.completeBaseName() + u'-' + QString::number(shownNumber) + u'.' + suffix),
            format->format};
}

void CChildView::saveFailed(const QString& name, const QString& reason)
{
    // Standard error gets the name with its control characters escaped, as
    // an open that failed names it.
    qCWarning(lcEditor, "%s",
              qUtf8Printable(res::translated(res::kCannotSave)
                                 .arg(QString::fromStdString(nonagrid::escapeControls(name.toStdString())), reason)));
    dialogs->showMessage(ViewDialogs::Message::Error, res::translated(res::kCannotSave).arg(name, reason));
}

bool CChildView::writeSaved(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> reason = writeWholeFile(path, bytes);
    if (reason)
        saveFailed(QFileInfo(path).fileName(), *reason);
    return !reason;
}

bool CChildView::saveInPlace()
{
    const QString name = QFileInfo(shownPath).fileName();
    QByteArray bytes;
    QString reason;
    const std::optional<FileStamp> now = readStamp(shownPath, &bytes, &reason);
    if (!now) {
        saveFailed(name, reason);
        return false;
    }
    const auto askFirst = [&](const QString& why) {
        switch (dialogs->askBeforeReplacing(why)) {
        case ViewDialogs::ReplaceAnswer::Replace:
            return std::optional<bool>();
        case ViewDialogs::ReplaceAnswer::SaveAs:
            return std::optional<bool>(OnSavePuzzleAs());
        case ViewDialogs::ReplaceAnswer::Cancel:
            break;
        }
        return std::optional<bool>(false);
    };
    const bool changed = !shownStamp || *now != *shownStamp;
    if (changed)
        if (const std::optional<bool> done = askFirst(res::translated(res::kChangedOnDisk).arg(name)))
            return *done;
    const nonagrid::CellValues givens = puzzleValues();
    const std::optional<nonagrid::ReplacedPuzzle> replaced =
        nonagrid::replacePuzzle(std::string_view(bytes.constData(), bytes.size()), shownNumber, givens);
    if (!replaced) {
        // Changed on disk so far that its puzzle is no longer there.
        dialogs->showMessage(ViewDialogs::Message::Error,
                             res::translated(res::kPuzzleGone).arg(name, QString::number(shownNumber)));
        return OnSavePuzzleAs();
    }
    if (!replaced->keepsAll)
        if (const std::optional<bool> done = askFirst(res::translated(res::kCannotKeep).arg(name)))
            return *done;
    if (!writeSaved(shownPath, QByteArray::fromStdString(replaced->text)))
        return false;
    shownStamp = readStamp(shownPath);
    fileGivens = givens;
    edited = false;
    updateName();
    // A file changed by someone else is indexed again: its puzzles may no
    // longer stand where they stood.
    if (changed && shownTotal > 1) {
        const int number = shownNumber;
        openPuzzle(shownPath, shownFile, number);
    }
    return true;
}

bool CChildView::saveTo(const QString& path, nonagrid::WriteFormat format)
{
    const nonagrid::CellValues givens = puzzleValues();
    if (!writeSaved(path, QByteArray::fromStdString(nonagrid::writePuzzle(givens, format))))
        return false;
    shownPath = path;
    shownText.clear();
    shownStamp = readStamp(path);
    shownFile = QFileInfo(path).fileName();
    shownNumber = shownTotal = 1;
    shownName = nameLine(); // the order it is searched in too
    for (const SaveFormat& f : saveFormats())
        if (f.format == format)
            fileFormat = f.name;
    fileGivens = givens;
    edited = false;
    updateName();
    return true;
}

void CChildView::OnGeneratePuzzle()
{
    if (!mayLeavePuzzle())
        return;
    CGenerateDlg dialog(searchOrder());
    dialog.seed = nonagrid::freshSeed();
    if (dialogs->runGenerate(dialog) != QDialog::Accepted)
        return;
    const std::uint64_t seed = dialog.seed;
    const nonagrid::StepRange range = CGenerateDlg::stepsOf(dialog.length);
    const nonagrid::SearchOrder measuredIn = searchOrder();
    stepTimer.stop();
    nonagrid::GeneratedPuzzle made;
    const bool found = job.run(
        [&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            // Measured in the order the view searches in, with that order's
            // budget, as the terminal program generates.
            const std::unique_ptr<nonagrid::SearchLength> length = nonagrid::orderRow(measuredIn).makeLength();
            nonagrid::PuzzleGenerator generator(seed, range, *length, nonagrid::generationBudget(measuredIn));
            made = generator.next([&](const nonagrid::GenerationProgress& p) { progress.covered = p.spent; }, &cancel);
            return made.outcome == nonagrid::GeneratedPuzzle::Outcome::Found;
        },
        res::translated(res::kGenerateProgress));
    if (found)
        showUnfiled(made.givens, res::translated(res::kGeneratedName).arg(seed),
                    res::translated(res::kGeneratedFile).arg(seed));
    else if (made.outcome == nonagrid::GeneratedPuzzle::Outcome::OutOfBudget)
        dialogs->showMessage(ViewDialogs::Message::Error, res::translated(res::kGenerateFailed).arg(seed));
}
