#pragma once

// The desktop program's board: cells that know their value, whether they
// are given and where they stand in the view, and paint themselves.

#include "board.h"
#include "draw_surface.h"

#include <array>
#include <string>

namespace nonagrid {

inline constexpr Rgb kGivenColour{240, 160, 90};
inline constexpr Rgb kPlacedColour{0, 0, 255};
// A digit that propagation placed because it was forced: bluish green, far
// from the blue and the orange for every kind of colour vision.
inline constexpr Rgb kForcedColour{0, 158, 115};

class Cell {
public:
    int getValue() const { return value; }
    // A new value, forced or chosen; 0 empties the cell.
    void setValue(int v, bool forcedDigit = false)
    {
        value = v;
        forced = forcedDigit && v > 0;
    }
    // The digit was forced rather than chosen by the search.
    bool isForced() const { return forced; }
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
    bool forced = false;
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
