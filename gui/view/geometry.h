#pragma once

// The desktop program's layout arithmetic: plain ints, every division
// truncating toward zero, nothing clamped.

#include "board.h"
#include "desktop_board.h"

#include <array>

namespace nonagrid {

// a * b / c, rounded to the nearest integer (halves away from zero).
int mulDiv(int a, int b, int c);

// Where the 81 cells stand in a client area of width x height. Cells are
// squares of side d, one pixel apart; their size follows the height alone.
struct BoardLayout {
    int d = 0;
    int x0 = 0;
    int y0 = 0;

    Rect cell(int row, int column) const
    {
        return Rect{x0 + column * d, y0 + row * d, x0 + (column + 1) * d - 1, y0 + (row + 1) * d - 1};
    }
};

inline BoardLayout boardLayout(int width, int height)
{
    BoardLayout layout;
    layout.d = (height - 70) / 9;
    layout.x0 = (width - 9 * layout.d) / 2;
    layout.y0 = (height - 9 * layout.d - 50) / 2 + 50;
    return layout;
}

// The band along the top where the puzzle's name is centred.
inline Rect titleRect(int width) { return Rect{width / 2, 0, width, 60}; }

// The main frame's outer rectangle on a screen of the given size.
struct FrameGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FrameGeometry&) const = default;
};

inline FrameGeometry frameGeometry(int screenWidth, int screenHeight)
{
    const int a = (screenHeight * 2) / 3;
    return FrameGeometry{(screenWidth - a) / 2, ((a + 100) / 3) / 2, a, a + 100};
}

} // namespace nonagrid
