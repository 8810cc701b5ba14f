#pragma once

#include "desktop_board.h"

namespace nonagrid {

// What a step needs from the view that owns the search.
class StepperHost {
public:
    virtual ~StepperHost() = default;
    // Stops the step timer, whether or not one runs.
    virtual void stopStepTimer() = 0;
    // Asks for the area to be repainted.
    virtual void invalidateArea(const Rect& area) = 0;
};

// The backtracking search in resumable form: one placement or withdrawal per
// step, over the cells of the list in order and the digits in ascending
// order, going on after each solution until every possibility is tried.
class SearchStepper {
public:
    // The corner of the view where the counters are painted.
    static constexpr Rect kCounterArea{0, 0, 300, 120};

    SearchStepper(Board& board, const EmptyList& list, StepperHost& host);

    int position = 0;            // list index being worked on; -1 once exhausted
    long long stepCount = 0;     // advance calls since the last reset; 64-bit, since a
                                 // jump (search_engine.h) can take a search past any int
    long long solutionCount = 0; // complete boards since the last reset

    void reset();
    // The listed cell the next step works on (the first one again once the
    // search is exhausted), or -1 when the list is empty.
    int currentCell() const { return list.count == 0 ? -1 : list.entries[position < 0 ? 0 : position]; }
    // One visible step. On an empty list no cell is read or changed and the
    // search ends at once, exhausted.
    void step();
    // +1 when a digit was placed in the current cell, -1 when none was left
    // and the cell was emptied. Needs 0 <= position < list.count.
    int advance();

private:
    Board& board;
    const EmptyList& list;
    StepperHost& host;
};

} // namespace nonagrid
