/*
 * Fills the listed cells depth first, showing the visitor each state before going deeper. countUp
 * takes its cell from cellToFill, tries the digits that fits accepts and calls itself for each;
 * the board is changed in place, and nCalls and solCount run on through the whole recursion. A
 * visitor that returns false ends the search at every depth.
 */
#include "enumeration.h"

namespace nonagrid {

bool Enumeration::countUp(int count, const int* list, ValueBoard& board, int depth)
{
    // With an empty list this holds at depth 0: the board as given counts as one solution.
    const bool complete = depth > count - 1;
    if (complete)
        ++solCount;
    const int* listed = order == SearchOrder::FewestCandidates ? filledFirst(count, list, board) : list;
    if (!visitor.visit(nCalls++, board, count, listed, complete ? solCount : 0))
        return false;
    if (complete)
        return true;

    const int index = cellToFill(count, list, board, depth);
    const int row = index / kSize;
    const int column = index % kSize;
    board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (fits(count, list, board, depth, index, digit)) {
            board[row][column] = digit;
            // A stop returns at once, leaving the digits placed so far on the board.
            if (!countUp(count, list, board, depth + 1))
                return false;
        }
    }
    // Left filled, the cell would be passed over by cellToFill when a shallower call tries its
    // next digit.
    board[row][column] = 0;
    return true;
}

namespace {

int allowedDigits(const ValueBoard& board, int index)
{
    int n = 0;
    for (int digit = 1; digit <= 9; ++digit)
        n += isValid(board, index / kSize, index % kSize, digit);
    return n;
}

} // namespace

int Enumeration::cellToFill(int count, const int* list, const ValueBoard& board, int depth) const
{
    if (order != SearchOrder::FewestCandidates)
        return list[depth];
    // The empty listed cell with the fewest digits allowed, the first among
    // equals.
    int best = -1;
    int fewest = kSize + 1;
    // Stops at a cell with no digit allowed: none can have fewer, and countUp then backs out of
    // it.
    for (int p = 0; p < count && fewest > 0; ++p) {
        const int index = list[p];
        if (valueAt(board, index / kSize, index % kSize) != 0)
            continue;
        const int n = allowedDigits(board, index);
        if (n < fewest) {
            best = index;
            fewest = n;
        }
    }
    return best;
}

bool Enumeration::fits(int count, const int* list, ValueBoard& board, int depth, int index, int digit) const
{
    const int row = index / kSize;
    const int column = index % kSize;
    if (!isValid(board, row, column, digit))
        return false;
    if (order != SearchOrder::ForwardCheck)
        return true;
    // With the digit placed, every later listed cell keeps a digit.
    const int kept = board[row][column];
    board[row][column] = digit;
    bool fit = true;
    // Starting at depth + 1 relies on cells being filled in list order.
    for (int p = depth + 1; p < count && fit; ++p)
        fit = allowedDigits(board, list[p]) > 0;
    board[row][column] = kept;
    return fit;
}

const int* Enumeration::filledFirst(int count, const int* list, const ValueBoard& board)
{
    int filled = 0;
    for (int p = 0; p < count; ++p)
        if (valueAt(board, list[p] / kSize, list[p] % kSize) != 0)
            ++filled;
    // With cells 9 and 20 filled, the list 5, 9, 12, 20 becomes 9, 20, 5, 12.
    int nextFilled = 0;
    int nextEmpty = filled;
    for (int p = 0; p < count; ++p)
        shown[valueAt(board, list[p] / kSize, list[p] % kSize) != 0 ? nextFilled++ : nextEmpty++] = list[p];
    return shown.data();
}

} // namespace nonagrid
