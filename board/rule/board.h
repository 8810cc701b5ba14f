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
#include <cstdint>
#include <optional>
#include <string>

namespace nonagrid {

inline constexpr int kSize = 9;
inline constexpr int kCells = kSize * kSize;

// The terminal program's board: bare values, board[row][column].
using ValueBoard = std::array<std::array<int, kSize>, kSize>;

// Bare values, row-major: index row * 9 + column.
using CellValues = std::array<int, kCells>;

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

// The box of (row, column), 0..8, counted row by row from the top left.
inline constexpr int boxOf(int row, int column) { return row / 3 * 3 + column / 3; }

// The three units of a cell, in the order the placement rule looks at them.
enum class Unit { Column, Row, Box };

// Where a digit already stands in one of the units of a cell.
struct UnitClash {
    Unit unit;
    int row;
    int column;
};

// The rule's walk: the first cell of (row, column)'s column, then its row,
// then its box, that holds digit and that considered(r, c) lets count; the
// cell itself is among them. Nothing when no such cell holds it.
template <typename Grid, typename Considered>
std::optional<UnitClash> findUnitClash(const Grid& board, int row, int column, int digit, Considered considered)
{
    for (int r = 0; r < kSize; ++r)
        if (valueAt(board, r, column) == digit && considered(r, column))
            return UnitClash{Unit::Column, r, column};
    for (int c = 0; c < kSize; ++c)
        if (valueAt(board, row, c) == digit && considered(row, c))
            return UnitClash{Unit::Row, row, c};
    const int top = row / 3 * 3;
    const int left = column / 3 * 3;
    for (int r = top; r < top + 3; ++r)
        for (int c = left; c < left + 3; ++c)
            if (valueAt(board, r, c) == digit && considered(r, c))
                return UnitClash{Unit::Box, r, c};
    return std::nullopt;
}

template <typename Grid>
std::optional<UnitClash> findUnitClash(const Grid& board, int row, int column, int digit)
{
    return findUnitClash(board, row, column, digit, [](int, int) { return true; });
}

// The placement rule: 1 when digit may stand at (row, column), else 0.
// Column first, then row, then box; the cell itself is compared too, so a
// digit that already stands there is refused. Row and column must be 0..8.
template <typename Grid>
int isValid(const Grid& board, int row, int column, int digit)
{
    return findUnitClash(board, row, column, digit) ? 0 : 1;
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
