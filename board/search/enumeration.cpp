/*
 * Walks through the ways to fill the listed cells of a board, showing the visitor partial boards
 * and solutions alike. countUp picks the order: the recursive orders share one template, fill,
 * while propagation drives a PropagateSearch step by step. Both number their calls in nCalls and
 * their solutions in solCount, and both stop when the visitor answers false, leaving the board as
 * last shown. A search started at depth 0 that runs to its end leaves the listed cells empty.
 */
#include "enumeration.h"

#include "propagate_search.h"

#include <algorithm>

namespace nonagrid {

namespace {

int allowedDigits(const ValueBoard& board, int index)
{
    int n = 0;
    for (int digit = 1; digit <= 9; ++digit)
        n += isValid(board, index / kSize, index % kSize, digit);
    return n;
}

} // namespace

// Gives -1 when no listed cell is empty, which fill rules out by returning first on a complete
// board.
int Enumeration::fewestCandidates(int count, const int* list, const ValueBoard& board)
{
    // The empty listed cell with the fewest digits allowed, the first among
    // equals.
    int best = -1;
    int fewest = kSize + 1;
    // A count of 0 cannot be beaten, so the scan ends there; fill then finds no digit and backs
    // out.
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

// Tries digit on the board itself and puts the old value back whatever the outcome.
bool Enumeration::laterCellsKeepADigit(int count, const int* list, ValueBoard& board, int depth, int index,
                                       int digit)
{
    const int row = index / kSize;
    const int column = index % kSize;
    const int kept = board[row][column];
    board[row][column] = digit;
    bool fit = true;
    for (int p = depth + 1; p < count && fit; ++p)
        fit = allowedDigits(board, list[p]) > 0;
    board[row][column] = kept;
    return fit;
}

// Keeps list order within both groups: with the 2nd and 4th of four cells filled, empties start at
// slot 2 and the result is 2nd, 4th, 1st, 3rd. The pointer leads into shown, so the next call
// overwrites it.
const int* Enumeration::filledFirst(int count, const int* list, const ValueBoard& board)
{
    int filled = 0;
    for (int p = 0; p < count; ++p)
        if (valueAt(board, list[p] / kSize, list[p] % kSize) != 0)
            ++filled;
    int nextFilled = 0;
    int nextEmpty = filled;
    for (int p = 0; p < count; ++p)
        shown[valueAt(board, list[p] / kSize, list[p] % kSize) != 0 ? nextFilled++ : nextEmpty++] = list[p];
    return shown.data();
}

bool Enumeration::countUp(int count, const int* list, ValueBoard& board, int depth)
{
    switch (order) {
    case SearchOrder::ForwardCheck:
        return fill<SearchOrder::ForwardCheck>(count, list, board, depth);
    case SearchOrder::FewestCandidates:
        return fill<SearchOrder::FewestCandidates>(count, list, board, depth);
    case SearchOrder::Propagate:
        return propagate(count, list, board);
    case SearchOrder::Row:
        break;
    }
    return fill<SearchOrder::Row>(count, list, board, depth);
}

// Propagation goes back over several cells at once, so its calls are the
// placements of its own search rather than a recursion's.
bool Enumeration::propagate(int count, const int* list, ValueBoard& board)
{
    EmptyList empty;
    empty.count = count;
    std::copy(list, list + count, empty.entries.begin());
    PropagateSearch search(valuesOf(board), empty);
    auto show = [&] {
        for (int p = 0; p < count; ++p)
            board[list[p] / kSize][list[p] % kSize] = search.value(list[p]);
        const bool complete = search.filledCount() == count;
        if (complete)
            ++solCount;
        std::array<bool, kCells> forced{};
        for (int p = 0; p < count; ++p)
            forced[list[p]] = search.forcedAt(list[p]);
        // Told before visit, so the visitor has the forced cells of the board it is about to get.
        visitor.forcedCells(forced);
        return visitor.visit(nCalls++, board, count, filledFirst(count, list, board), complete ? solCount : 0);
    };
    if (!show())
        return false;
    for (;;) {
        const StepChange change = search.stepShowingChange();
        if (search.exhausted())
            break;
        // A step that leaves its cell empty is not shown; the next show copies all listed values,
        // so the board catches up.
        if (change.after != 0 && !show())
            return false;
    }
    for (int p = 0; p < count; ++p)
        board[list[p] / kSize][list[p] % kSize] = 0;
    return true;
}

// One call in the order Order, the order's tests left out of the others.
template <SearchOrder Order>
bool Enumeration::fill(int count, const int* list, ValueBoard& board, int depth)
{
    // Depth counts the listed cells already filled, so an empty list is complete at the first
    // call.
    const bool complete = depth > count - 1;
    if (complete)
        ++solCount;
    const int* listed = Order == SearchOrder::FewestCandidates ? filledFirst(count, list, board) : list;
    if (!visitor.visit(nCalls++, board, count, listed, complete ? solCount : 0))
        return false;
    // True asks for more: the callers go on to their next digits and so reach further solutions.
    if (complete)
        return true;

    const int index = Order == SearchOrder::FewestCandidates ? fewestCandidates(count, list, board) : list[depth];
    const int row = index / kSize;
    const int column = index % kSize;
    // isValid compares the cell itself too, so a digit left here would be refused. Inside the loop
    // only a smaller digit can stand here, which does not clash.
    board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (isValid(board, row, column, digit) &&
            (Order != SearchOrder::ForwardCheck || laterCellsKeepADigit(count, list, board, depth, index, digit))) {
            board[row][column] = digit;
            if (!fill<Order>(count, list, board, depth + 1))
                return false;
        }
    }
    // A digit left behind would refuse others in its units and hide this cell from
    // fewestCandidates.
    board[row][column] = 0;
    return true;
}

} // namespace nonagrid
