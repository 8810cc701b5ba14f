#pragma once

// The terminal program's --generate: new puzzles with one solution each,
// their search of a chosen length, as 81-character lines.

#include "command_line.h"
#include "progress_bar.h"

#include <atomic>
#include <ostream>
#include <string>

namespace nonagrid::console {

// "..2000", "100000..", "5000..6000"; ".." for any length.
std::string rangeText(const StepRange& range);

// Writes options.generate puzzles of options.seed, their search measured in
// options.order, (a fresh seed, said on
// err as "seed: S", when none) to out, one line each. A set stop ends the
// run: the status is then 130, the puzzles made so far written. When no
// puzzle of the range turns up within the budget, err says so and the
// status is 1; so it is when out cannot be written (stop is then set).
int runGenerate(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
                ProgressDisplay* progress = nullptr);

} // namespace nonagrid::console
