/*
 * Turns a search tree into pixels and pixels back into nodes and steps: a step's place in the
 * stretch gives x, a node's depth gives its band. One walk, forEachShown, picks the rectangles in
 * view, and painting, hit-testing and the choice of what to count next all go through it, so they
 * agree on what is on screen. The layout handed in has to be made by mapLayout for the same tree
 * and viewport, since its top depth depends on both. The tree is only read.
 */
#include "search_map_paint.h"

#include "desktop_board.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using nonagrid::SearchTree;
using nonagrid::TreeNode;

namespace {

const QColor kForcedInk(nonagrid::kForcedColour.red, nonagrid::kForcedColour.green, nonagrid::kForcedColour.blue);

// The deepest node whose subtree covers the whole stretch shown.
int coveringDepth(const SearchTree& tree, const MapViewport& view)
{
    // Goes down from the root for as long as one child spans the stretch. For 40 to 60, a child
    // from 30 to 80 is entered; two children meeting at 50 each cover only a part, so the walk
    // stops at their parent. A node without counted children ends it too.
    int at = 0;
    int depth = 0;
    for (;;) {
        const TreeNode& n = tree.node(at);
        if (!n.expanded())
            return depth;
        int next = -1;
        for (int c = n.firstChild; c < n.firstChild + n.childCount; ++c) {
            const TreeNode& child = tree.node(c);
            if (child.start <= view.from && child.start + child.width >= view.from + view.span)
                next = c;
        }
        if (next < 0)
            return depth;
        depth = tree.node(next).depth;
        at = next;
    }
}

// Visits the nodes below the given one that touch the stretch and lie in the bands, a parent
// before its children, with edges in pixels that are not yet cut to the bands. The given node
// itself is not visited.
template <typename Visit>
void forEachShown(const SearchTree& tree, const MapViewport& view, const MapLayout& layout, int node, Visit visit)
{
    const TreeNode& n = tree.node(node);
    if (!n.expanded())
        return;
    const int width = layout.bands.width();
    for (int c = n.firstChild; c < n.firstChild + n.childCount; ++c) {
        const TreeNode& child = tree.node(c);
        if (child.start + child.width < view.from || child.start > view.from + view.span)
            continue;
        // Leaves the whole loop, not just this child: the children of one node are taken to lie at
        // the same depth.
        if (child.depth >= layout.topDepth + layout.bandCount)
            return;
        const double left = view.xOf(static_cast<double>(child.start), width);
        const double right = view.xOf(static_cast<double>(child.start + child.width), width);
        // Nodes above the first band are not visited but still walked through, to reach those
        // below them.
        if (child.depth >= layout.topDepth)
            visit(c, left, right);
        // A node narrower than a pixel is visited, but nothing under it is. This ties the length
        // of the walk to the pixels on screen rather than to the size of the tree.
        if (right - left >= 1)
            forEachShown(tree, view, layout, c, visit);
    }
}

QRectF bandRect(const MapLayout& layout, int depth, double left, double right)
{
    // Edges are cut 2 pixels outside the bands: -5000 to 90000 on a width of 700 becomes -2 to
    // 702. A label centred in the rectangle thus stays in view, and the cut edges fall out of
    // sight.
    const double top = layout.bands.top() + (depth - layout.topDepth) * MapLayout::kBandHeight;
    return QRectF(layout.bands.left() + std::max(left, -2.0), top,
                  std::min(right, layout.bands.width() + 2.0) - std::max(left, -2.0), MapLayout::kBandHeight);
}

} // namespace

MapLayout mapLayout(QSize size, const SearchTree& tree, const MapViewport& view)
{
    MapLayout layout;
    const int w = size.width();
    // Stacked from the bottom up, the bands taking what is left. A height of 160 puts the timeline
    // at 134 and the marks at 124, and 124 / 26 leaves 4 whole bands. There is at least one band,
    // even without room for it.
    layout.timeline = QRect(0, size.height() - MapLayout::kTimelineHeight, w, MapLayout::kTimelineHeight);
    layout.marks = QRect(0, layout.timeline.top() - MapLayout::kMarksHeight, w, MapLayout::kMarksHeight);
    layout.bands = QRect(0, 0, w, std::max(0, layout.marks.top()));
    layout.bandCount = std::max(1, layout.bands.height() / MapLayout::kBandHeight);
    layout.topDepth = coveringDepth(tree, view);
    return layout;
}

