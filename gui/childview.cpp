#include "childview.h"

#include "geometry.h"
#include "gotostepdlg.h"
#include "puzzle_file.h"
#include "resources.h"
#include "search_count.h"
#include "simparamdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <sstream>

Q_LOGGING_CATEGORY(lcChildView, "childview")

namespace {

using nonagrid::Rect;

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

Rect fromQRect(const QRect& r)
{
    return r.isEmpty() ? Rect{} : Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Cells paint through this onto the view's painter.
class PainterSurface : public nonagrid::DrawSurface {
public:
    explicit PainterSurface(QPainter& p) : painter(p) {}

    void rectangle(const Rect& r) override
    {
        if (r.isEmpty())
            return;
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        // A cosmetic outline of QRect(x, y, w, h) spans w + 1 pixels.
        painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    }
    void setTextColor(nonagrid::Rgb c) override { text = QColor(c.red, c.green, c.blue); }
    void drawCentredText(const Rect& r, const std::string& s) override
    {
        if (r.isEmpty())
            return;
        painter.setPen(text);
        painter.drawText(toQRect(r), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(s));
    }

private:
    QPainter& painter;
    QColor text = Qt::black;
};

QString counterText(long long steps, long long solutions)
{
    return QString::asprintf("Step:%5lld Sols:%6lld", steps, solutions);
}

// What the view aids draw: the lines between the boxes, and the outline of
// the cell the next step works on.
constexpr int kBoxLineWidth = 5;
const QColor kCurrentColour(220, 40, 40);
constexpr int kCurrentWidth = 3;

constexpr QPoint kCounterOrigin{10, 8};

// Where the counter line stands when drawn in the font of metrics.
QRect counterExtent(const QFontMetrics& metrics, const QString& text)
{
    return QRect(kCounterOrigin, QSize(metrics.horizontalAdvance(text) + 1, metrics.height()));
}

} // namespace

QWidget* StandardViewDialogs::ownerWindow() const
{
    // Before the frame is shown (the file dialog at start) there is no owner.
    QWidget* window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

std::optional<ViewDialogs::ChosenFile> StandardViewDialogs::openPuzzleFile()
{
    QFileDialog dialog(ownerWindow(), QString(), QDir::current().filePath(QStringLiteral("data")),
                       res::kPuzzleFilters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectNameFilter(res::kSudokuFilter);
    // Big enough, and its columns wide enough, that name, size, type and
    // date read whole (Qt's own dialog; a platform's native one sizes itself).
    dialog.resize(900, 560);
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return ChosenFile{QFileInfo(path).fileName(), path};
}

bool StandardViewDialogs::chooseFont(QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, ownerWindow());
    if (ok)
        font = chosen;
    return ok;
}

int StandardViewDialogs::runSimOptions(CSimParamDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

void StandardViewDialogs::popupMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

int StandardViewDialogs::runGoToStep(CGoToStepDlg& dialog)
{
    if (QWidget* window = ownerWindow())
        dialog.setParent(window, dialog.windowFlags());
    return dialog.exec();
}

void StandardViewDialogs::showProgress(QProgressDialog& progress) { progress.show(); }

void StandardViewDialogs::showMessage(Message kind, const QString& text)
{
    if (kind == Message::Error)
        QMessageBox::critical(ownerWindow(), res::kAppName, text);
    else
        QMessageBox::warning(ownerWindow(), res::kAppName, text);
}

CChildView::CChildView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setCursor(Qt::ArrowCursor);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    standardDialogs.owner = this;
    setAcceptDrops(true);
    isFrameActive = [this] { return window()->isActiveWindow(); };
}

CChildView::~CChildView() = default;

void CChildView::setDialogs(ViewDialogs* d) { dialogs = d ? d : &standardDialogs; }

int CChildView::OnCreate()
{
    // A file named on the command line opens at once; when it cannot, the
    // user is told and asked for one, as at every start.
    if (startFile.isEmpty() || !openPuzzle(startFile, QFileInfo(startFile).fileName()))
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
    const std::string file = QFile::encodeName(path).toStdString();
    const nonagrid::LoadReport report = nonagrid::loadUnchecked(file, name.toStdString(), board, emptyList, number);
    const int total = report.status == nonagrid::LoadStatus::Loaded && report.collection
                          ? std::max(1, nonagrid::countPuzzles(file))
                          : 1;
    return loaded(report, name, path, number, total);
}

bool CChildView::openPuzzleText(const QByteArray& text, const QString& name)
{
    nonagrid::TextInput input = nonagrid::TextInput::fromText(std::string_view(text.constData(), text.size()));
    return loaded(nonagrid::loadUnchecked(input, name.toStdString(), board, emptyList), name, QString(), 1, 1);
}

bool CChildView::loaded(const nonagrid::LoadReport& report, const QString& name, const QString& path, int number,
                        int total)
{
    if (report.status != nonagrid::LoadStatus::Loaded) {
        qCWarning(lcChildView, "%s", report.error.c_str());
        const QString reason = report.status == nonagrid::LoadStatus::CannotOpen
                                   ? res::kCannotOpen.arg(name)
                                   : res::kNotAPuzzle.arg(name, QString::fromStdString(report.error));
        dialogs->showMessage(ViewDialogs::Message::Error, reason);
        return false;
    }
    shownPath = path;
    shownFile = name;
    shownNumber = number;
    shownTotal = total;
    // The name changes with the board only, so the title never names a file
    // the board does not show.
    puzzleName = shownTotal > 1 ? QStringLiteral("%1 (%2/%3)").arg(name).arg(shownNumber).arg(shownTotal) : name;
    stepper.reset();
    update();

    QStringList notes;
    for (const std::string& line : report.skipped)
        notes << QString::fromStdString(line);
    if (!report.clash.empty())
        notes << res::kClash.arg(QString::fromStdString(report.clash));
    if (!notes.isEmpty()) {
        for (const QString& note : notes)
            qCWarning(lcChildView, "%s", qUtf8Printable(note));
        dialogs->showMessage(ViewDialogs::Message::Warning, res::kLoadedWithNotes.arg(name, notes.join(u'\n')));
    }
    return true;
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
    // While a jump runs, the search and the puzzle stay as they are until
    // it is done; the view's commands wait for it.
    if (jumping)
        return command == res::ID_OPEN_PUZZLE || command == res::ID_CHOOSE_FONT ||
               command == res::ID_SIM_OPTIONS || (command >= res::ID_STEP_BACK && command <= res::ID_PASTE_PUZZLE);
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

void CChildView::OnLButtonDown()
{
    if (jumping)
        return;
    if (timerId == 0)
        startStepTimer();
    else if (timerId == STEP_TIMER_ID)
        stopStepTimer();
}

void CChildView::startStepTimer()
{
    timerInterval = std::max(10, stepInterval);
    stepTimer.start(timerInterval, Qt::PreciseTimer, this);
    timerId = stepTimer.isActive() ? STEP_TIMER_ID : 0;
}

void CChildView::OnTimer(int id)
{
    if (id != timerId || timerId == 0)
        return;
    if (runInBackground || isFrameActive()) {
        const long long solutions = stepper.solutionCount;
        stepper.step();
        if (pauseAtSolution && stepper.solutionCount > solutions)
            stopStepTimer(); // the solution stays up; the next start goes on from it
    }
}

void CChildView::OnChar(int character)
{
    if (manualMode && character == ' ' && !jumping)
        stepper.step();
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

nonagrid::SearchEngine CChildView::searchNow() const
{
    nonagrid::SearchEngine engine;
    engine.resume(board, emptyList, stepper.position, stepper.stepCount, stepper.solutionCount);
    return engine;
}

void CChildView::takeSearch(const nonagrid::SearchEngine& engine)
{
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

namespace {

// How far a long jump goes between two looks at its cancel flag and share.
constexpr long long kStretch = 1 << 24;

} // namespace

void CChildView::OnNextSolution()
{
    jump([](nonagrid::SearchEngine& engine, const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
        if (engine.exhausted())
            engine.reset();
        return nonagrid::advanceInStretches(engine, nonagrid::SearchEngine::kNoLimit, engine.solutionCount() + 1,
                                            &cancel, &progress);
    });
}

void CChildView::OnToEnd()
{
    jump([](nonagrid::SearchEngine& engine, const std::atomic<bool>& cancel, nonagrid::CountProgress& progress) {
        if (engine.exhausted())
            return true;
        // The end is the same wherever the search stands: count the whole
        // search on every core, then stand there.
        const nonagrid::SearchCount count = nonagrid::countSearch(engine, 0, &progress, &cancel);
        if (count.interrupted)
            return false;
        engine.standAtEnd(count.steps, count.solutions);
        return true;
    });
}

void CChildView::OnGoToStep()
{
    CGoToStepDlg dialog;
    dialog.step = stepper.stepCount;
    if (dialogs->runGoToStep(dialog) != QDialog::Accepted)
        return;
    const long long target = dialog.step;
    jump([target](nonagrid::SearchEngine& engine, const std::atomic<bool>& cancel,
                  nonagrid::CountProgress& progress) {
        if (target < engine.stepCount()) {
            if (!engine.goToStep(std::max(target, engine.stepCount() - kStretch), &cancel))
                return false;
            if (target < engine.stepCount())
                engine.reset();
        }
        return nonagrid::advanceInStretches(engine, target, nonagrid::SearchEngine::kNoLimit, &cancel, &progress);
    });
}

bool CChildView::jump(const JumpWork& work)
{
    if (jumping || emptyList.count == 0)
        return false;
    jumping = true;
    const bool wasRunning = timerId == STEP_TIMER_ID;
    if (wasRunning)
        stepTimer.stop(); // paused: timerId stays as it was

    // The work runs on a copy; the board is changed here, on the UI thread,
    // once it is done.
    nonagrid::SearchEngine engine = searchNow();
    std::atomic<bool> cancel{false};
    nonagrid::CountProgress share;
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] { return work(engine, cancel, share); }));

    std::unique_ptr<QProgressDialog> progress;
    QTimer poll;
    poll.setInterval(100);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!progress)
            return;
        if (progress->wasCanceled()) // Cancel, Esc, or the dialog closed
            cancel = true;
        progress->setValue(static_cast<int>(1000 * std::clamp(share.covered.load(), 0.0, 1.0)));
    });
    QTimer::singleShot(300, &loop, [&] {
        if (watcher.isFinished())
            return;
        progress = std::make_unique<QProgressDialog>(res::kJumpProgress, res::kCancel, 0, 1000, window());
        progress->setWindowTitle(res::kAppName);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        connect(progress.get(), &QProgressDialog::canceled, this, [&] { cancel = true; });
        poll.start();
        dialogs->showProgress(*progress);
    });
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    poll.stop();
    progress.reset();

    const bool done = !cancel.load() && watcher.result();
    if (done)
        takeSearch(engine);
    jumping = false;
    if (wasRunning) {
        if (stepper.position < 0)
            timerId = 0; // the search ended, as a step that ends it stops the timer
        else
            startStepTimer();
    }
    return done;
}

