/*
 * Joins rectangles edge by edge, after the empty test, since even an empty one's corners would
 * stretch the result.
 */
#include "draw_surface.h"

#include <algorithm>

namespace nonagrid {

Rect unite(const Rect& a, const Rect& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top),
                std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace nonagrid