int mapNodeAt(const SearchTree& tree, const MapViewport& view, const MapLayout& layout, QPoint point)
{
    int found = -1;
    forEachShown(tree, view, layout, 0, [&](int node, double left, double right) {
        // Widened to a pixel as in the painting, so a sliver can be hit. Where widened neighbours
        // overlap, the one visited last wins.
        if (bandRect(layout, tree.node(node).depth, left, std::max(right, left + 1)).contains(point))
            found = node;
    });
    return found;
}

QRect mapNodeRect(const SearchTree& tree, const MapViewport& view, const MapLayout& layout, int node)
{
    QRect rect;
    forEachShown(tree, view, layout, 0, [&](int n, double left, double right) {
        // The rectangle stays empty when the walk does not reach the node: outside the stretch or
        // the bands, or under a parent narrower than a pixel.
        if (n == node)
            rect = bandRect(layout, tree.node(n).depth, left, right).toAlignedRect();
    });
    return rect;
}

long long timelineStep(const SearchTree& tree, const MapLayout& layout, int x)
{
    // One less than the width, so that the last pixel is the end of the search: at a width of 501
    // and a total of 1000, x 250 is step 500 and x 500 is step 1000. An x beyond either side gives
    // that end.
    const int width = std::max(1, layout.timeline.width() - 1);
    const double share = std::clamp(static_cast<double>(x - layout.timeline.left()) / width, 0.0, 1.0);
    return std::llround(share * static_cast<double>(tree.total()));
}

int timelineX(const SearchTree& tree, const MapLayout& layout, long long step)
{
    // Guards the division below; a search without steps has its mark at the left edge.
    if (tree.total() <= 0)
        return layout.timeline.left();
    const int width = std::max(1, layout.timeline.width() - 1);
    return layout.timeline.left() +
           static_cast<int>(std::lround(static_cast<double>(step) / static_cast<double>(tree.total()) * width));
}

