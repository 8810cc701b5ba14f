#include "childview.h"

#include "geometry.h"
#include "puzzle_file.h"
#include "resources.h"
#include "simparamdlg.h"

#include <QContextMenuEvent>
#include <QDir>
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

QString counterText(int steps, int solutions) { return QString::asprintf("Step:%5d Sols:%6d", steps, solutions); }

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
    isFrameActive = [this] { return window()->isActiveWindow(); };
}

CChildView::~CChildView() = default;

void CChildView::setDialogs(ViewDialogs* d) { dialogs = d ? d : &standardDialogs; }

int CChildView::OnCreate()
{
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

bool CChildView::openPuzzle(const QString& path, const QString& name)
{
    const nonagrid::LoadReport report =
        nonagrid::loadUnchecked(QFile::encodeName(path).toStdString(), name.toStdString(), board, emptyList);
    if (report.status != nonagrid::LoadStatus::Loaded) {
        qCWarning(lcChildView, "%s", report.error.c_str());
        const QString reason = report.status == nonagrid::LoadStatus::CannotOpen
                                   ? res::kCannotOpen.arg(name)
                                   : res::kNotAPuzzle.arg(name, QString::fromStdString(report.error));
        dialogs->showMessage(ViewDialogs::Message::Error, reason);
        return false;
    }
    // The name changes with the board only, so the title never names a file
    // the board does not show.
    puzzleName = name;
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
    connect(&menu, &QMenu::triggered, this, [this](QAction* action) { OnCmdMsg(action->data().toInt()); });
    dialogs->popupMenu(menu, globalPos);
}

bool CChildView::OnCmdMsg(int command)
{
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
    default:
        return false;
    }
}

void CChildView::OnLButtonDown()
{
    if (timerId == 0) {
        qtTimerId = startTimer(std::max(10, stepInterval), Qt::PreciseTimer);
        timerId = qtTimerId != 0 ? STEP_TIMER_ID : 0;
    } else if (timerId == STEP_TIMER_ID) {
        stopStepTimer();
    }
}

void CChildView::OnTimer(int id)
{
    if (id != timerId || timerId == 0)
        return;
    if (runInBackground || isFrameActive())
        stepper.step();
}

void CChildView::OnChar(int character)
{
    if (manualMode && character == ' ')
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

void CChildView::stopStepTimer()
{
    if (qtTimerId != 0)
        killTimer(qtTimerId);
    qtTimerId = 0;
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
    painter.drawText(toQRect(nonagrid::titleRect(width)), Qt::AlignCenter | Qt::TextSingleLine, puzzleName);

    const QString counters = counterText(stepper.stepCount, stepper.solutionCount);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(kCounterOrigin + QPoint(0, metrics.ascent()), counters);
    paintedCounters = counterExtent(metrics, counters);

    PainterSurface surface(painter);
    for (int r = 0; r < nonagrid::kSize; ++r) {
        for (int c = 0; c < nonagrid::kSize; ++c) {
            const nonagrid::Cell& cell = board.at(r, c);
            if (exposed && !exposed->intersects(toQRect(cell.getRect())))
                continue;
            cell.draw(surface);
        }
    }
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
    OnTimer(event->timerId() == qtTimerId && qtTimerId != 0 ? STEP_TIMER_ID : -1);
}

void CChildView::keyPressEvent(QKeyEvent* event)
{
    for (const QChar ch : event->text())
        OnChar(ch.unicode());
    QFrame::keyPressEvent(event);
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
