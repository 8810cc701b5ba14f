/*
 * Handles --stats outside the parser: takeStatsArguments removes it from the arguments before the
 * parse and sets the format, and the flag added here only puts it in the help. Once the other
 * options are known, finishStatsOptions refuses those that do not go with it.
 */
#include "mode_options.h"

#include <utility>

namespace nonagrid::console {

void addStatsOption(CommandLine& line)
{
    // Taken out of the arguments before the parse (takeStatsArguments); here
    // for the help.
    line.app.add_flag("--stats", line.statsForHelp,
                      "no board, no keys: for each puzzle, in the order of -o or in every order with --compare, "
                      "the search's figures and statistics as CSV with a header; --stats=json for JSON Lines");
}

std::string takeStatsArguments(std::vector<std::string>& arguments, ConsoleOptions& options)
{
    // The format only after '=', so that a FILE after --stats is never read
    // as one.
    std::vector<std::string> kept;
    // From "--" on, arguments are kept as they are, so a file named --stats can still be given.
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        optionsEnded = optionsEnded || argument == "--";
        if (optionsEnded || (argument != "--stats" && !argument.starts_with("--stats="))) {
            kept.push_back(argument);
            continue;
        }
        // The 8 skips "--stats=": "--stats=json" leaves "json", and "--stats=" leaves an empty
        // text, which is refused.
        const std::string format = argument == "--stats" ? "csv" : argument.substr(8);
        if (format != "csv" && format != "json")
            return "--stats: '" + format + "' is not a format: csv or json";
        // When --stats is repeated, the last one decides.
        options.stats = format == "json" ? StatsFormat::Json : StatsFormat::Csv;
    }
    arguments = std::move(kept);
    return {};
}

std::string finishStatsOptions(CommandLine& line)
{
    const ConsoleOptions& options = line.options;
    if (!options.stats)
        return {};
    // The first clash in this order is the one named. The typed convertFormat is looked at too, so
    // the result does not depend on whether finishConvertOptions has run.
    for (const auto& [given, name] : {std::pair{options.solutions, "--solutions"}, {options.count, "--count"},
                                      {options.convert.has_value() || !line.convertFormat.empty(), "--convert"},
                                      {options.generate > 0, "--generate"}, {options.explain, "--explain"}})
        if (given)
            return std::string("--stats goes with --order or --compare, not with ") + name;
    return {};
}

} // namespace nonagrid::console
