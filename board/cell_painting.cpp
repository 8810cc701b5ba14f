/*
 * Joins view rectangles and paints a cell from its own value, given flag and rectangle.
 */
#include "cell_painting.h"

#include <algorithm>

namespace nonagrid {

Rect unite(const Rect& a, const Rect& b)
{
    // An all-zero Rect would otherwise stretch the result to the view's origin.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top),
                std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

std::string Cell::text() const
{
    return value <= 0 ? std::string(" ") : std::to_string(value);
}

void Cell::draw(DrawSurface& surface) const
{
    // Comes first, since its filled interior would cover the text.
    surface.rectangle(rect);
    surface.setTextColor(given ? kGivenColour : kPlacedColour);
    surface.drawCentredText(rect, text());
}

} // namespace nonagrid
