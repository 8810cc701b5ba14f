#pragma once

// The terminal program's --compare: a puzzle's search to the end in each
// order, side by side.

#include "command_line.h"
#include "order_count.h"
#include "progress_bar.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

// "row: 1 solution, 138414452 steps, first solution at step 138350568",
// "mrv: 0 solutions, 9 steps"; a search past the cap is said to be so, an
// interrupted one to be partial.
std::string compareLine(SearchOrder order, const OrderFigures& figures, long long stepCap = kOrderStepCap);

// For the puzzle options.puzzle names, or every puzzle of the text, one
// line per order in the order row, fc, mrv; in a collection each after the
// puzzle's number ("3: fc: ..."), and a puzzle that cannot be searched gets
// a line saying why (status 1). A set stop ends the work: the order under
// way is printed as partial, and the status is 130. An output that cannot
// be written ends it at once (status 1, stop set). An order is given up as
// too long at stepCap steps (kOrderStepCap without it).
int runCompare(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress, long long stepCap);
int runCompare(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress = nullptr);

} // namespace nonagrid::console
