#pragma once

// What the desktop program paints on: rectangles in view pixels, colours,
// and the surface a cell draws itself on.

#include <string>

namespace nonagrid {

// A rectangle in view pixels; right and bottom are the first pixels outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding both; an empty one contributes nothing.
Rect unite(const Rect& a, const Rect& b);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// What a cell needs to paint itself. The desktop program implements it over
// a QPainter; tests can implement it over a recording.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    // Outline in the current pen, interior in the current brush, covering
    // left..right-1 and top..bottom-1.
    virtual void rectangle(const Rect& rect) = 0;
    virtual void setTextColor(Rgb colour) = 0;
    // One line, centred both ways in rect and clipped to it.
    virtual void drawCentredText(const Rect& rect, const std::string& text) = 0;
};

} // namespace nonagrid
