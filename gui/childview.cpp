/*
 * Shows a puzzle's board and drives a step-by-step search over it, by timer, key, mouse or menu
 * command. A puzzle opened from a file, a drop or the clipboard ends in loaded(), which takes over
 * its name, source and number and starts the stepper afresh. Shortcut keys and the context menu
 * both lead to OnCmdMsg(), which picks the handler. Steps forward go straight to the stepper;
 * going back, restarting and jumping work on a copied engine from searchNow(), and takeSearch()
 * writes the outcome to the board. While a jump runs, isJumping() keeps the other ways in from
 * changing the puzzle or the search.
 */
#include "childview.h"

#include "command_table.h"
#include "geometry.h"
#include "gotostepdlg.h"
#include "puzzle_file.h"
#include "resources.h"
#include "search_count.h"
#include "search_jumps.h"
#include "simparamdlg.h"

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
    // The dialogs used by default belong to this view; setDialogs() with null comes back to them.
    standardDialogs.owner = this;
    setAcceptDrops(true);
    // Asked anew at each tick in OnTimer(), so the window is looked up then and not fixed at
    // construction.
    isFrameActive = [this] { return window()->isActiveWindow(); };
}

CChildView::~CChildView() = default;

// The pointer is kept but not owned: what is passed in has to outlive its use here. Null never
// reaches dialogs this way, so the handlers call through it without a check.
void CChildView::setDialogs(ViewDialogs* d) { dialogs = d ? d : &standardDialogs; }

int CChildView::OnCreate()
{
    // A file named on the command line opens at once; when it cannot, the
    // user is told and asked for one, as at every start.
    if (startFile.isEmpty() || !openPuzzle(startFile, QFileInfo(startFile).fileName()))
        OnOpenPuzzle();
    // The font is set even when no puzzle was opened, and the return value is 0 in both cases.
    setDefaultFont();
    return 0;
}

void CChildView::setDefaultFont()
{
    QFont font(QStringLiteral("Tahoma"));
    // 26 points turned into pixels for the screen's density: at 96 dots per inch, 26 * 96 / 72 is
    // about 34.7.
    font.setPixelSize(nonagrid::mulDiv(26, logicalDpiY(), 72));
    font.setUnderline(false);
    font.setStrikeOut(false);
    fontSpec = font;
}

// Loads the board and the empty list and logs what went wrong, with no dialog. Unlike
// openPuzzle(), it leaves the shown name, source and number alone and does not reset the stepper.
bool CChildView::loadPuzzle(const QString& path)
{
    std::ostringstream diagnostics;
    const bool loaded = nonagrid::loadPuzzle(QFile::encodeName(path).toStdString(), board, emptyList, diagnostics);
    std::istringstream lines(diagnostics.str());
    for (std::string line; std::getline(lines, line);)
        qCWarning(lcChildView, "%s", line.c_str());
    return loaded;
}

// The board is loaded first; only a file that turns out to be a collection is read a second time
// to count its puzzles. The total is at least 1, so that a count of 0 cannot contradict the puzzle
// just loaded. The empty text handed on marks the file as the source.
bool CChildView::openPuzzle(const QString& path, const QString& name, int number)
{
    const std::string file = QFile::encodeName(path).toStdString();
    const nonagrid::LoadReport report = nonagrid::loadUnchecked(file, name.toStdString(), board, emptyList, number);
    const int total = report.status == nonagrid::LoadStatus::Loaded && report.collection
                          ? std::max(1, nonagrid::countPuzzles(file))
                          : 1;
    return loaded(report, name, path, QByteArray(), number, total);
}

bool CChildView::openPuzzleText(const QByteArray& text, const QString& name, int number)
{
    // Loading and counting each get an input of their own, so the count starts at the beginning of
    // the text and not where loading stopped.
    const auto input = [&text] {
        return nonagrid::TextInput::fromText(std::string_view(text.constData(), text.size()));
    };
    nonagrid::TextInput puzzle = input();
    const nonagrid::LoadReport report = nonagrid::loadUnchecked(puzzle, name.toStdString(), board, emptyList, number);
    int total = 1;
    if (report.status == nonagrid::LoadStatus::Loaded && report.collection) {
        nonagrid::TextInput whole = input();
        total = std::max(1, nonagrid::countPuzzles(whole));
    }
    return loaded(report, name, QString(), text, number, total);
}

