#pragma once

// The words used by the puzzle code:
//
//                column
//            0 1 2   3 4 5   6 7 8
//   row 0   +-------+-------+-------+
//       1   |  box  |       |       |    a cell is (row, column), each 0..8,
//       2   |       |       |       |    or its index = row * 9 + column (0..80),
//           +-------+-------+-------+    counted row by row from the top left
//       3   |       |       |       |
//      ...  |       | (4,4) |       |    the box of (row, column) starts at
//           +-------+-------+-------+    row (row / 3) * 3, column (column / 3) * 3
//       8   |       |       |    80 |
//           +-------+-------+-------+
//
// A value of 0 is an empty cell, 1..9 a digit. Puzzle files are stored
// unchecked, so any other int may stand in a cell too; such a cell counts as
// filled and never refuses a digit 1..9.

#include <array>
#include <string>

namespace nonagrid {

inline constexpr int kSize = 9;
inline constexpr int kCells = kSize * kSize;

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

// The terminal program's board: bare values, board[row][column].
using ValueBoard = std::array<std::array<int, kSize>, kSize>;

// Bare values, row-major: index row * 9 + column.
using CellValues = std::array<int, kCells>;

inline int valueAt(const Board& board, int row, int column) { return board.at(row, column).getValue(); }
inline int valueAt(const ValueBoard& board, int row, int column) { return board[row][column]; }
inline int valueAt(const CellValues& board, int row, int column) { return board[row * kSize + column]; }

// Grid is any of the board types: anything valueAt(grid, row, column) reads.

// Any board's values, row-major.
template <typename Grid>
CellValues valuesOf(const Grid& board)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = valueAt(board, i / kSize, i % kSize);
    return values;
}

// The 81 values as one digit each, row by row, as a line of a puzzle
// collection writes them (values are expected to be 0..9).
template <typename Grid>
std::string digitLine(const Grid& board)
{
    std::string line(kCells, '0');
    for (int index = 0; index < kCells; ++index)
        line[index] = static_cast<char>('0' + valueAt(board, index / kSize, index % kSize));
    return line;
}
//
// The placement rule: 1 when digit may stand at (row, column), else 0.
// Column first, then row, then box; the cell itself is compared too, so a
// digit that already stands there is refused. Row and column must be 0..8.
template <typename Grid>
int isValid(const Grid& board, int row, int column, int digit)
{
    for (int r = 0; r < kSize; ++r)
        if (valueAt(board, r, column) == digit)
            return 0;
    for (int c = 0; c < kSize; ++c)
        if (valueAt(board, row, c) == digit)
            return 0;
    const int top = (row / 3) * 3;
    const int left = (column / 3) * 3;
    for (int r = top; r < top + 3; ++r)
        for (int c = left; c < left + 3; ++c)
            if (valueAt(board, r, c) == digit)
                return 0;
    return 1;
}

// The cells that were empty right after a load, in row-major order. Built
// once per load; a search changes cell values, never this list. Entries at
// count and above are not part of the list.
struct EmptyList {
    int count = 0;
    std::array<int, kCells> entries{};

    template <typename Grid>
    void rebuild(const Grid& board)
    {
        count = 0;
        for (int index = 0; index < kCells; ++index)
            if (valueAt(board, index / kSize, index % kSize) == 0)
                entries[count++] = index;
    }
};

} // namespace nonagrid