void CChildView::OnFaster()
{
    stepInterval = std::clamp(stepInterval / 2, 10, 10000);
    if (timerId == STEP_TIMER_ID)
        startStepTimer(); // at once, at the new pace
}

void CChildView::OnSlower()
{
    stepInterval = std::clamp(stepInterval * 2, 10, 10000);
    if (timerId == STEP_TIMER_ID)
        startStepTimer();
}

void CChildView::OnStartStop() { OnLButtonDown(); }

void CChildView::OnNextPuzzle(int direction)
{
    const int number = shownNumber + direction;
    if (shownPath.isEmpty() || number < 1 || number > shownTotal)
        return;
    openPuzzle(shownPath, shownFile, number);
}

void CChildView::OnPastePuzzle()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    openPuzzleText(text.toUtf8(), res::kClipboardName);
}

void CChildView::stopStepTimer()
{
    stepTimer.stop();
    timerId = 0;
}

QRect CChildView::counterTextRect() const
{
    const QFontMetrics metrics(fontSpec, this);
    return counterExtent(metrics, counterText(stepper.stepCount, stepper.solutionCount));
}

void CChildView::invalidateArea(const Rect& area)
{
    // The counter line in a large font reaches past the fixed corner; take
    // in where it stood and where it will stand, so no digit stays stale.
    Rect region = nonagrid::unite(area, fromQRect(paintedCounters));
    region = nonagrid::unite(region, fromQRect(counterTextRect()));
    updateClient(toQRect(region));
    // The outline moves to the cell the next step works on.
    if (viewAids) {
        updateClient(paintedCurrent);
        updateClient(currentCellRect());
    }
}

