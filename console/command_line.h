#pragma once

// The terminal program's command line:
//   nonagrid_console [OPTION]... [FILE]

#include "puzzle_generator.h"
#include "puzzle_writers.h"
#include "search_order.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nonagrid::console {

// What --stats writes: CSV with a header (--stats), or JSON Lines
// (--stats=json).
enum class StatsFormat { Csv, Json };

struct ConsoleOptions {
    std::string file;          // empty: data4_6.txt in the working directory; "-": standard input
    bool count = false;        // -c: just the figures
    bool solutions = false;    // -s: each solution first, as an 81-character line
    long long limit = 0;       // -l: stop at the N-th solution; 0 for none
    int jobs = 0;              // -j: threads; 0 for every core
    int puzzle = 0;            // --puzzle: the N-th puzzle of a collection; 0 for the first
    bool colour = true;        // false with --no-color or NO_COLOR
    SearchOrder order = SearchOrder::Row; // -o: the order the search takes its cells in
    bool compare = false;      // --compare: each order's figures, side by side
    std::optional<WriteFormat> convert; // --convert: each puzzle written again in this format
    std::optional<StatsFormat> stats;   // --stats: each search's statistics, as CSV or JSON Lines
    bool explain = false;      // --explain: why each step did what it did, under the board
    long long generate = 0;    // --generate: that many new puzzles; 0 for none
    StepRange steps;           // --steps: the length of a generated puzzle's search
    std::optional<std::uint64_t> seed; // --seed: the generator's seed; none for a fresh one
};

inline constexpr const char* kProgramName = "nonagrid_console";
// The puzzle read when no FILE is named, in the working directory.
inline constexpr const char* kPuzzleFileName = "data4_6.txt";

// Parses the arguments (argv[0] not among them). Returns the options, or the
// exit status when the program is to end at once: 0 after --help or
// --version (written on out), 2 after a bad option (one line on err, then
// how to get help). noColor is the NO_COLOR environment variable, if set.
struct ParsedCommandLine {
    std::optional<ConsoleOptions> options;
    int status = 0;
};
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const char* noColor, std::ostream& out,
                                   std::ostream& err);

} // namespace nonagrid::console
