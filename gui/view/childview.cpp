#include "childview.h"

#include "collection_paging.h"
#include "command_table.h"
#include "geometry.h"
#include "gotostepdlg.h"
#include "messages.h"
#include "order_compare_dialog.h"
#include "puzzle_file.h"
#include "reason_text.h"
#include "resources.h"
#include "search_count.h"
#include "search_jumps.h"
#include "search_tree.h"
#include "simparamdlg.h"
#include "escape_controls.h"
#include "file_probe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimerEvent>

#include <algorithm>
#include <sstream>

Q_LOGGING_CATEGORY(lcChildView, "childview")


CChildView::CChildView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setCursor(Qt::ArrowCursor);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    standardDialogs.owner = this;
    // A jump to the end shows the search's last step.
    connect(&search, &ViewSearch::changed, this, &CChildView::noteLastStep);
    setAcceptDrops(true);
    isFrameActive = [this] { return window()->isActiveWindow(); };
    job.showProgress = [this](QProgressDialog& progress) {
        // Ctrl+Q there too ends the program, once the job has stopped.
        res::addExitKey(progress, [this] { window()->close(); });
        dialogs->showProgress(progress);
    };
}

CChildView::~CChildView() = default;

void CChildView::setDialogs(ViewDialogs* d) { dialogs = d ? d : &standardDialogs; }

int CChildView::OnCreate()
{
    // A file named on the command line opens at once; when it cannot, the
    // user is told and asked for one, as at every start.
    // Cancelling the count of a long collection there is cancelling the
    // open: the program starts with no puzzle, as if the file dialog had
    // been cancelled.
    if (startFile.isEmpty() || openCollection(QFileInfo(startFile).fileName(), startFile, QByteArray(), 1) == Opened::No)
        OnOpenPuzzle();
    setDefaultFont();
    return 0;
}

void CChildView::setDefaultFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(nonagrid::mulDiv(26, logicalDpiY(), 72));
    font.setUnderline(false);
    font.setStrikeOut(false);
    fontSpec = font;
}

bool CChildView::loadPuzzle(const QString& path)
{
    std::ostringstream diagnostics;
    const bool loaded = nonagrid::loadPuzzle(QFile::encodeName(path).toStdString(), board, emptyList, diagnostics);
    std::istringstream lines(diagnostics.str());
    for (std::string line; std::getline(lines, line);)
        qCWarning(lcChildView, "%s", line.c_str());
    return loaded;
}

bool CChildView::openPuzzle(const QString& path, const QString& name, int number)
{
    return openCollection(name, path, QByteArray(), number) == Opened::Yes;
}

bool CChildView::openPuzzleText(const QByteArray& text, const QString& name, int number)
{
    return openCollection(name, QString(), text, number) == Opened::Yes;
}

CChildView::Opened CChildView::openCollection(const QString& name, const QString& path, const QByteArray& text,
                                              int number)
{
    std::optional<nonagrid::TextInput> input;
    nonagrid::CollectionIndex::Reopen reopen;
    std::uint64_t size = 0;
    if (!path.isEmpty()) {
        const std::string file = QFile::encodeName(path).toStdString();
        input = nonagrid::TextInput::openFile(file);
        reopen = nonagrid::CollectionIndex::reopenFile(file);
        size = static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(path).size()));
        if (!input) {
            nonagrid::LoadReport report;
            report.status = nonagrid::LoadStatus::CannotOpen;
            report.error = nonagrid::escapeControls(nonagrid::cannotOpenMessage(file));
            report.systemReason = nonagrid::cannotOpenReason(file);
            loaded(report, name, path, text, number, 1);
            return Opened::No;
        }
    } else {
        // The pasted text is kept, so later puzzles come from it whatever
        // the clipboard holds by then.
        const auto kept = std::make_shared<const std::string>(text.constData(), text.size());
        input = nonagrid::TextInput::fromText(*kept);
        reopen = [kept](const nonagrid::PuzzleStart& start) -> std::optional<nonagrid::TextInput> {
            if (start.offset > kept->size())
                return std::nullopt;
            nonagrid::TextInput resumed = nonagrid::TextInput::fromText(std::string_view(*kept).substr(start.offset));
            resumed.resumeAt(start.offset, start.at);
            return resumed;
        };
        size = kept->size();
    }
    // What the file held as it was read, so that a save can tell that it
    // changed since.
    std::optional<FileStamp> stamp;
    std::optional<nonagrid::CollectionIndex> index =
        indexInBackground(job, std::move(*input), size, [&] {
            if (!path.isEmpty())
                stamp = readStamp(path);
        });
    if (!index)
        return Opened::Cancelled;
    ++indexBuilds;
    const auto shared = std::make_shared<const nonagrid::CollectionIndex>(std::move(*index));
    if (!showReadable(shared, reopen, name, path, text, number, +1))
        return Opened::No;
    shownStamp = stamp;
    return Opened::Yes;
}

