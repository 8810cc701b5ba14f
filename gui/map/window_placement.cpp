#include "window_placement.h"

#include <algorithm>

namespace nonagrid {

namespace {

// from moved as far toward the screen as lets length fit in [low, high];
// low where it cannot.
int fitted(int from, int length, int low, int high) { return std::max(low, std::min(from, high - length + 1)); }

} // namespace

QPoint placeBeside(const QRect& frame, const QSize& window, const QRect& screen, const std::optional<QPoint>& last,
                   int gap)
{
    const int besideY = fitted(frame.top(), window.height(), screen.top(), screen.bottom());
    const int right = frame.right() + 1 + gap;
    if (right + window.width() - 1 <= screen.right())
        return {right, besideY};
    const int left = frame.left() - gap - window.width();
    if (left >= screen.left())
        return {left, besideY};
    const int below = frame.bottom() + 1 + gap;
    if (below + window.height() - 1 <= screen.bottom())
        return {fitted(frame.left(), window.width(), screen.left(), screen.right()), below};
    if (last)
        return *last;
    const bool moreOnTheRight = screen.right() - frame.right() >= frame.left() - screen.left();
    const int edge = moreOnTheRight ? fitted(screen.right(), window.width(), screen.left(), screen.right()) : screen.left();
    return {edge, besideY};
}

} // namespace nonagrid
