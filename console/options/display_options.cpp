/*
 * Adds the two flags for the board display: --explain goes straight into the options, while
 * --no-color is only noted in the CommandLine, to be settled after the parse.
 */
#include "mode_options.h"

namespace nonagrid::console {

void addColourOption(CommandLine& line)
{
    line.app.add_flag("--no-color", line.noColour, "mark the search's digits in bold reverse video instead of green");
}

void addExplainOption(CommandLine& line)
{
    line.explain = line.app.add_flag("--explain", line.options.explain,
                                     "under the board, why the step did what it did: the digit placed and each "
                                     "digit skipped with the unit that refused it");
}

} // namespace nonagrid::console
