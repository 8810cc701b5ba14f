/*
 * Draws a search tree over a stretch of steps and turns the mouse's input into a new stretch, a
 * mark on the timeline or a chosen step. Painting and hit-testing both take their geometry from
 * layout, worked out afresh from the size, the tree and the stretch, so they agree. A press
 * settles whether it belongs to the timeline or the bands, and the moves and the release go by
 * that. Choosing a step only emits a signal; the step shown changes when setStep is called.
 */
#include "search_map_canvas.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using nonagrid::SearchTree;

// The map's texts are its window's, in the translations too.

SearchMapCanvas::SearchMapCanvas(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(240, 160);
    // Without tracking, moves arrive only while a button is down and hover would not run.
    setMouseTracking(true);
}

void SearchMapCanvas::setTree(std::shared_ptr<const SearchTree> tree)
{
    shown = std::move(tree);
    // One more than total, so that both step 0 and the final step fit: a total of 99 gives a span
    // of 100. No repaint is asked for here.
    if (shown)
        view = {0, static_cast<double>(std::max(1LL, shown->total() + 1))};
}

void SearchMapCanvas::setStep(long long at)
{
    step = at;
    // The search stays in the stretch shown.
    if (step < view.from || step > view.from + view.span) {
        // Centres the step: a span of 100 and step 500 give 450 to 550, unless an end of the
        // search holds the stretch back.
        view.from = static_cast<double>(step) - view.span / 2;
        clampViewport();
    }
    repaintMap();
}

MapLayout SearchMapCanvas::layout() const
{
    static const SearchTree none({}, {}, {});
    return mapLayout(size(), shown ? *shown : none, view);
}

void SearchMapCanvas::repaintMap()
{
    ++repaintCount;
    update();
}

void SearchMapCanvas::clampViewport()
{
    const double total = shown ? static_cast<double>(std::max(1LL, shown->total() + 1)) : 1.0;
    // The span is settled first because the upper bound of from depends on it: with a total of 100
    // and a span of 20, from stops at 80.
    view.span = std::clamp(view.span, std::min(total, 8.0), total);
    view.from = std::clamp(view.from, 0.0, total - view.span);
}

void SearchMapCanvas::zoom(double factor, double x)
{
    // The step under x is read before the span changes and put back under x after. A quarter
    // across a stretch of 0 to 100 it is 25; a factor of 0.8 makes the span 80 and from 5, and 5 +
    // 20 is 25 again.
    const double at = view.stepAt(x, std::max(1, width()));
    view.span *= factor;
    view.from = at - x / std::max(1, width()) * view.span;
    clampViewport();
    repaintMap();
    emit viewChanged();
}

void SearchMapCanvas::setPointerStep(long long at)
{
    pointerStep = at;
    repaintMap();
}

void SearchMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!shown)
        painter.drawText(rect(), Qt::AlignCenter, QCoreApplication::translate("SearchMapWindow", "計算搜尋的大小..."));
    else if (shown->total() <= 0)
        painter.drawText(rect(), Qt::AlignCenter, QCoreApplication::translate("SearchMapWindow", "沒有要搜尋的格子。"));
    else
        paintSearchMap(painter, *shown, view, layout(), {step, pointerStep});
}

void SearchMapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit viewChanged();
}

void SearchMapCanvas::wheelEvent(QWheelEvent* event)
{
    zoom(event->angleDelta().y() > 0 ? 0.8 : 1.25, event->position().x());
}

void SearchMapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (!shown || event->button() != Qt::LeftButton)
        return;
    pressing = true;
    dragged = false;
    emit pressed();
    pressedAt = event->position().toPoint();
    pressedFrom = view.from;
    onTimeline = layout().timeline.contains(pressedAt);
    if (onTimeline)
        setPointerStep(timelineStep(*shown, layout(), pressedAt.x()));
}

void SearchMapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!shown)
        return;
    const QPoint at = event->position().toPoint();
    if (!pressing) {
        hover(at);
    } else if (onTimeline) {
        setPointerStep(timelineStep(*shown, layout(), at.x()));
    } else {
        // A wobble of up to 4 pixels still counts as a click. Once set, dragged stays set until
        // the next press, even if the pointer comes back.
        if ((at - pressedAt).manhattanLength() > 4)
            dragged = true;
        if (dragged) {
            // Measured from the press, not from the last move, so clamping does not build up: 50
            // pixels right on a width of 500 with a span of 100 takes from back 10 steps.
            view.from = pressedFrom - (at.x() - pressedAt.x()) / double(std::max(1, width())) * view.span;
            clampViewport();
            repaintMap();
        }
    }
}

void SearchMapCanvas::hover(QPoint at)
{
    const MapLayout shape = layout();
    const long long under = shape.timeline.contains(at) ? timelineStep(*shown, shape, at.x()) : -1;
    const int node = mapNodeAt(*shown, view, shape, at);
    // Leaves out both -1, nothing found, and 0, the root.
    if (node > 0) {
        const nonagrid::TreeNode& n = shown->node(node);
        const QString tip = n.estimated ? QCoreApplication::translate("SearchMapWindow", "第 %1 步起，約 %2 步（估計）")
                                        : QCoreApplication::translate("SearchMapWindow", "第 %1 步起，%2 步");
        setToolTip(tip.arg(n.start).arg(n.width));
    } else {
        setToolTip(QString());
    }
    if (under != pointerStep)
        setPointerStep(under);
}

void SearchMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!shown || !pressing || event->button() != Qt::LeftButton)
        return;
    pressing = false;
    const QPoint at = event->position().toPoint();
    const MapLayout shape = layout();
    // The timeline's step is the one under the pointer at the release, not at the press.
    if (onTimeline) {
        pointerStep = -1;
        emit stepChosen(timelineStep(*shown, shape, at.x()));
    } else if (!dragged) {
        const int node = mapNodeAt(*shown, view, shape, at);
        if (node > 0) {
            if (shown->exactAt(shown->node(node).start))
                emit stepChosen(shown->node(node).start);
            else
                emit refused(QCoreApplication::translate("SearchMapWindow", "這個子樹的第一步是估計值，無法跳過去。"));
        }
    } else {
        // The moves of a drag only repaint; the signal comes once, at its end.
        emit viewChanged();
    }
    emit released();
}

void SearchMapCanvas::leaveEvent(QEvent* event)
{
    if (!pressing && pointerStep >= 0)
        setPointerStep(-1);
    QWidget::leaveEvent(event);
}