bool CChildView::showReadable(const std::shared_ptr<const nonagrid::CollectionIndex>& index,
                              const nonagrid::CollectionIndex::Reopen& reopen, const QString& name,
                              const QString& path, const QByteArray& text, int number, int direction)
{
    const PageLanding landing = firstReadable(*index, number, direction);
    const bool opening = index != shownIndex;
    if (landing.number == 0 && !(opening && number == 1)) {
        const QString why = res::translated(res::kNoReadableLeft).arg(brokenLines(*index, reopen, landing, name));
        qCWarning(lcChildView, "%s", qUtf8Printable(why));
        dialogs->showMessage(ViewDialogs::Message::Error, why);
        return false;
    }
    // A file none of whose puzzles can be read is refused with its first
    // puzzle's reason, as a file of one puzzle is.
    const int shown = landing.number == 0 ? 1 : landing.number;
    const nonagrid::LoadReport report =
        nonagrid::loadUnchecked(*index, reopen, name.toStdString(), board, emptyList, shown);
    if (!loaded(report, name, path, text, shown, index->size()))
        return false;
    shownIndex = index;
    shownReopen = reopen;
    if (landing.passed > 0) {
        const QString why = res::translated(res::kBrokenPassed).arg(brokenLines(*index, reopen, landing, name));
        qCWarning(lcChildView, "%s", qUtf8Printable(why));
        dialogs->showMessage(ViewDialogs::Message::Warning, why);
    }
    return true;
}

bool CChildView::loaded(const nonagrid::LoadReport& report, const QString& name, const QString& path,
                        const QByteArray& text, int number, int total)
{
    if (report.status == nonagrid::LoadStatus::CannotOpen) {
        // One line with the system's reason, out before the box waits.
        qCWarning(lcChildView, "%s (%s)", report.error.c_str(), report.systemReason.c_str());
        dialogs->showMessage(ViewDialogs::Message::Error,
                             withSystemReason(res::translated(res::kCannotOpen).arg(name), report.systemReason));
        return false;
    }
    if (report.status != nonagrid::LoadStatus::Loaded) {
        qCWarning(lcChildView, "%s", report.error.c_str());
        const QString why = report.failure ? describedText(name, *report.failure) : QString::fromStdString(report.error);
        const QString reason = res::translated(res::kNotAPuzzle).arg(name, why);
        dialogs->showMessage(ViewDialogs::Message::Error, reason);
        return false;
    }
    shownPath = path;
    shownText = text;
    unfiledName.clear(); // a pasted puzzle is offered under its own name
    shownFile = name;
    shownNumber = number;
    shownTotal = total;
    // The name changes with the board only, so the title never names a file
    // the board does not show.
    shownName = nameLine();
    fileFormat = report.format;
    fileGivens = puzzleValues();
    edited = false;
    editor.reset();
    updateName();
    restartSearch();
    update();

    QStringList notes = entryNoteLines(name, report);
    if (report.clashAt)
        notes << res::translated(res::kClash).arg(describedText(name, *report.clashAt));
    if (!notes.isEmpty()) {
        for (const QString& note : notes)
            qCWarning(lcChildView, "%s", qUtf8Printable(note));
        dialogs->showMessage(ViewDialogs::Message::Warning, res::translated(res::kLoadedWithNotes).arg(name, notes.join(u'\n')));
    }
    return true;
}

