#include "childview.h"

// The board view's painting, and the repaint requests that a step makes.

#include "geometry.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

using nonagrid::Rect;

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }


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
        // Inside the cell's outline, so that a font larger than the cell
        // (and the digit's opaque background) leaves the outline whole.
        painter.save();
        painter.setClipRect(QRect(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2), Qt::IntersectClip);
        painter.drawText(toQRect(r), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(s));
        painter.restore();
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

// Edit mode's marks: givens that break the rule, and the cursor cell in a
// colour the search's outline never takes.
constexpr nonagrid::Rgb kClashColour{255, 0, 0};
const QColor kCursorColour(0, 150, 60);
constexpr int kCursorWidth = 4;

// Where the counter line stands when drawn in the font of metrics.
QRect counterExtent(const QFontMetrics& metrics, const QString& text)
{
    return QRect(kCounterOrigin, QSize(metrics.horizontalAdvance(text) + 1, metrics.height()));
}

} // namespace

QRect CChildView::counterTextRect() const
{
    const QFontMetrics metrics(fontSpec, this);
    return counterExtent(metrics, counterText(search.stepCount(), search.solutionCount()));
}

void CChildView::invalidateArea(const Rect& area)
{
    // The counter line in a large font reaches past the fixed corner; take
    // in where it stood and where it will stand, so no digit stays stale.
    updateClient(toQRect(area));
    updateClient(paintedCounters.united(counterTextRect()));
    // The outline moves to the cell the next step works on.
    if (viewAids) {
        updateClient(paintedCurrent);
        updateClient(currentCellRect());
    }
}

QRect CChildView::currentCellRect() const
{
    const int cell = currentCell();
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
    const QString counters = counterText(search.stepCount(), search.solutionCount());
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
    if (isEditing())
        paintEdit(painter);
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
    // In edit mode the cursor stands out instead.
    paintedCurrent = isEditing() ? QRect() : currentCellRect();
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


void CChildView::paintEdit(QPainter& painter)
{
    PainterSurface surface(painter);
    surface.setTextColor(kClashColour);
    const std::bitset<nonagrid::kCells> clashing = editor->clashing();
    for (int i = 0; i < nonagrid::kCells; ++i)
        if (clashing[i])
            surface.drawCentredText(board[i].getRect(), board[i].text());
    QPen pen(kCursorColour, kCursorWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = kCursorWidth / 2 + 1;
    painter.drawRect(toQRect(board[editor->cursor()].getRect()).adjusted(inset, inset, -inset - 1, -inset - 1));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
}
