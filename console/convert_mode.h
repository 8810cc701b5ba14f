#pragma once

// The terminal program's --convert: each puzzle read, written again in
// another format.

#include "command_line.h"
#include "progress_bar.h"

#include <atomic>
#include <ostream>

namespace nonagrid::console {

// Writes the puzzle options.puzzle names, or every puzzle of the text in
// order, to out in options.convert's format; in the formats of several
// lines a blank line stands between two puzzles. A puzzle that cannot be
// read is said on err, the others are still written, and the status is 1.
// The native format holds one puzzle: a text of several is refused for it,
// before anything is written (status 2).
// A set stop ends reading (status 130); an output that cannot be written
// ends it at once (status 1, stop set).
int runConvert(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress = nullptr);

} // namespace nonagrid::console
