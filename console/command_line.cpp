#include "command_line.h"

#include "escape_controls.h"
#include "messages.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace nonagrid::console {

namespace {

// A whole number from low to high, read in full; anything else is refused
// with a reason.
template <typename Number>
CLI::Validator wholeNumber(Number low, Number high)
{
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            Number value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range)
                return "'" + text + "' is too large";
            if (error != std::errc() || stop != end)
                return "'" + text + "' is not a whole number";
            if (value < low || value > high)
                return "'" + text + "' is not between " + std::to_string(low) + " and " + std::to_string(high);
            return {};
        },
        "", "whole number");
}

// The help lists each option with its value's name only: what an option
// needs is said in its description, not run into it.
class HelpLayout : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override
    {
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
        if (argument == "--")
            break;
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
    const std::size_t first = orderName(kSearchOrders.front()).size();
    return names.substr(0, first) + " (the default)" + names.substr(first);
}

} // namespace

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
    CLI::Option* file = app.add_option("FILE", options.file, "the puzzle file, in any format Nonagrid reads");
    CLI::Option* count =
        app.add_flag("-c,--count", options.count, "no board, no keys: print the solutions and steps the search takes");
    app.add_flag("-s,--solutions", options.solutions, "with --count: each solution first, as an 81-character line")
        ->needs(count);
    app.add_option("-l,--limit", options.limit, "with --count: stop at the N-th solution")
        ->type_name("N")
        ->check(wholeNumber(1LL, std::numeric_limits<long long>::max()))
        ->needs(count);
    CLI::Option* jobs =
        app.add_option("-j,--jobs", options.jobs, "with --count: threads to count on (default: every core); also with --compare")
            ->type_name("N")
            ->check(wholeNumber(1, 4096));
    std::string order;
    app.add_option("-o,--order", order,
                   "the order the search takes its cells in, in every mode: " + defaultFirst(orderNamesJoined("or")) +
                       " (below)")
        ->type_name("ORDER")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (orderNamed(text))
                    return {};
                return "'" + text + "' is not an order: " + orderNamesJoined("or");
            },
            "", "order"));
    CLI::Option* compare = app.add_flag(
        "--compare", options.compare,
        "no board, no keys: search to the end in each order, " + orderNamesJoined("and") +
            ", and print each one's solutions, steps and first solution's step");
    CLI::Option* puzzle = app.add_option("--puzzle", options.puzzle, "the N-th puzzle of a collection (default: the first)")
        ->type_name("N")
        ->check(wholeNumber(1, std::numeric_limits<int>::max()));
    bool noColour = false;
    app.add_flag("--no-color", noColour, "mark the search's digits in bold reverse video instead of green");
    std::string convert;
    CLI::Option* convertOption =
        app.add_option("--convert", convert,
                       "no board, no keys: write each puzzle read (every puzzle of a collection, in order) in FORMAT: "
                       "line (81 characters, '.' for empty), grid (nine lines of nine), ss (Simple Sudoku) or "
                       "native (the count, then row,column,value per given)")
            ->type_name("FORMAT")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    if (writeFormatNamed(text))
                        return {};
                    return "'" + text + "' is not a format: line, grid, ss or native";
                },
                "", "format"));
    CLI::Option* explain = app.add_flag(
        "--explain", options.explain,
        "under the board, why the step did what it did: the digit placed and each digit skipped with the unit "
        "that refused it");
    CLI::Option* generate =
        app.add_option("--generate", options.generate,
                       "no board, no keys: write N new puzzles with one solution each, as 81-character lines")
            ->type_name("N")
            ->check(wholeNumber(1LL, std::numeric_limits<long long>::max()));
    std::string steps;
    app.add_option("--steps", steps,
                   "with --generate: the search to the end takes MIN to MAX steps (either end may be left out: "
                   "..2000, 100000..)")
        ->type_name("MIN..MAX")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (parseStepRange(text))
                    return {};
                return "'" + text + "' is not a range of steps MIN..MAX, MIN <= MAX, either end left out or a "
                                    "whole number";
            },
            "", "range"))
        ->needs(generate);
    app.add_option("--seed", options.seed,
                   "with --generate: the same puzzles on every run and machine (default: a new seed, printed on "
                   "standard error)")
        ->type_name("S")
        ->check(wholeNumber(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()))
        ->needs(generate);
    generate->excludes(file)->excludes(count)->excludes(puzzle)->excludes(convertOption)->excludes(compare);
    convertOption->excludes(count)->excludes(compare);
    compare->excludes(count);
    explain->excludes(count)->excludes(generate)->excludes(convertOption)->excludes(compare);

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
        if (!argument.starts_with("--") || equals == std::string::npos)
            continue;
        const CLI::Option* option = app.get_option_no_throw(argument.substr(0, equals));
        if (option && option->get_expected_max() == 0)
            return refuse(argument.substr(0, equals) + ": takes no value, yet was given '" +
                          argument.substr(equals + 1) + "'");
    }
    if (const std::optional<std::string> option = optionWithoutValue(arguments))
        return refuse(*option + ": a value is needed after '='");
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        out << kProgramName << " " << kVersion << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        return refuse(error.what());
    }
    if (file->count() > 0 && options.file.empty())
        return refuse("FILE is empty (''): name a puzzle file, or leave FILE out for " + std::string(kPuzzleFileName));
    options.colour = !noColour && !(noColor && *noColor);
    if (jobs->count() > 0 && !options.count && !options.compare)
        return refuse("--jobs requires --count or --compare");
    if (!order.empty())
        options.order = *orderNamed(order);
    if (!convert.empty())
        options.convert = writeFormatNamed(convert);
    if (!steps.empty())
        options.steps = *parseStepRange(steps);
    return {options, 0};
}

} // namespace nonagrid::console