QString CChildView::nameLine() const
{
    // Outside the row order the line says which order the search takes.
    if (searchOrder() != nonagrid::SearchOrder::Row)
        return QStringLiteral("%1 · %2").arg(plainNameLine(), res::orderText(searchOrder()));
    return plainNameLine();
}

QString CChildView::plainNameLine() const
{
    return shownTotal > 1 ? QStringLiteral("%1 (%2/%3)").arg(shownFile, QString::number(shownNumber), QString::number(shownTotal)) : shownFile;
}

void CChildView::changeEvent(QEvent* event)
{
    // A pasted puzzle is named in the language in use.
    if (event->type() == QEvent::LanguageChange && shownPath.isEmpty() && !shownText.isEmpty()) {
        shownFile = res::translated(res::kClipboardName);
        shownName = nameLine();
        updateName();
    }
    QFrame::changeEvent(event);
}

void CChildView::OnOpenPuzzle()
{
    if (!mayLeavePuzzle())
        return;
    const std::optional<ViewDialogs::ChosenFile> chosen = dialogs->openPuzzleFile();
    if (chosen)
        openPuzzle(chosen->path, chosen->name);
}

void CChildView::OnChooseFont()
{
    // The dialog opens on the font in use; cancelling keeps it.
    QFont font = fontSpec;
    if (dialogs->chooseFont(font))
        fontSpec = font;
    update();
}

void CChildView::OnSimOptions()
{
    CSimParamDlg dialog;
    dialog.stepInterval = stepInterval;
    dialog.manualMode = manualMode;
    dialog.runInBackground = runInBackground;
    const int result = dialogs->runSimOptions(dialog);
    if (result == -1) {
        qCWarning(lcChildView, "Sim Param Dialog box could not be created!");
        return;
    }
    if (result == QDialog::Accepted) {
        stepInterval = dialog.stepInterval;
        manualMode = dialog.manualMode;
        runInBackground = dialog.runInBackground;
    }
}

void CChildView::OnContextMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    res::buildContextMenu(menu);
    for (QAction* action : menu.actions())
        if (action->isCheckable())
            action->setChecked(isChecked(action->data().toInt()));
    connect(&menu, &QMenu::triggered, this, [this](QAction* action) { OnCmdMsg(action->data().toInt()); });
    dialogs->popupMenu(menu, globalPos);
}

bool CChildView::OnCmdMsg(int command)
{
    const res::CommandRow* row = res::findCommand(command);
    if (!row || !row->onView)
        return false;
    // While a jump runs, the search and the puzzle stay as they are until
    // it is done; the view's commands wait for it.
    if (isJumping() && !row->whileJob)
        return true;
    // In edit mode the search stands at step 0.
    if (isEditing() && !row->inEdit)
        return true;
    row->onView(*this, command);
    return true;
}

bool CChildView::isChecked(int command) const
{
    if (command == res::ID_PAUSE_AT_SOLUTION)
        return pauseAtSolution;
    if (command == res::ID_VIEW_AIDS)
        return viewAids;
    if (command >= res::ID_ORDER_ROW && command <= res::ID_ORDER_PROP)
        return nonagrid::kSearchOrders[command - res::ID_ORDER_FIRST] == searchOrder();
    return false;
}

void CChildView::OnLButtonDown()
{
    if (isJumping())
        return;
    if (timerId == 0)
        startStepTimer();
    else if (timerId == STEP_TIMER_ID)
        stopStepTimer();
}

void CChildView::startStepTimer() { stepTimer.start(stepInterval, this); }

void CChildView::OnTimer(int id)
{
    if (id != timerId || timerId == 0 || isEditing())
        return;
    if (runInBackground || isFrameActive()) {
        const long long solutions = search.solutionCount();
        stepOnce();
        if (pauseAtSolution && search.solutionCount() > solutions)
            stopStepTimer(); // the solution stays up; the next start goes on from it
    }
}

void CChildView::OnChar(int character)
{
    if (manualMode && character == ' ' && !isJumping())
        stepOnce();
}

