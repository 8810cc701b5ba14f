#pragma once

// Why a step of the search did what it did, told from the board as it stood
// before the step: the digits the cell skipped on the way, each with the
// unit that refused it under the placement rule (column, then row, then box,
// the rule's own order) and the cell where that digit already stands; or,
// when no digit was left, the cell the search went back to. Worked out only
// when asked for, so neither stepping nor counting pays for it.

#include "board.h"
#include "search_engine.h"

#include <string>
#include <vector>

namespace nonagrid {

enum class RefusingUnit {
    Column,
    Row,
    Box,
    // The rule allowed the digit, yet it was skipped: with it in place,
    // another empty cell would have had no digit left (a search that looks
    // ahead). The twin is that cell.
    LeavesNoDigit,
};

struct Refusal {
    int digit = 0;
    RefusingUnit unit = RefusingUnit::Column;
    int twin = -1; // index of the cell where the digit stands (or that it empties)
    bool operator==(const Refusal&) const = default;
};

struct StepExplanation {
    int cell = -1;       // index of the cell the step worked on
    int before = 0;      // its value before the step
    int after = 0;       // after it: the digit placed, 0 when withdrawn
    std::vector<Refusal> refused; // the digits between, ascending
    int backTo = -1;     // withdrawn: the cell the search goes back to, -1 when none (the end)

    bool withdrawn() const { return after == 0; }
    bool operator==(const StepExplanation&) const = default;
};

// The step at cell from before to after (0: withdrawn), the board as it
// stood before it. The digits tried are before + 1 up to after - 1, or up
// to 9 when withdrawn; backTo is the caller's (its order decides it).
StepExplanation explainStep(const CellValues& board, int cell, int before, int after, int backTo = -1);

template <typename Grid>
StepExplanation explainStep(const Grid& board, int cell, int before, int after, int backTo = -1)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = valueAt(board, i / kSize, i % kSize);
    return explainStep(values, cell, before, after, backTo);
}

// The step the engine will take next, in the row order, without taking it.
// An exhausted engine starts again, as its next step does; an empty list
// has no step (cell -1).
StepExplanation explainNextStep(const SearchEngine& engine);

// In English, rows and columns counted from 1:
//   "row 3, column 7: 5 placed; 1 and 4 stand in row 3, 2 in the box, 3 in column 7"
//   "row 3, column 7: 8 and 9 stand in row 3; no digit left, back to row 3, column 5"
std::string describeStep(const StepExplanation& step);

} // namespace nonagrid
