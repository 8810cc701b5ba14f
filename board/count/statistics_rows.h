#pragma once

// The statistics of a search as rows of data, the same in both programs:
// CSV with a header, or JSON Lines.

#include "search_statistics.h"

#include <string>

namespace nonagrid {

// The CSV header, and one puzzle's row in one order. A search cut short is
// marked in its order field: "row (partial)" when interrupted, "row (not
// ended)" past the cap; first_solution is empty when there is none.
inline constexpr const char* kStatsHeader =
    "puzzle,order,solutions,steps,first_solution,placements,backs,forced,dead_ends,deepest";
std::string statsCsvRow(int puzzle, SearchOrder order, const OrderStatistics& figures);
// The same figures as one JSON object on one line, with placements_by_depth
// (depths 1 to the deepest) and, for a search cut short, "partial" or
// "not_ended" set to true.
std::string statsJsonRow(int puzzle, SearchOrder order, const OrderStatistics& figures);

} // namespace nonagrid
