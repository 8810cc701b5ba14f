#pragma once

// A quick solver for questions about a puzzle as a whole (how many
// solutions, up to a few; a random complete grid), not the visible search:
// the rule as bit masks, always filling the empty cell with the fewest
// digits left (the first such cell in row-major order among equals).

#include "board.h"
#include "random_source.h"

namespace nonagrid {

// The number of solutions of the board, counting no further than limit.
// Givens that break the rule among themselves leave no solution. Values
// outside 1..9 other than 0 count as filled cells that constrain nothing.
int countSolutions(const CellValues& values, int limit);

// A complete valid grid, uniform over the solver's random choices: every
// cell's digits are tried in an order shuffled by random.
CellValues randomCompleteGrid(RandomSource& random);

} // namespace nonagrid