QRect CChildView::currentCellRect() const
{
    const int cell = stepper.currentCell();
    return cell < 0 ? QRect() : toQRect(board[cell].getRect());
}

void CChildView::updateClient(const QRect& clientRect)
{
    update(clientRect.translated(contentsRect().topLeft()));
}

void CChildView::paintClient(QPainter& painter, const QRegion* exposed)
{
    painter.setFont(QFont(fontSpec)); // made anew for every paint
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);

    const int width = clientSize().width();
    const QString counters = counterText(stepper.stepCount, stepper.solutionCount);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect counterRect = counterExtent(metrics, counters);

    // The name centred in its band, as long as it clears the counters;
    // otherwise shortened in the middle to fit the space right of them.
    const QRect title = toQRect(nonagrid::titleRect(width));
    const int nameWidth = metrics.horizontalAdvance(puzzleName);
    const int clear = counterRect.right() + 1 + metrics.averageCharWidth();
    if (title.center().x() - nameWidth / 2 >= clear) {
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, puzzleName);
    } else {
        // A collection's "(3/95)" stays whole; the file name gives way.
        const QRect room(clear, title.top(), std::max(0, width - clear - 4), title.height());
        const bool numbered = shownTotal > 1 && puzzleName.startsWith(shownFile);
        const QString suffix = numbered ? puzzleName.mid(shownFile.size()) : QString();
        const QString stem = puzzleName.left(puzzleName.size() - suffix.size());
        const int stemRoom = std::max(0, room.width() - metrics.horizontalAdvance(suffix));
        painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(stem, Qt::ElideMiddle, stemRoom) + suffix);
    }

    painter.drawText(kCounterOrigin + QPoint(0, metrics.ascent()), counters);
    paintedCounters = counterRect;

    PainterSurface surface(painter);
    for (int r = 0; r < nonagrid::kSize; ++r) {
        for (int c = 0; c < nonagrid::kSize; ++c) {
            const nonagrid::Cell& cell = board.at(r, c);
            if (exposed && !exposed->intersects(toQRect(cell.getRect())))
                continue;
            cell.draw(surface);
        }
    }
    if (viewAids)
        paintAids(painter);
}

