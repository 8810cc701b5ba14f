#pragma once

// The terminal program's --stats: for each puzzle and order, the figures
// and the statistics of the whole search (search_statistics.h), as CSV
// with a header or as JSON Lines.

#include "command_line.h"
#include "progress_bar.h"
#include "search_statistics.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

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

// Every puzzle of the input (or the one --puzzle names) in options.order,
// or in every order with --compare, a row each, in the order of the
// puzzles; up to options.jobs searches run at once. A puzzle that cannot be
// searched is said on err (status 1). A set stop ends the work: the rows
// under way are written marked as partial, and the status is 130. An
// output that cannot be written ends it at once (status 1).
int runStats(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress, long long stepCap);
int runStats(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress = nullptr);

} // namespace nonagrid::console
