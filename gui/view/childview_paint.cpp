#include "childview.h"

// The board view's painting, and the repaint requests that a step makes.

#include "geometry.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

using nonagrid::Rect;

// Edit mode's marks: givens that break the rule, and the cursor cell in a
// colour the search's outline never takes.
constexpr nonagrid::Rgb kClashColour{255, 0, 0};
const QColor kCursorColour(0, 150, 60);
constexpr int kCursorWidth = 4;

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

BoardPicture CChildView::picture() const
{
    BoardPicture picture;
    picture.board = board;
    picture.steps = search.stepCount();
    picture.solutions = search.solutionCount();
    picture.nameLine = puzzleName;
    picture.fileName = shownFile;
    picture.numbered = shownTotal > 1;
    picture.viewAids = viewAids;
    // In edit mode the cursor stands out instead.
    picture.currentCell = isEditing() ? -1 : currentCell();
    picture.font = fontSpec;
    picture.size = clientSize();
    picture.background = palette().color(backgroundRole());
    return picture;
}

void CChildView::paintClient(QPainter& painter, const QRegion* exposed)
{
    const PaintedMarks marks = paintBoardPicture(painter, picture(), exposed);
    paintedCounters = marks.counters;
    if (viewAids)
        paintedCurrent = marks.current;
    if (isEditing())
        paintEdit(painter);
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
