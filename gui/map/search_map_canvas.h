#pragma once

// The search map's picture as a widget: the tree over the stretch of steps
// in view, zoomed by the wheel and moved by a drag; a click on a rectangle
// or along the timeline chooses a step, and the pointer over the timeline
// marks the step under it.

#include "search_map_paint.h"
#include "search_tree.h"

#include <QWidget>

#include <memory>

class SearchMapCanvas : public QWidget {
    Q_OBJECT

public:
    explicit SearchMapCanvas(QWidget* parent = nullptr);

    // The tree shown, the whole search in view; nullptr while it is counted.
    void setTree(std::shared_ptr<const nonagrid::SearchTree> tree);
    const nonagrid::SearchTree* tree() const { return shown.get(); }
    // Where the search stands; the stretch in view moves to keep it there.
    void setStep(long long step);
    const MapViewport& viewport() const { return view; }
    MapLayout layout() const;
    // The number of repaints asked for so far.
    long long repaints() const { return repaintCount; }
    void repaintMap();

signals:
    // The stretch in view or the canvas's size changed: what to count next
    // may have too.
    void viewChanged();
    // A press on the map began.
    void pressed();
    // A click chose a step: a rectangle's first step or a place on the
    // timeline.
    void stepChosen(long long step);
    // A click went nowhere, for why.
    void refused(const QString& why);
    // The press ended, whatever it did.
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void zoom(double factor, double x);
    void clampViewport();
    // With no button down: the tooltip of the rectangle under at and the
    // timeline's mark.
    void hover(QPoint at);
    void setPointerStep(long long step);

    std::shared_ptr<const nonagrid::SearchTree> shown;
    MapViewport view;
    long long step = 0;
    long long pointerStep = -1;
    bool onTimeline = false;
    QPoint pressedAt;
    double pressedFrom = 0;
    bool dragged = false;
    bool pressing = false;
    long long repaintCount = 0;
};