// The common end of both ways to open. On failure the user is told why, and the name, source,
// number and stepper stay as they were. Notes about skipped lines, wrong characters or a clash do
// not make it fail: the puzzle is shown first, then the warning, and the result is true.
bool CChildView::loaded(const nonagrid::LoadReport& report, const QString& name, const QString& path,
                        const QByteArray& text, int number, int total)
{
    if (report.status != nonagrid::LoadStatus::Loaded) {
        qCWarning(lcChildView, "%s", report.error.c_str());
        const QString reason = report.status == nonagrid::LoadStatus::CannotOpen
                                   ? res::translated(res::kCannotOpen).arg(name)
                                   : res::translated(res::kNotAPuzzle).arg(name, QString::fromStdString(report.error));
        dialogs->showMessage(ViewDialogs::Message::Error, reason);
        return false;
    }
    // One of path and text is empty: a file has a path, a pasted puzzle its text. OnNextPuzzle()
    // and changeEvent() tell the source by this.
    shownPath = path;
    shownText = text;
    shownFile = name;
    shownNumber = number;
    shownTotal = total;
    // The name changes with the board only, so the title never names a file
    // the board does not show.
    puzzleName = nameLine();
    // The position and the counts belong to the puzzle before; searchNow() would otherwise resume
    // them on the new board.
    stepper.reset();
    update();

    QStringList notes;
    for (const auto* lines : {&report.skipped, &report.notDigits})
        for (const std::string& line : *lines)
            notes << QString::fromStdString(line);
    if (!report.clash.empty())
        notes << res::translated(res::kClash).arg(QString::fromStdString(report.clash));
    if (!notes.isEmpty()) {
        for (const QString& note : notes)
            qCWarning(lcChildView, "%s", qUtf8Printable(note));
        dialogs->showMessage(ViewDialogs::Message::Warning, res::translated(res::kLoadedWithNotes).arg(name, notes.join(u'\n')));
    }
    return true;
}

QString CChildView::nameLine() const
{
    // A second puzzle of five in "a.txt" reads "a.txt (2/5)"; a single one is just "a.txt". The
    // three texts go in with one call to arg(), so a file name that itself contains "%2" is not
    // filled in.
    return shownTotal > 1 ? QStringLiteral("%1 (%2/%3)").arg(shownFile, QString::number(shownNumber), QString::number(shownTotal)) : shownFile;
}

void CChildView::changeEvent(QEvent* event)
{
    // A pasted puzzle is named in the language in use.
    if (event->type() == QEvent::LanguageChange && shownPath.isEmpty() && !shownText.isEmpty()) {
        shownFile = res::translated(res::kClipboardName);
        puzzleName = nameLine();
        update();
    }
    QFrame::changeEvent(event);
}

