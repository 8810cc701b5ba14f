/*
 * Paints a cell, rectangle first so that its digit stays visible; the given colour wins over the
 * forced one.
 */
#include "desktop_board.h"

namespace nonagrid {

std::string Cell::text() const
{
    return value <= 0 ? std::string(" ") : std::to_string(value);
}

void Cell::draw(DrawSurface& surface) const
{
    surface.rectangle(rect);
    surface.setTextColor(given ? kGivenColour : forced ? kForcedColour : kPlacedColour);
    surface.drawCentredText(rect, text());
}

} // namespace nonagrid
