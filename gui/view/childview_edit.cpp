#include "childview.h"

// The board view's editor, saving and generator: edit mode's keys and
// click, the file menu's commands that make, change and save a puzzle, and
// the question before an unsaved one is left.

#include "generatedlg.h"
#include "puzzle_saving.h"
#include "puzzle_writers.h"
#include "random_source.h"
#include "resources.h"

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

void CChildView::showUnfiled(const nonagrid::CellValues& givens, const QString& name)
{
    stepTimer.stop();
    editor.reset();
    shownPath.clear();
    shownText.clear();
    shownFile = shownName = name;
    shownNumber = shownTotal = 1;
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
    showUnfiled({}, res::translated(res::kUntitledName));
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
    takeGivens(givens); // the search back at step 0, only the givens showing
    editor.emplace(givens);
    update();
}

bool CChildView::leaveEditMode()
{
    if (!editor)
        return true;
    if (const std::optional<nonagrid::Clash> clash = editor->firstClash()) {
        dialogs->showMessage(ViewDialogs::Message::Error,
                             res::translated(res::kEditClash).arg(QString::fromStdString(clash->what)));
        return false;
    }
    const nonagrid::CellValues givens = editor->givens();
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
    // Back into a file of one puzzle, in its format; a collection's puzzle,
    // a pasted, new or generated one asks where.
    const SaveFormat* format = saveFormatNamed(fileFormat);
    if (!shownPath.isEmpty() && shownTotal == 1 && format)
        return saveTo(shownPath, format->format);
    return OnSavePuzzleAs();
}

bool CChildView::OnSavePuzzleAs()
{
    if (!leaveEditMode())
        return false;
    const std::optional<ViewDialogs::SaveChoice> choice = dialogs->savePuzzleFile(shownFile);
    return choice && saveTo(choice->path, choice->format);
}

bool CChildView::saveTo(const QString& path, nonagrid::WriteFormat format)
{
    const nonagrid::CellValues givens = puzzleValues();
    const std::string text = nonagrid::writePuzzle(givens, format);
    const QString name = QFileInfo(path).fileName();
    if (const std::optional<QString> reason = writeWholeFile(path, QByteArray::fromStdString(text))) {
        const QString message = res::translated(res::kCannotSave).arg(name, *reason);
        qCWarning(lcEditor, "%s", qUtf8Printable(message));
        dialogs->showMessage(ViewDialogs::Message::Error, message);
        return false;
    }
    shownPath = path;
    shownText.clear();
    shownFile = shownName = name;
    shownNumber = shownTotal = 1;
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
    CGenerateDlg dialog;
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
        showUnfiled(made.givens, res::translated(res::kGeneratedName).arg(seed));
    else if (made.outcome == nonagrid::GeneratedPuzzle::Outcome::OutOfBudget)
        dialogs->showMessage(ViewDialogs::Message::Error, res::translated(res::kGenerateFailed).arg(seed));
}
