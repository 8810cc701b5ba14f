#include "board_picture.h"

#include "geometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// What the view aids draw: the lines between the boxes, and the outline of
// the cell the next step works on.
constexpr int kBoxLineWidth = 5;
const QColor kCurrentColour(220, 40, 40);
constexpr int kCurrentWidth = 3;

constexpr QPoint kCounterOrigin{10, 8};

// The smallest font the name line takes, in pixels, to keep what follows the
// file name whole.
constexpr int kSmallestNamePixels = 9;
// What a file name cut in its middle keeps at least of either end.
constexpr qsizetype kFewestEndChars = 3;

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
    // Up to one digit past the field the text widens as it always has
    // ("Step:123456"); beyond that a blank keeps the label apart.
    const char* step = steps >= 1'000'000 ? "Step: %lld" : "Step:%5lld";
    const char* sols = solutions >= 10'000'000 ? " Sols: %lld" : " Sols:%6lld";
    return QString::asprintf(step, steps) + QString::asprintf(sols, solutions);
}

QString fitNameLine(const QString& line, const QString& fileName, const QFontMetrics& metrics, int width)
{
    const QString suffix = !fileName.isEmpty() && line.startsWith(fileName) ? line.mid(fileName.size()) : QString();
    const QString stem = line.left(line.size() - suffix.size());
    const int stemRoom = std::max(0, width - metrics.horizontalAdvance(suffix));
    return metrics.elidedText(stem, Qt::ElideMiddle, stemRoom) + suffix;
}

QRect counterExtent(const QFontMetrics& metrics, const QString& text)
{
    return QRect(kCounterOrigin, QSize(metrics.horizontalAdvance(text) + 1, metrics.height()));
}

NameLineLayout layoutNameLine(const BoardPicture& picture, const QRect& counters, const QPaintDevice* device)
{
    const QString& line = picture.nameLine;
    const int width = picture.size.width();
    // A paint device's metrics, as the painter on it measures.
    const QFontMetrics metrics(picture.font, device);

    // The name centred in its band, as long as it fits the band and clears
    // the counters.
    constexpr int kOneLine = Qt::AlignCenter | Qt::TextSingleLine;
    const QRect title = toQRect(nonagrid::titleRect(width));
    const int clear = counters.right() + 1 + metrics.averageCharWidth();
    const int lineWidth = metrics.horizontalAdvance(line);
    if (lineWidth <= title.width() && title.center().x() - lineWidth / 2 >= clear)
        return {line, picture.font, title, kOneLine};

    // Otherwise right of them; a collection's "(3/95)" and the order stay
    // whole, and the file name gives way in its middle.
    const QRect room(clear, title.top(), std::max(0, width - clear - 4), title.height());
    const QString& file = picture.fileName;
    const QString suffix = !file.isEmpty() && line.startsWith(file) ? line.mid(file.size()) : QString();
    const QString stem = line.left(line.size() - suffix.size());
    // The file shows whole, or cut in its middle with enough of each end to
    // tell it by: a short name such as "(untitled)" is never cut to "(…)".
    const auto showsFile = [&stem](const QString& shown) {
        if (shown == stem)
            return !shown.isEmpty();
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        return cut >= kFewestEndChars && shown.size() - cut - 1 >= kFewestEndChars;
    };
    const QString full = fitNameLine(line, file, metrics, room.width());
    const bool fullFits = metrics.horizontalAdvance(full) <= room.width();
    if (fullFits && (suffix.isEmpty() || showsFile(full.left(full.size() - suffix.size()))))
        return {full, picture.font, room, kOneLine};

    // Too narrow for that in the board's font: a smaller font, the lines
    // stacked above the cells right of the counters if they must be. The
    // largest in which the file's ends show beside or above the rest, or
    // else the largest in which the rest stands alone.
    const int cellsTop = picture.board.at(0, 0).getRect().isEmpty() ? room.bottom() + 1
                                                                    : picture.board.at(0, 0).getRect().top;
    const QRect stack(room.left(), 0, room.width(), std::max(0, std::min(room.bottom() + 1, cellsTop) - 1));
    constexpr int kWrapped = Qt::AlignCenter | Qt::TextWordWrap;
    const auto fitsIn = [&](const QFontMetrics& m, const QString& text) {
        const QRect needed = m.boundingRect(QRect(0, 0, stack.width(), 1 << 16), kWrapped, text);
        return needed.width() <= stack.width() && needed.height() <= stack.height();
    };
    const int fullPixels = picture.font.pixelSize() > 0
                               ? picture.font.pixelSize()
                               : int(std::lround(picture.font.pointSizeF() * metrics.fontDpi() / 72.0));
    std::optional<NameLineLayout> alone;
    if (fullFits)
        alone = NameLineLayout{suffix.isEmpty() ? full : suffix.trimmed(), picture.font, room, kOneLine};
    for (int pixels = fullPixels - 1; pixels >= kSmallestNamePixels; --pixels) {
        QFont font(picture.font);
        font.setPixelSize(pixels);
        const QFontMetrics m(font, device);
        const QString beside = fitNameLine(line, file, m, stack.width());
        const QString aboveStem = m.elidedText(stem, Qt::ElideMiddle, stack.width());
        const QString above = aboveStem + QChar::LineSeparator + suffix.trimmed();
        if (suffix.isEmpty() || showsFile(beside.left(beside.size() - suffix.size()))) {
            if (fitsIn(m, beside))
                return {beside, font, stack, kWrapped};
        }
        if (showsFile(aboveStem) && fitsIn(m, above))
            return {above, font, stack, kWrapped};
        if (!alone && fitsIn(m, suffix.trimmed()))
            alone = NameLineLayout{suffix.trimmed(), font, stack, kWrapped};
    }
    // Where not even the rest fits, the line is left out rather than cut.
    return alone ? *alone : NameLineLayout{QString(), picture.font, room, kOneLine};
}

PaintedMarks paintBoardPicture(QPainter& painter, const BoardPicture& picture, const QRegion* exposed)
{
    painter.setFont(QFont(picture.font)); // made anew for every paint
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);

    const QString counters = counterText(picture.steps, picture.solutions);
    const QFontMetrics metrics = painter.fontMetrics();
    PaintedMarks marks;
    marks.counters = counterExtent(metrics, counters);

    const NameLineLayout name = layoutNameLine(picture, marks.counters, painter.device());
    painter.setFont(name.font);
    painter.drawText(name.rect, name.flags, name.text);
    painter.setFont(QFont(picture.font));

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