std::vector<int> nodesToCount(const SearchTree& tree, const MapViewport& view, const MapLayout& layout, long long step,
                              int minWidth)
{
    std::vector<std::pair<double, int>> wide;
    // The walk starts below the root and finds nothing while the root's own children are
    // uncounted, so the root has to be asked for here.
    if (tree.canExpand(0))
        return {0};
    forEachShown(tree, view, layout, 0, [&](int node, double left, double right) {
        // Only the part in view counts: edges at -300 and 20 give 20 pixels, not 320.
        const double shown = std::min(right, double(layout.bands.width())) - std::max(left, 0.0);
        // A node in the last band is left out, since its children would have no band to be shown
        // in.
        if (shown >= minWidth && tree.canExpand(node) && tree.node(node).depth + 1 < layout.topDepth + layout.bandCount)
            wide.push_back({tree.node(node).holds(step) ? 1e18 : shown, node});
    });
    // The nodes on the path carry 1e18, more than a width in pixels reaches, so the descending
    // sort puts them first.
    std::sort(wide.begin(), wide.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> nodes;
    for (const auto& [shown, node] : wide)
        nodes.push_back(node);
    return nodes;
}

void paintSearchMap(QPainter& painter, const SearchTree& tree, const MapViewport& view, const MapLayout& layout,
                    const MapState& state)
{
    painter.fillRect(layout.bands.united(layout.marks).united(layout.timeline), QColor(250, 250, 250));
    const QColor ahead(198, 219, 239);
    const QColor behind(170, 170, 170);
    const QFontMetrics metrics = painter.fontMetrics();
    const std::vector<int> path = tree.pathAt(state.step);
    forEachShown(tree, view, layout, 0, [&](int node, double left, double right) {
        const TreeNode& n = tree.node(node);
        const QRectF rect = bandRect(layout, n.depth, left, std::max(right, left + 1));
        // Behind only once the whole subtree is passed: a start of 10 and a width of 5 turn grey
        // at step 15, not before.
        const bool leftBehind = n.start + n.width <= state.step;
        painter.fillRect(rect, leftBehind ? behind : ahead);
        if (n.estimated)
            painter.fillRect(rect, QBrush(QColor(90, 90, 90), Qt::BDiagPattern));
        painter.setPen(QColor(80, 80, 80));
        if (rect.width() >= 3)
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        const int cell = n.cell;
        // Rows and columns are shown from 1: with a kSize of 9, cell 20 is (3,3).
        const QString label =
            QStringLiteral("(%1,%2) %3").arg(cell / nonagrid::kSize + 1).arg(cell % nonagrid::kSize + 1).arg(n.digit);
        // The digits forced after the choice, inside its band, in the
        // colour the board gives forced digits.
        const QString forced = n.forced > 0 ? QStringLiteral(" +%1").arg(n.forced) : QString();
        const int labelWidth = metrics.horizontalAdvance(label);
        const int forcedWidth = metrics.horizontalAdvance(forced);
        // The text shrinks with the rectangle: the label with the forced digits' number, the label
        // alone, the digit alone, then nothing.
        if (!forced.isEmpty() && rect.width() > labelWidth + forcedWidth + 6) {
            const double left = rect.center().x() - (labelWidth + forcedWidth) / 2.0;
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left, rect.top(), labelWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
            painter.setPen(kForcedInk);
            painter.drawText(QRectF(left + labelWidth, rect.top(), forcedWidth + 1, rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, forced);
        } else if (rect.width() > labelWidth + 6) {
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignCenter, label);
        } else if (rect.width() > metrics.horizontalAdvance(QString::number(n.digit)) + 4) {
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignCenter, QString::number(n.digit));
        }
    });
    // The path the search is on, outlined from the top down to the current cell.
    painter.setPen(QPen(QColor(200, 30, 30), 3));
    painter.setBrush(Qt::NoBrush);
    // Done after the rectangles are filled, or a neighbour painted later could cover part of the
    // outline.
    for (int node : path) {
        const QRect rect = mapNodeRect(tree, view, layout, node);
        if (!rect.isEmpty())
            painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    // Solutions: each known first solution of a subtree.
    painter.setPen(QPen(QColor(0, 130, 0), 2));
    // Goes through the whole tree rather than the nodes shown, so a solution under a rectangle too
    // narrow or too deep to be drawn still gets its mark.
    for (int i = 0; i < tree.size(); ++i) {
        const TreeNode& n = tree.node(i);
        if (n.firstSolution < 0)
            continue;
        const double x = view.xOf(static_cast<double>(n.firstSolution), layout.marks.width());
        if (x >= 0 && x <= layout.marks.width())
            painter.drawLine(QPointF(x, layout.marks.top()), QPointF(x, layout.marks.bottom()));
    }
    // The timeline: the whole search, the stretch shown, where the search stands.
    const QRect line = layout.timeline.adjusted(0, 4, -1, -4);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(QColor(230, 230, 230));
    painter.drawRect(line);
    if (tree.total() > 0) {
        const double total = static_cast<double>(tree.total());
        // Clamped because the stretch can reach past the total: the whole of a 99-step search is
        // shown with a span of 100.
        const int from = static_cast<int>(std::clamp(view.from / total, 0.0, 1.0) * line.width());
        const int to = static_cast<int>(std::clamp((view.from + view.span) / total, 0.0, 1.0) * line.width());
        painter.fillRect(QRect(line.left() + from, line.top() + 1, std::max(1, to - from), line.height() - 1),
                         QColor(198, 219, 239));
    }
    const int here = timelineX(tree, layout, state.step);
    // Translucent, so the stretch painted before it still shows through.
    painter.fillRect(QRect(line.left(), line.top() + 1, here - line.left(), line.height() - 1), QColor(170, 170, 170, 140));
    painter.setPen(QPen(QColor(200, 30, 30), 2));
    painter.drawLine(here, layout.timeline.top(), here, layout.timeline.bottom());
    if (state.pointerStep >= 0) {
        const int x = timelineX(tree, layout, state.pointerStep);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(x, layout.timeline.top(), x, layout.timeline.bottom());
        const QString text = QString::number(state.pointerStep);
        const int textWidth = metrics.horizontalAdvance(text) + 8;
        // Centred on x but kept inside the timeline: 40 pixels of text at x 5 would begin at -15
        // and begin at 0 instead. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        const QRect box(std::clamp(x - textWidth / 2, 0, std::max(0, layout.timeline.width() - textWidth)),
                        layout.timeline.top() - metrics.height() - 2, textWidth, metrics.height() + 2);
        painter.fillRect(box, QColor(255, 255, 225));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}
