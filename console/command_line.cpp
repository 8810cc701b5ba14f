/*
 * Turns the argument list into ConsoleOptions, or into an exit status when the program is to end
 * at once. The options are registered first, then the raw arguments are checked for forms that
 * CLI11 would misread, the --stats arguments are taken out, and CLI11 parses the rest. Only after
 * that do the finish functions run, since they work on parsed values. Each refusal goes through
 * one lambda, which writes to err and gives status 2.
 */
#include "command_line.h"

#include "escape_controls.h"
#include "messages.h"
#include "mode_options.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>

namespace nonagrid::console {

namespace {

// The help lists each option with its value's name only: what an option
// needs is said in its description, not run into it.
class HelpLayout : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override
    {
        // A flag takes no value (expected maximum 0), so it gets no value name in the help.
        if (option->get_expected_max() == 0 || option->get_type_name().empty())
            return {};
        return " " + get_label(option->get_type_name());
    }
};

// An option written with '=' and nothing after it ("--limit="): CLI11
// would take the next argument as its value.
std::optional<std::string> optionWithoutValue(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        // After a bare "--" everything is positional, so a file name such as "--x=" is left alone.
        if (argument == "--")
            break;
        // "--limit=" is returned as "--limit". The size test leaves out "--=", which names no
        // option.
        if (argument.size() > 3 && argument.starts_with("--") && argument.back() == '=')
            return argument.substr(0, argument.size() - 1);
    }
    return std::nullopt;
}

// The help's list of the orders, each name in a column of its own and its
// description beside it.
std::string ordersFooter()
{
    std::size_t width = 0;
    for (const OrderRow& row : orderTable())
        width = std::max(width, row.name.size());
    // Two spaces before the name column and two after it. With a longest name of 6, a 3-letter
    // name is followed by 5 spaces, so its description starts at column 10, where the continuation
    // lines start too.
    const std::string indent(2 + width + 2, ' ');
    std::string footer = "Orders of the search (-o):";
    for (const OrderRow& row : orderTable()) {
        footer += "\n  " + std::string(row.name) + std::string(width - row.name.size() + 2, ' ');
        for (char c : row.help)
            footer += c == '\n' ? "\n" + indent : std::string(1, c);
    }
    return footer;
}

// The orders' names with the first marked as the default.
std::string defaultFirst(const std::string& names)
{
    // Cuts by length alone, so names must begin with the name of the first entry of kSearchOrders.
    const std::size_t first = orderName(kSearchOrders.front()).size();
    return names.substr(0, first) + " (the default)" + names.substr(first);
}

} // namespace

