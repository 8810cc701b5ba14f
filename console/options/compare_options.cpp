/*
 * Adds the --compare flag, stored straight into the options, with a help text that takes the order
 * names from orderNamesJoined instead of repeating them.
 */
#include "mode_options.h"

namespace nonagrid::console {

void addCompareOptions(CommandLine& line)
{
    line.compare = line.app.add_flag("--compare", line.options.compare,
                                     "no board, no keys: search to the end in each order, " +
                                         orderNamesJoined("and") +
                                         ", and print each one's solutions, steps and first solution's step");
}

} // namespace nonagrid::console
