#pragma once

// The search map's picture: the icicle of the search tree in bands, one a
// depth, over a stretch of steps; the solutions' marks under it; and the
// timeline of the whole search along the bottom. Pure layout and painting,
// so tests can hit-test and paint into an image.

#include "search_tree.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

// The stretch of steps the bands show.
struct MapViewport {
    double from = 0;
    double span = 1;
    double stepAt(double x, int width) const { return from + x / width * span; }
    double xOf(double step, int width) const { return (step - from) / span * width; }
};

struct MapLayout {
    static constexpr int kBandHeight = 26;
    static constexpr int kMarksHeight = 10;
    static constexpr int kTimelineHeight = 26;
    QRect bands;     // the icicle
    QRect marks;     // the solutions' marks
    QRect timeline;  // the whole search
    int topDepth = 0;  // the depth of the first band
    int bandCount = 0;
};

MapLayout mapLayout(QSize size, const nonagrid::SearchTree& tree, const MapViewport& view);

// The node whose rectangle holds point, or -1.
int mapNodeAt(const nonagrid::SearchTree& tree, const MapViewport& view, const MapLayout& layout, QPoint point);
// The node's rectangle in the bands (empty when it is not in them).
QRect mapNodeRect(const nonagrid::SearchTree& tree, const MapViewport& view, const MapLayout& layout, int node);
// The step under x on the timeline, 0 to the end of the search.
long long timelineStep(const nonagrid::SearchTree& tree, const MapLayout& layout, int x);
int timelineX(const nonagrid::SearchTree& tree, const MapLayout& layout, long long step);
// The nodes in the bands at least minWidth pixels wide whose children are
// not counted yet: those on the search's path at step first, then the
// widest first.
std::vector<int> nodesToCount(const nonagrid::SearchTree& tree, const MapViewport& view, const MapLayout& layout,
                              long long step, int minWidth = 14);

struct MapState {
    long long step = 0;         // where the search stands
    long long pointerStep = -1; // the timeline's step under the pointer, -1: none
};

void paintSearchMap(QPainter& painter, const nonagrid::SearchTree& tree, const MapViewport& view,
                    const MapLayout& layout, const MapState& state);
