#include "board_picture.h"

#include "geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// What the view aids draw: the lines between the boxes, and the outline of
// the cell the next step works on.
constexpr int kBoxLineWidth = 5;
const QColor kCurrentColour(220, 40, 40);
constexpr int kCurrentWidth = 3;

constexpr QPoint kCounterOrigin{10, 8};

void paintAids(QPainter& painter, const nonagrid::Board& board, const QRect& current)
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
    if (!current.isEmpty()) {
        QPen pen(kCurrentColour, kCurrentWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const int inset = kCurrentWidth / 2 + 1;
        painter.drawRect(current.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
}

} // namespace

QRect toQRect(const nonagrid::Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

void PainterSurface::rectangle(const nonagrid::Rect& r)
{
    if (r.isEmpty())
        return;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // A cosmetic outline of QRect(x, y, w, h) spans w + 1 pixels.
    painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void PainterSurface::drawCentredText(const nonagrid::Rect& r, const std::string& s)
{
    if (r.isEmpty())
        return;
    painter.setPen(text);
    // Inside the cell's outline, so that a font larger than the cell (and
    // the digit's opaque background) leaves the outline whole.
    painter.save();
    painter.setClipRect(QRect(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2), Qt::IntersectClip);
    painter.drawText(toQRect(r), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(s));
    painter.restore();
}

QString counterText(long long steps, long long solutions)
{
    return QString::asprintf("Step:%5lld Sols:%6lld", steps, solutions);
}

QRect counterExtent(const QFontMetrics& metrics, const QString& text)
{
    return QRect(kCounterOrigin, QSize(metrics.horizontalAdvance(text) + 1, metrics.height()));
}

PaintedMarks paintBoardPicture(QPainter& painter, const BoardPicture& picture, const QRegion* exposed)
{
    painter.setFont(QFont(picture.font)); // made anew for every paint
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);

    const int width = picture.size.width();
    const QString counters = counterText(picture.steps, picture.solutions);
    const QFontMetrics metrics = painter.fontMetrics();
    PaintedMarks marks;
    marks.counters = counterExtent(metrics, counters);

    // The name centred in its band, as long as it clears the counters;
    // otherwise shortened in the middle to fit the space right of them.
    const QString& name = picture.nameLine;
    const QRect title = toQRect(nonagrid::titleRect(width));
    const int nameWidth = metrics.horizontalAdvance(name);
    const int clear = marks.counters.right() + 1 + metrics.averageCharWidth();
    if (title.center().x() - nameWidth / 2 >= clear) {
        painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, name);
    } else {
        // A collection's "(3/95)" stays whole; the file name gives way.
        const QRect room(clear, title.top(), std::max(0, width - clear - 4), title.height());
        const bool numbered = picture.numbered && name.startsWith(picture.fileName);
        const QString suffix = numbered ? name.mid(picture.fileName.size()) : QString();
        const QString stem = name.left(name.size() - suffix.size());
        const int stemRoom = std::max(0, room.width() - metrics.horizontalAdvance(suffix));
        painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(stem, Qt::ElideMiddle, stemRoom) + suffix);
    }

    painter.drawText(kCounterOrigin + QPoint(0, metrics.ascent()), counters);

    PainterSurface surface(painter);
    for (int r = 0; r < nonagrid::kSize; ++r) {
        for (int c = 0; c < nonagrid::kSize; ++c) {
            const nonagrid::Cell& cell = picture.board.at(r, c);
            if (exposed && !exposed->intersects(toQRect(cell.getRect())))
                continue;
            cell.draw(surface);
        }
    }
    if (picture.viewAids) {
        marks.current = picture.currentCell < 0 ? QRect() : toQRect(picture.board[picture.currentCell].getRect());
        paintAids(painter, picture.board, marks.current);
    }
    return marks;
}
