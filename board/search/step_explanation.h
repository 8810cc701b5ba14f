#pragma once

// Why a step of the search did what it did, told from the board as it stood
// before the step: the digits the cell skipped on the way, each with the
// unit that refused it under the placement rule (column, then row, then box,
// the rule's own order) and the cell where that digit already stands; or,
// when no digit was left, the cell the search went back to. Worked out only
// when asked for, so neither stepping nor counting pays for it.

#include "board.h"
#include "ordered_search.h"
#include "propagate_search.h"
#include "search_engine.h"

#include <optional>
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
    // A digit the propagating order placed because it was forced: why.
    std::optional<Forcing> forcing;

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
    return explainStep(valuesOf(board), cell, before, after, backTo);
}

// The forced digit at cell, the board as it stood before it: the only digit
// its cell allows, or else the only cell of a unit that allows it, the first
// such unit in the order propagation looks at them (rows, columns, boxes).
// No forcing when the digit is neither.
StepExplanation explainForcedStep(const CellValues& board, int cell, int digit);

template <typename Grid>
StepExplanation explainForcedStep(const Grid& board, int cell, int digit)
{
    return explainForcedStep(valuesOf(board), cell, digit);
}

// The step the row order's search takes next from position in list (-1:
// exhausted, when it starts again at the first cell), without taking it;
// an empty list has no step (cell -1). For SearchStepper's board, list and
// position as for the engine's.
StepExplanation explainNextStep(const CellValues& board, const EmptyList& list, int position);

template <typename Grid>
StepExplanation explainNextStep(const Grid& board, const EmptyList& list, int position)
{
    return explainNextStep(valuesOf(board), list, position);
}

inline StepExplanation explainNextStep(const SearchEngine& engine)
{
    return explainNextStep(engine.values(), engine.list(), engine.position());
}

// The last step search took, in any order, worked out on a copy taken a
// step back: a forced digit with why it was forced, any other step as
// explainStep has it, a withdrawal with the cell the search goes on at.
// Nothing before the first step; an empty list has no step (cell -1).
std::optional<StepExplanation> explainLastStep(const OrderedSearch& search);

// In English, rows and columns counted from 1:
//   "row 3, column 7: 5 placed; 1 and 4 stand in row 3, 2 in the box, 3 in column 7"
//   "row 3, column 7: 8 and 9 stand in row 3; no digit left, back to row 3, column 5"
// and for a forced digit
//   "(4,7) 5: the only digit row 4, column 7 allows"
//   "(4,7) 5: the only cell of box 6 that allows 5"
std::string describeStep(const StepExplanation& step);

} // namespace nonagrid