void CChildView::paintAids(QPainter& painter)
{
    const nonagrid::Rect first = board.at(0, 0).getRect();
    const nonagrid::Rect last = board.at(8, 8).getRect();
    const int d = board.at(0, 1).getRect().left - first.left;
    if (d <= 2)
        return;
    // The cells stand one pixel apart; the lines between the boxes widen
    // that gap, centred on it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int k = 1; k < 3; ++k) {
        const int gapX = first.left + 3 * k * d - 1;
        const int gapY = first.top + 3 * k * d - 1;
        painter.drawRect(QRect(gapX - kBoxLineWidth / 2, first.top, kBoxLineWidth, last.bottom - first.top));
        painter.drawRect(QRect(first.left, gapY - kBoxLineWidth / 2, last.right - first.left, kBoxLineWidth));
    }
    paintedCurrent = currentCellRect();
    if (!paintedCurrent.isEmpty()) {
        QPen pen(kCurrentColour, kCurrentWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const int inset = kCurrentWidth / 2 + 1;
        painter.drawRect(paintedCurrent.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
}

void CChildView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the sunken edge
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    const QRegion exposed = event->region().translated(-client.topLeft());
    paintClient(painter, &exposed);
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
    OnTimer(stepTimer.isActive() && event->timerId() == stepTimer.timerId() ? STEP_TIMER_ID : -1);
}

void CChildView::keyPressEvent(QKeyEvent* event)
{
    // The search menu's keys, taken only without Alt, Meta or, but for
    // Ctrl+G and Ctrl+Shift+V, Ctrl: the keys the platform's edit commands
    // use (Alt+Backspace, Ctrl+V, ...) keep doing nothing.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    int command = 0;
    if (!(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        const bool ctrl = mods & Qt::ControlModifier;
        const bool shift = mods & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Backspace: command = ctrl || shift ? 0 : res::ID_STEP_BACK; break;
        case Qt::Key_Right: command = ctrl || shift ? 0 : res::ID_STEP_FORWARD; break;
        case Qt::Key_N: command = ctrl ? 0 : res::ID_NEXT_SOLUTION; break;
        case Qt::Key_End: command = ctrl || shift ? 0 : res::ID_TO_END; break;
        case Qt::Key_G: command = ctrl && !shift ? res::ID_GO_TO_STEP : 0; break;
        case Qt::Key_Home: command = ctrl || shift ? 0 : res::ID_RESTART; break;
        case Qt::Key_Plus:
        case Qt::Key_Equal: command = ctrl ? 0 : res::ID_FASTER; break;
        case Qt::Key_Minus: command = ctrl ? 0 : res::ID_SLOWER; break;
        case Qt::Key_S: command = ctrl ? 0 : res::ID_START_STOP; break;
        case Qt::Key_PageDown: command = ctrl || shift ? 0 : res::ID_NEXT_PUZZLE; break;
        case Qt::Key_PageUp: command = ctrl || shift ? 0 : res::ID_PREVIOUS_PUZZLE; break;
        case Qt::Key_V: command = ctrl && shift ? res::ID_PASTE_PUZZLE : 0; break;
        default: break;
        }
    }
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
    if (jumping || urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.constFirst().toLocalFile();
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
