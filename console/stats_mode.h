#pragma once

// The terminal program's --stats: for each puzzle and order, the figures
// and the statistics of the whole search (search_statistics.h), as CSV
// with a header or as JSON Lines.

#include "command_line.h"
#include "progress_bar.h"
#include "statistics_rows.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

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