// Wraps a yes-or-no test as a CLI11 validator: an empty result accepts the text, and any other
// result is the error message, here the quoted text followed by refusal.
CLI::Validator readAs(std::function<bool(const std::string&)> reads, std::string refusal, std::string name)
{
    return CLI::Validator(
        [reads = std::move(reads), refusal = std::move(refusal)](std::string& text) -> std::string {
            if (reads(text))
                return {};
            return "'" + text + "' " + refusal;
        },
        "", std::move(name));
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const char* noColor, std::ostream& out,
                                   std::ostream& err)
{
    ConsoleOptions options;
    CLI::App app{"Shows a Sudoku backtracking search one step at a time, or counts it.\n\n"
                 "Without FILE, the puzzle is data4_6.txt in the working directory; with -,\n"
                 "it is read from standard input (keys then come from the terminal).\n"
                 "Every key shows the next step; Esc ends the program.",
                 kProgramName};
    app.formatter(std::make_shared<HelpLayout>());
    app.footer(ordersFooter());
    app.set_version_flag("--version", std::string(kProgramName) + " " + kVersion);
    CommandLine line{app, options};
    line.file = app.add_option("FILE", options.file, "the puzzle file, in any format Nonagrid reads");
    addCountOptions(line);
    // The order is kept as text while parsing and turned into a SearchOrder at the end; the check
    // makes sure that the name is known by then.
    app.add_option("-o,--order", line.order,
                   "the order the search takes its cells in, in every mode: " + defaultFirst(orderNamesJoined("or")) +
                       " (below)")
        ->type_name("ORDER")
        ->check(readAs([](const std::string& text) { return orderNamed(text).has_value(); },
                       "is not an order: " + orderNamesJoined("or"), "order"));
    addCompareOptions(line);
    addStatsOption(line);
    // The range starts at 1, which leaves 0 in options.puzzle to mean that the option was not
    // given.
    line.puzzle = app.add_option("--puzzle", options.puzzle, "the N-th puzzle of a collection (default: the first)")
                      ->type_name("N")
                      ->check(wholeNumber(1, std::numeric_limits<int>::max()));
    addColourOption(line);
    addConvertOptions(line);
    addExplainOption(line);
    addGenerateOptions(line);
    // The modes that exclude each other.
    line.generate->excludes(line.file)
        ->excludes(line.count)
        ->excludes(line.puzzle)
        ->excludes(line.convert)
        ->excludes(line.compare);
    // CLI11 records an exclusion on both options, so each pair is named just once.
    line.convert->excludes(line.count)->excludes(line.compare);
    line.compare->excludes(line.count);
    line.explain->excludes(line.count)->excludes(line.generate)->excludes(line.convert)->excludes(line.compare);

    // What is quoted of the arguments is shown with its control characters
    // escaped, so that it can neither drive the terminal nor break the line.
    auto refuse = [&err](const std::string& what) {
        err << kProgramName << ": " << escapeControls(what) << "\n"
            << "Try '" << kProgramName << " --help'.\n";
        return ParsedCommandLine{std::nullopt, 2};
    };
    // A flag with a value ("--count=no") is refused rather than read as
    // true or false.
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        const std::size_t equals = argument.find('=');
        // --stats is let through because its value is optional; takeStatsArguments deals with it
        // below.
        if (!argument.starts_with("--") || equals == std::string::npos || argument.starts_with("--stats="))
            continue;
        const CLI::Option* option = app.get_option_no_throw(argument.substr(0, equals));
        // An unknown option gives null here and is left for the parser to report.
        if (option && option->get_expected_max() == 0)
            return refuse(argument.substr(0, equals) + ": takes no value, yet was given '" +
                          argument.substr(equals + 1) + "'");
    }
    // Comes after the flag check, so "--count=" is told that it takes no value rather than that
    // one is needed. "--stats=" passed that loop and is refused here.
    if (const std::optional<std::string> option = optionWithoutValue(arguments))
        return refuse(*option + ": a value is needed after '='");
    std::vector<std::string> given = arguments;
    if (const std::string refusal = takeStatsArguments(given, options); !refusal.empty())
        return refuse(refusal);
    // CLI11 takes its arguments from the back of the vector, so they are handed over in reverse.
    std::vector<std::string> reversed(given.rbegin(), given.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help and version arrive as exceptions derived from ParseError, so their handlers must
        // stand before the general one, or both would end as refusals with status 2.
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        out << kProgramName << " " << kVersion << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        return refuse(error.what());
    }
    // An empty options.file means the default puzzle, so an explicit '' is told apart by the
    // option's count and refused, not silently read as the default.
    if (line.file->count() > 0 && options.file.empty())
        return refuse("FILE is empty (''): name a puzzle file, or leave FILE out for " + std::string(kPuzzleFileName));
    // NO_COLOR counts only when it is set and not empty.
    options.colour = !line.noColour && !(noColor && *noColor);
    if (const std::string refusal = finishCountOptions(line); !refusal.empty())
        return refuse(refusal);
    if (const std::string refusal = finishStatsOptions(line); !refusal.empty())
        return refuse(refusal);
    // The dereference relies on the check given to -o; without -o, options.order keeps its
    // default.
    if (!line.order.empty())
        options.order = *orderNamed(line.order);
    finishConvertOptions(line);
    finishGenerateOptions(line);
    return {options, 0};
}

} // namespace nonagrid::console
