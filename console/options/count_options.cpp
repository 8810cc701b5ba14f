/*
 * Adds the options of --count and the rule for --jobs, which other modes share. Rules that depend
 * on --count alone are left to the parser; the one for --jobs is checked after the parse by
 * finishCountOptions.
 */
#include "mode_options.h"

#include <limits>

namespace nonagrid::console {

void addCountOptions(CommandLine& line)
{
    ConsoleOptions& options = line.options;
    line.count = line.app.add_flag("-c,--count", options.count,
                                   "no board, no keys: print the solutions and steps the search takes");
    line.app.add_flag("-s,--solutions", options.solutions, "with --count: each solution first, as an 81-character line")
        ->needs(line.count);
    line.app.add_option("-l,--limit", options.limit, "with --count: stop at the N-th solution")
        ->type_name("N")
        ->check(wholeNumber(1LL, std::numeric_limits<long long>::max()))
        ->needs(line.count);
    // No needs() here, because any one of three modes will do; the pointer is kept for
    // finishCountOptions.
    line.jobs = line.app
                    .add_option("-j,--jobs", options.jobs,
                                "with --count: threads to count on (default: every core); also with --compare")
                    ->type_name("N")
                    ->check(wholeNumber(1, 4096));
}

std::string finishCountOptions(CommandLine& line)
{
    // count() tells how often --jobs was typed, not its value, so a default is never refused.
    if (line.jobs->count() > 0 && !line.options.count && !line.options.compare && !line.options.stats)
        return "--jobs requires --count, --compare or --stats";
    return {};
}

} // namespace nonagrid::console
