#pragma once

// The terminal program's --count: the figures of the search, without board
// or keys, for one puzzle or every puzzle of a collection.

#include "command_line.h"
#include "progress_bar.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

// Counts the puzzle or puzzles of options.file (data4_6.txt when empty,
// standard input for "-"). Results go to out, problems (a file that cannot
// be opened, an invalid puzzle) to err. A set stop ends reading and
// counting: what was counted so far is printed, marked as partial, and the
// status is 130. When out cannot be written, the count stops at once and
// the status is 1, with nothing more said (the caller knows why the write
// failed); stop is then set. Otherwise the status is 0, or 1 when a file
// cannot be opened or a puzzle cannot be counted.
int runCount(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress = nullptr);

} // namespace nonagrid::console