void CChildView::OnSize(int width, int height)
{
    const nonagrid::BoardLayout layout = nonagrid::boardLayout(width, height);
    for (int r = 0; r < nonagrid::kSize; ++r)
        for (int c = 0; c < nonagrid::kSize; ++c)
            board.at(r, c).setRect(layout.cell(r, c));
    update();
}

// --- The search menu --------------------------------------------------------

void CChildView::stepOnce() { search.step(); }

void CChildView::restartSearch()
{
    lastStep = -1;
    search.start(searchOrder());
}

void CChildView::OnSearchOrder(nonagrid::SearchOrder chosen)
{
    stopStepTimer();
    lastStep = -1;
    if (editor) {
        // The search stays that of the puzzle before editing, at step 0,
        // until edit mode ends; the board goes on showing what is typed.
        showGivens(editStart);
        search.start(chosen);
        showGivens(editor->givens());
    } else {
        search.start(chosen);
    }
    shownName = nameLine();
    updateName();
    update();
}

void CChildView::OnCompareOrders()
{
    // The puzzle compared is the one shown: edit mode ends first.
    if (!leaveEditMode())
        return;
    const nonagrid::CellValues values = puzzleValues();
    const QString source = shownPath + u'#' + QString::number(shownNumber);
    if (compareDialog) {
        if (values == compared && source == comparedSource) {
            compareDialog->raise();
            compareDialog->activateWindow();
            return;
        }
        delete compareDialog.data(); // its work stops: the puzzle shown is another now
    }
    auto* dialog = new OrderCompareDialog(values, emptyList, this);
    dialog->setSource(shownNumber, shownPath);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    res::addExitKey(*dialog, [this] { window()->close(); });
    compareDialog = dialog;
    compared = values;
    comparedSource = source;
    dialogs->showCompare(*dialog);
}

void CChildView::OnStepBack()
{
    if (search.stepBack())
        update();
}

void CChildView::OnStepForward() { stepOnce(); }

void CChildView::OnRestart()
{
    search.restart();
    update(); // once, however far the search had gone
}

// A jump on the search in its order: work takes the row order's engine or
// any other order's search, with the cancel flag and the progress.
template <typename Work>
bool CChildView::jumpInOrder(const Work& work, long long expectedSteps)
{
    return jump(ViewSearch::JumpWork{work, work}, expectedSteps);
}

// With nothing to fill, the next solution and the end are the one step that
// ends the search: a complete board's own solution, or nothing at all.
void CChildView::OnNextSolution()
{
    if (emptyList.count == 0) {
        stepOnce();
        return;
    }
    const std::shared_ptr<const nonagrid::SearchTree> tree = mappedTree ? mappedTree() : nullptr;
    jumpInOrder(
        [](auto& search, const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            return nonagrid::jumpToNextSolution(search, cancel, progress);
        },
        tree ? nonagrid::stepsCountedToNextSolution(*tree, search.stepCount(), search.solutionCount(),
                                                    search.exhausted())
             : -1);
}

void CChildView::OnToEnd()
{
    if (emptyList.count == 0) {
        stepOnce();
        return;
    }
    const std::shared_ptr<const nonagrid::SearchTree> tree = mappedTree ? mappedTree() : nullptr;
    jumpInOrder(
        [](auto& search, const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            return nonagrid::jumpToEnd(search, cancel, progress);
        },
        tree ? nonagrid::stepsCountedToEnd(searchOrder(), search.stepCount(), tree->total()) : -1);
}

void CChildView::OnGoToStep()
{
    CGoToStepDlg dialog;
    dialog.step = search.stepCount();
    dialog.lastStep = lastStep;
    if (dialogs->runGoToStep(dialog) != QDialog::Accepted)
        return;
    goToStep(dialog.step);
}

bool CChildView::goToStep(long long target)
{
    return jumpInOrder(
        [target](auto& search, const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            return nonagrid::jumpToStep(search, target, cancel, progress);
        },
        nonagrid::stepsCountedToStep(searchOrder(), search.stepCount(), target));
}

