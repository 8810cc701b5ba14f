#pragma once

// Painting the desktop program's cells: view rectangles, colours, the
// surface a cell paints on, and the board of cells that know where they
// stand in the view.

#include "board.h"

#include <array>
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

inline constexpr Rgb kGivenColour{240, 160, 90};
inline constexpr Rgb kPlacedColour{0, 0, 255};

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

class Cell {
public:
    int getValue() const { return value; }
    void setValue(int v) { value = v; }
    bool isGiven() const { return given; }
    void setGiven(bool g) { given = g; }
    Rect getRect() const { return rect; }
    void setRect(Rect r) { rect = r; }

    // " " for 0 and below, otherwise the value in decimal.
    std::string text() const;
    void draw(DrawSurface& surface) const;

private:
    int value = 0;
    bool given = false;
    Rect rect;
};

// The desktop program's board: 81 cells, row-major.
class Board {
public:
    Cell& at(int row, int column) { return cells[row * kSize + column]; }
    const Cell& at(int row, int column) const { return cells[row * kSize + column]; }
    Cell& operator[](int index) { return cells[index]; }
    const Cell& operator[](int index) const { return cells[index]; }

private:
    std::array<Cell, kCells> cells{};
};

inline int valueAt(const Board& board, int row, int column) { return board.at(row, column).getValue(); }

} // namespace nonagrid