void CChildView::OnOpenPuzzle()
{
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

// The dialog works on copies, taken back only when it is accepted. A running timer is not
// restarted here, so a new interval counts from the next startStepTimer().
void CChildView::OnSimOptions()
{
    CSimParamDlg dialog;
    dialog.stepInterval = stepInterval;
    dialog.manualMode = manualMode;
    dialog.runInBackground = runInBackground;
    const int result = dialogs->runSimOptions(dialog);
    // -1 stands for a dialog that could not be made, apart from QDialog::Rejected, which is 0 and
    // changes nothing without a warning.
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
    // The menu lives on the stack, so popupMenu() may return only once the menu is closed. It is
    // built anew each time, which is why the check marks are set from the view's state before it
    // shows.
    QMenu menu(this);
    res::buildContextMenu(menu);
    for (QAction* action : menu.actions())
        if (action->isCheckable())
            action->setChecked(isChecked(action->data().toInt()));
    connect(&menu, &QMenu::triggered, this, [this](QAction* action) { OnCmdMsg(action->data().toInt()); });
    dialogs->popupMenu(menu, globalPos);
}

// True means the command is known here, even when it had nothing to do, such as the search map
// with no showSearchMap set; false leaves it to the caller.
bool CChildView::OnCmdMsg(int command)
{
    // While a jump runs, the search and the puzzle stay as they are until
    // it is done; the view's commands wait for it.
    if (isJumping()) {
        // A command held back by a jump still counts as handled. One without a row in the table
        // goes on to the switch.
        const res::CommandRow* row = res::findCommand(command);
        if (row && !row->whileJob)
            return true;
    }
    switch (command) {
    case res::ID_OPEN_PUZZLE:
        OnOpenPuzzle();
        return true;
    case res::ID_CHOOSE_FONT:
        OnChooseFont();
        return true;
    case res::ID_SIM_OPTIONS:
        OnSimOptions();
        return true;
    case res::ID_STEP_BACK:
        OnStepBack();
        return true;
    case res::ID_STEP_FORWARD:
        OnStepForward();
        return true;
    case res::ID_NEXT_SOLUTION:
        OnNextSolution();
        return true;
    case res::ID_TO_END:
        OnToEnd();
        return true;
    case res::ID_GO_TO_STEP:
        OnGoToStep();
        return true;
    case res::ID_RESTART:
        OnRestart();
        return true;
    case res::ID_FASTER:
        OnFaster();
        return true;
    case res::ID_SLOWER:
        OnSlower();
        return true;
    case res::ID_START_STOP:
        OnStartStop();
        return true;
    case res::ID_PAUSE_AT_SOLUTION:
        pauseAtSolution = !pauseAtSolution;
        return true;
    case res::ID_VIEW_AIDS:
        viewAids = !viewAids;
        update();
        return true;
    case res::ID_NEXT_PUZZLE:
        OnNextPuzzle(+1);
        return true;
    case res::ID_PREVIOUS_PUZZLE:
        OnNextPuzzle(-1);
        return true;
    case res::ID_PASTE_PUZZLE:
        OnPastePuzzle();
        return true;
    case res::ID_SEARCH_MAP:
        if (showSearchMap)
            showSearchMap();
        return true;
    default:
        return false;
    }
}

bool CChildView::isChecked(int command) const
{
    if (command == res::ID_PAUSE_AT_SOLUTION)
        return pauseAtSolution;
    if (command == res::ID_VIEW_AIDS)
        return viewAids;
    return false;
}

// Toggles the step timer, for the mouse and for OnStartStop() alike. A timerId that is neither 0
// nor STEP_TIMER_ID is left alone.
void CChildView::OnLButtonDown()
{
    if (isJumping())
        return;
    if (timerId == 0)
        startStepTimer();
    else if (timerId == STEP_TIMER_ID)
        stopStepTimer();
}

// Serves the first start, a change of pace and the return from a hold, each time with the
// stepInterval of that moment.
void CChildView::startStepTimer() { stepTimer.start(stepInterval, this); }

void CChildView::OnTimer(int id)
{
    // The test for 0 matters as well: with the timer stopped, timerId is 0, and an id of 0 would
    // otherwise match it.
    if (id != timerId || timerId == 0)
        return;
    // A tick in an inactive window is dropped while the timer keeps running, so the search goes on
    // by itself when the window is active again.
    if (runInBackground || isFrameActive()) {
        // The count is taken before the step, since a solution shows only as a rise, say from 3 to
        // 4.
        const long long solutions = stepper.solutionCount;
        stepper.step();
        if (pauseAtSolution && stepper.solutionCount > solutions)
            stopStepTimer(); // the solution stays up; the next start goes on from it
    }
}

// Gets only characters of keys that are no command's shortcut, as keyPressEvent() returns before
// this for the others.
void CChildView::OnChar(int character)
{
    if (manualMode && character == ' ' && !isJumping())
        stepper.step();
}

void CChildView::OnSize(int width, int height)
{
    // Only the cells' rectangles change with the size; values and search stay.
    const nonagrid::BoardLayout layout = nonagrid::boardLayout(width, height);
    for (int r = 0; r < nonagrid::kSize; ++r)
        for (int c = 0; c < nonagrid::kSize; ++c)
            board.at(r, c).setRect(layout.cell(r, c));
    update();
}

// --- The search menu --------------------------------------------------------

nonagrid::SearchEngine CChildView::searchNow() const
{
    nonagrid::SearchEngine engine;
    // The digits already on the board are part of the search's state, so board, position and
    // counts have to belong together when they are handed over.
    engine.resume(board, emptyList, stepper.position, stepper.stepCount, stepper.solutionCount);
    return engine;
}

void CChildView::takeSearch(const nonagrid::SearchEngine& engine)
{
    // Only the cells in the empty list are written, so the given digits cannot change. The engine
    // has to come from searchNow() on the same puzzle, or the indices would not fit.
    for (int p = 0; p < emptyList.count; ++p) {
        const int index = emptyList.entries[p];
        board[index].setValue(engine.value(index));
    }
    stepper.position = engine.position();
    stepper.stepCount = engine.stepCount();
    stepper.solutionCount = engine.solutionCount();
    update(); // once, however far the search went
}

void CChildView::OnStepBack()
{
    nonagrid::SearchEngine engine = searchNow();
    // Where there is no step to take back, nothing is written and nothing repainted.
    if (engine.stepBack())
        takeSearch(engine);
}

void CChildView::OnStepForward() { stepper.step(); }

void CChildView::OnRestart()
{
    nonagrid::SearchEngine engine = searchNow();
    engine.reset();
    takeSearch(engine);
}

// With nothing to fill, the next solution and the end are the one step that
// ends the search: a complete board's own solution, or nothing at all.
void CChildView::OnNextSolution()
{
    // jump() refuses an empty list, so without this case the command would do nothing.
    if (emptyList.count == 0)
        stepper.step();
    else
        jump(nonagrid::jumpToNextSolution);
}

void CChildView::OnToEnd()
{
    if (emptyList.count == 0)
        stepper.step();
    else
        jump(nonagrid::jumpToEnd);
}

void CChildView::OnGoToStep()
{
    CGoToStepDlg dialog;
    // The dialog opens on the present step; leaving it any other way than by accepting keeps the
    // search where it is.
    dialog.step = stepper.stepCount;
    if (dialogs->runGoToStep(dialog) != QDialog::Accepted)
        return;
    goToStep(dialog.step);
}

bool CChildView::goToStep(long long target)
{
    return jump([target](nonagrid::SearchEngine& engine, const std::atomic<bool>& cancel,
                         nonagrid::CountProgress& progress) {
        return nonagrid::jumpToStep(engine, target, cancel, progress);
    });
}

// Runs long search work on a copy of the search, with a progress dialog, and takes the result only
// if the job reports it done. False means that a jump was already running, that there was nothing
// to fill, or that the job did not finish; the search then stays as it was.
bool CChildView::jump(const JumpWork& work)
{
    if (isJumping() || emptyList.count == 0)
        return false;
    const bool wasRunning = stepTimer.isRunning();
    if (wasRunning)
        stepTimer.hold(); // paused: timerId stays as it was

    // The work runs on a copy; the board is changed here, on the UI thread,
    // once it is done.
    nonagrid::SearchEngine engine = searchNow();
    job.showProgress = [this](QProgressDialog& progress) {
        // Ctrl+Q there too ends the program, once the jump has stopped.
        auto* exit = new QAction(&progress);
        // The table must have a row for ID_APP_EXIT, as the result is used without a check.
        exit->setShortcut(res::findCommand(res::ID_APP_EXIT)->shownKey());
        connect(exit, &QAction::triggered, this, [this] { window()->close(); });
        progress.addAction(exit);
        dialogs->showProgress(progress);
    };
    // The work holds references to the engine and to work, which live in this call, so run() must
    // not return before the work has ended.
    const bool done = job.run(
        [&](const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
            return work(engine, cancel, progress);
        },
        res::translated(res::kJumpProgress));
    if (done)
        takeSearch(engine);
    // Comes after takeSearch(), because the position read here has to be the one the jump reached.
    // An unfinished jump restarts the timer too, from the old position.
    if (wasRunning) {
        if (stepper.position < 0)
            stepTimer.stop(); // the search ended, as a step that ends it stops the timer
        else
            startStepTimer();
    }
    return done;
}

void CChildView::OnFaster()
{
    // The halving drops fractions: within the limits, 125 becomes 62, and going slower again gives
    // 124, not 125.
    stepInterval = std::clamp(stepInterval / 2, StepTimer::kFastest, StepTimer::kSlowest);
    // A stopped timer stays stopped and uses the new pace at its next start.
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
    // From puzzle 1 a step back gives 0 and is refused; with a total of 1 both directions are.
    // There is no wrapping round.
    if (number < 1 || number > shownTotal)
        return;
    // The source is read again for the new number, and the total is counted again with it, so a
    // file changed meanwhile is shown as it is now.
    if (!shownPath.isEmpty())
        openPuzzle(shownPath, shownFile, number);
    else if (!shownText.isEmpty())
        openPuzzleText(shownText, shownFile, number);
}

void CChildView::OnPastePuzzle()
{
    // The bytes as pasted, so that a byte that is not UTF-8 is named as it
    // was, not as the replacement character a conversion puts in its place.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QByteArray text = mime ? mime->data(QStringLiteral("text/plain")) : QByteArray();
    // Some clipboards offer text without bytes under text/plain; only then is the converted text
    // used.
    if (text.isEmpty() && mime && mime->hasText())
        text = mime->text().toUtf8();
    if (text.isEmpty()) {
        qCWarning(lcChildView, "%s", qUtf8Printable(res::translated(res::kClipboardEmpty)));
        dialogs->showMessage(ViewDialogs::Message::Error, res::translated(res::kClipboardEmpty));
        return;
    }
    openPuzzleText(text, res::translated(res::kClipboardName));
}

void CChildView::stopStepTimer() { stepTimer.stop(); }

void CChildView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The base class comes first; the cells are then laid out in the client size, not the whole
    // widget.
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
    const int command = res::commandForKey(event->key(), event->modifiers());
    if (command != 0) {
        // The key is accepted whatever OnCmdMsg() returns, so a shortcut is never also taken as
        // typed text.
        OnCmdMsg(command);
        event->accept();
        return;
    }
    // One key event can carry several characters, or none, as for a lone modifier key.
    for (const QChar ch : event->text())
        OnChar(ch.unicode());
    QFrame::keyPressEvent(event);
}

void CChildView::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first address counts, here and in dropEvent(): a drag that starts with a web
    // address is not accepted, even if local files follow.
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void CChildView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Checked again at the drop, since accepting the drag does not look at whether a jump is
    // running.
    if (isJumping() || urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.constFirst().toLocalFile();
    // The result can be ignored: loaded() has already told the user of a failure.
    openPuzzle(path, QFileInfo(path).fileName());
}

void CChildView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown();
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