bool CChildView::jump(const ViewSearch::JumpWork& work, long long expectedSteps)
{
    if (isJumping() || emptyList.count == 0)
        return false;
    const bool wasRunning = stepTimer.isRunning();
    if (wasRunning)
        stepTimer.hold(); // paused: timerId stays as it was

    // The work runs on a copy; the board is changed here, on the UI thread,
    // once it is done.
    const bool done = search.jump(work, [this, expectedSteps](const BackgroundJob::Work& onCopy) {
        return job.run(onCopy, res::translated(res::kJumpProgress), expectedSteps);
    });
    if (done)
        update(); // once, however far the search went
    if (wasRunning) {
        if (search.exhausted())
            stepTimer.stop(); // the search ended, as a step that ends it stops the timer
        else
            startStepTimer();
    }
    return done;
}

void CChildView::OnFaster()
{
    stepInterval = std::clamp(stepInterval / 2, StepTimer::kFastest, StepTimer::kSlowest);
    if (timerId == STEP_TIMER_ID)
        startStepTimer(); // at once, at the new pace
}

void CChildView::OnSlower()
{
    stepInterval = std::clamp(stepInterval * 2, StepTimer::kFastest, StepTimer::kSlowest);
    if (timerId == STEP_TIMER_ID)
        startStepTimer();
}

void CChildView::OnStartStop() { OnLButtonDown(); }

void CChildView::OnNextPuzzle(int direction)
{
    const int number = shownNumber + direction;
    if (number < 1 || number > shownTotal || !mayLeavePuzzle())
        return;
    if (shownIndex)
        showReadable(shownIndex, shownReopen, shownFile, shownPath, shownText, number, direction);
}

void CChildView::OnPastePuzzle()
{
    // The bytes as pasted, so that a byte that is not UTF-8 is named as it
    // was, not as the replacement character a conversion puts in its place.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QByteArray text = mime ? mime->data(QStringLiteral("text/plain")) : QByteArray();
    if (text.isEmpty() && mime && mime->hasText())
        text = mime->text().toUtf8();
    if (text.isEmpty()) {
        qCWarning(lcChildView, "%s", qUtf8Printable(res::translated(res::kClipboardEmpty)));
        dialogs->showMessage(ViewDialogs::Message::Error, res::translated(res::kClipboardEmpty));
        return;
    }
    if (!mayLeavePuzzle())
        return;
    openPuzzleText(text, res::translated(res::kClipboardName));
}

void CChildView::stopStepTimer()
{
    stepTimer.stop();
    noteLastStep(); // the search tells the view so when it ends
}

void CChildView::noteLastStep()
{
    if (search.exhausted())
        lastStep = search.stepCount();
}

void CChildView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QSize size = clientSize();
    OnSize(size.width(), size.height());
}

void CChildView::timerEvent(QTimerEvent* event)
{
    // Our timer's ticks carry the step timer's id; anything else, such as a
    // tick of a timer already stopped, can never match it.
    OnTimer(stepTimer.tickId(*event));
}

void CChildView::keyPressEvent(QKeyEvent* event)
{
    if (isEditing() && editKey(*event)) {
        event->accept();
        return;
    }
    const int command = res::commandForKey(event->key(), event->modifiers());
    if (command != 0) {
        OnCmdMsg(command);
        event->accept();
        return;
    }
    for (const QChar ch : event->text())
        OnChar(ch.unicode());
    QFrame::keyPressEvent(event);
}

void CChildView::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void CChildView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (isJumping() || urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    if (!mayLeavePuzzle())
        return;
    const QString path = urls.constFirst().toLocalFile();
    openPuzzle(path, QFileInfo(path).fileName());
}

void CChildView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (isEditing() && !isJumping())
            editClick(event->position().toPoint() - contentsRect().topLeft());
        else
            OnLButtonDown();
    }
    QFrame::mousePressEvent(event);
}

void CChildView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click toggles nothing.
    event->accept();
}

void CChildView::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard there is no pointer position: open it over the view.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(contentsRect().center())
                                                                      : event->globalPos();
    OnContextMenu(at);
}
