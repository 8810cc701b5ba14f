#pragma once

// The terminal program's command line, put together from each mode's own
// options: command_line.cpp adds the options every mode shares and the
// rules between the modes, each file here adds one mode's options and
// turns what was typed into ConsoleOptions once the line is read.

#include "command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace nonagrid::console {

// The command line being put together: what the modes add their options
// to, the options the rules between modes name, and the texts that become
// options only after the parse.
struct CommandLine {
    CommandLine(CLI::App& app, ConsoleOptions& options) : app(app), options(options) {}

    CLI::App& app;
    ConsoleOptions& options;

    CLI::Option* file = nullptr;
    CLI::Option* count = nullptr;
    CLI::Option* jobs = nullptr;
    CLI::Option* puzzle = nullptr;
    CLI::Option* compare = nullptr;
    CLI::Option* convert = nullptr;
    CLI::Option* explain = nullptr;
    CLI::Option* generate = nullptr;

    std::string order;
    std::string convertFormat;
    std::string steps;
    bool noColour = false;
    bool statsForHelp = false;
};

// Each mode's options, added in the order --help lists them; after the
// parse, each finish turns its texts into options, or says why the line is
// refused.
void addCountOptions(CommandLine& line);      // -c, -s, -l, -j
void addCompareOptions(CommandLine& line);    // --compare
void addColourOption(CommandLine& line);      // --no-color, for the board display
void addConvertOptions(CommandLine& line);    // --convert
void addExplainOption(CommandLine& line);     // --explain, under the board display
void addGenerateOptions(CommandLine& line);   // --generate, --steps, --seed
void addStatsOption(CommandLine& line);       // --stats, in the help
// Takes --stats and --stats=FORMAT out of arguments into options before
// the parse; why the line is refused, or nothing.
std::string takeStatsArguments(std::vector<std::string>& arguments, ConsoleOptions& options);
std::string finishStatsOptions(CommandLine& line);
std::string finishCountOptions(CommandLine& line);
void finishConvertOptions(CommandLine& line);
void finishGenerateOptions(CommandLine& line);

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

// A text that reads is kept; any other is refused as "'TEXT' <refusal>".
CLI::Validator readAs(std::function<bool(const std::string&)> reads, std::string refusal, std::string name);

} // namespace nonagrid::console
