#include "search_stepper.h"

namespace nonagrid {

SearchStepper::SearchStepper(Board& b, const EmptyList& l, StepperHost& h) : board(b), list(l), host(h) {}

void SearchStepper::reset()
{
    solutionCount = 0;
    stepCount = 0;
    position = 0;
}

int SearchStepper::advance()
{
    const int index = list.entries[position];
    const int row = index / kSize;
    const int column = index % kSize;
    Cell& cell = board.at(row, column);
    int v = cell.getValue();
    ++stepCount;
    while (++v < 10) {
        if (isValid(board, row, column, v)) {
            cell.setValue(v);
            return +1;
        }
    }
    cell.setValue(0);
    return -1;
}

void SearchStepper::step()
{
    if (list.count == 0) {
        // Nothing loaded, or nothing left to fill: exhausted at once. A
        // board whose every cell holds a digit is its own one solution,
        // found without a step; an empty board (nothing loaded) has none.
        bool complete = true;
        for (int i = 0; i < kCells; ++i)
            complete = complete && board[i].getValue() != 0;
        reset();
        position = -1;
        host.stopStepTimer();
        if (complete) {
            solutionCount = 1;
            host.invalidateArea(kCounterArea);
        }
        return;
    }
    if (position < 0)
        reset();

    const int saved = position;
    position += advance();

    if (position == list.count) {
        ++solutionCount;
        position = list.count - 1;
    } else if (position < 0) {
        host.stopStepTimer();
    }

    host.invalidateArea(unite(board[list.entries[saved]].getRect(), kCounterArea));
}

} // namespace nonagrid
