/*
 * Edits a board through one cursor cell and two stacks of changes. A new change goes on done and
 * empties undone; undo and redo pass it between the stacks, write its old or new value back and
 * take the cursor to its cell.
 */
#include "puzzle_edit.h"

#include <algorithm>

namespace nonagrid {

PuzzleEdit::PuzzleEdit(const CellValues& givens) : values(givens) {}

void PuzzleEdit::setCursor(int cell)
{
    if (cell >= 0 && cell < kCells)
        at = cell;
}

void PuzzleEdit::moveCursor(int rows, int columns)
{
    // Row and column are clamped apart, so that a move right from cell 17 (row 1, column 8) stays
    // at 17 and doesn't run on to 18.
    const int row = std::clamp(at / kSize + rows, 0, kSize - 1);
    const int column = std::clamp(at % kSize + columns, 0, kSize - 1);
    at = row * kSize + column;
}

bool PuzzleEdit::set(int value)
{
    if (values[at] == value)
        return false;
    done.push_back({at, values[at], value});
    undone.clear();
    values[at] = value;
    return true;
}

bool PuzzleEdit::undo()
{
    if (done.empty())
        return false;
    // A copy, since pop_back destroys the element.
    const Change change = done.back();
    done.pop_back();
    values[change.cell] = change.before;
    at = change.cell;
    undone.push_back(change);
    return true;
}

bool PuzzleEdit::redo()
{
    if (undone.empty())
        return false;
    const Change change = undone.back();
    undone.pop_back();
    values[change.cell] = change.after;
    at = change.cell;
    done.push_back(change);
    return true;
}

std::bitset<kCells> PuzzleEdit::clashing() const
{
    std::bitset<kCells> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = values[cell];
        if (digit < 1 || digit > 9)
            continue;
        const int row = cell / kSize, column = cell % kSize;
        const auto other = [cell](int r, int c) { return r * kSize + c != cell; };
        if (findUnitClash(values, row, column, digit, other))
            cells.set(cell);
    }
    return cells;
}

} // namespace nonagrid
