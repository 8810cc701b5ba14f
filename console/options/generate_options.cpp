/*
 * Adds --generate with its two companions, --steps and --seed, which the parser refuses without
 * it. The count and the seed go straight into the options; the range stays a text until
 * finishGenerateOptions reads it.
 */
#include "mode_options.h"

#include <cstdint>
#include <limits>

namespace nonagrid::console {

void addGenerateOptions(CommandLine& line)
{
    ConsoleOptions& options = line.options;
    line.generate =
        line.app
            .add_option("--generate", options.generate,
                        "no board, no keys: write N new puzzles with one solution each, as 81-character lines")
            ->type_name("N")
            ->check(wholeNumber(1LL, std::numeric_limits<long long>::max()));
    // The check only tests whether the text reads as a range and drops the result, so the text is
    // parsed again afterwards.
    line.app
        .add_option("--steps", line.steps,
                    "with --generate: the search to the end takes MIN to MAX steps (either end may be left out: "
                    "..2000, 100000..)")
        ->type_name("MIN..MAX")
        ->check(readAs([](const std::string& text) { return parseStepRange(text).has_value(); },
                       "is not a range of steps MIN..MAX, MIN <= MAX, either end left out or a whole number",
                       "range"))
        ->needs(line.generate);
    line.app
        .add_option("--seed", options.seed,
                    "with --generate: the same puzzles on every run and machine (default: a new seed, printed on "
                    "standard error)")
        ->type_name("S")
        ->check(wholeNumber(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()))
        ->needs(line.generate);
}

void finishGenerateOptions(CommandLine& line)
{
    // The dereference relies on the check made in the parse, so this must run only after a parse
    // that succeeded. An empty text leaves the range as it was.
    if (!line.steps.empty())
        line.options.steps = *parseStepRange(line.steps);
}

} // namespace nonagrid::console
