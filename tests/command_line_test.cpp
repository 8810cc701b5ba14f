/*
 * Checks parseCommandLine through its three ways of answering. A usable command line gives options
 * and nothing on the error stream; a bad one gives no options, status 2 and two lines of error
 * text; a call for help gives no options either, but status 0 and its text on the output stream.
 * The parse helper runs each call with string streams, so that a test can look at all of this at
 * once. Most tests walk a table of argument lists, so a new option or rule is covered by adding
 * rows.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace nonagrid::console {
namespace {

struct Parsed {
    ParsedCommandLine result;
    std::string out;
    std::string err;
};

// The arguments come without the program name: a lone top.txt is read as the file. noColor is the
// value of NO_COLOR, null when it is not set.
Parsed parse(const std::vector<std::string>& arguments, const char* noColor = nullptr)
{
    std::ostringstream out, err;
    Parsed parsed{parseCommandLine(arguments, noColor, out, err), "", ""};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, GoodArguments)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* noColor;
        ConsoleOptions expected;
    };
    // Each expected value starts from the defaults and changes only what the arguments should
    // change, so a row also checks that the other options keep their defaults.
    auto with = [](auto change) {
        ConsoleOptions o;
        change(o);
        return o;
    };
    const std::vector<Case> cases{
        {{}, nullptr, ConsoleOptions{}},
        {{"top.txt"}, nullptr, with([](auto& o) { o.file = "top.txt"; })},
        {{"-"}, nullptr, with([](auto& o) { o.file = "-"; })},
        {{"-c", "-s", "-l", "3", "-j", "2", "p.sdk"}, nullptr, with([](auto& o) {
             o.count = o.solutions = true;
             o.limit = 3;
             o.jobs = 2;
             o.file = "p.sdk";
         })},
        {{"--count", "--limit=9000000000", "--jobs=1"}, nullptr, with([](auto& o) {
             o.count = true;
             // Nine thousand million does not fit in 32 bits, so the limit has to be parsed and
             // kept in a wider type.
             o.limit = 9'000'000'000;
             o.jobs = 1;
         })},
        {{"--puzzle", "3", "top95.txt"}, nullptr, with([](auto& o) {
             o.puzzle = 3;
             o.file = "top95.txt";
         })},
        {{"--no-color"}, nullptr, with([](auto& o) { o.colour = false; })},
        {{}, "1", with([](auto& o) { o.colour = false; })},
        {{}, "", ConsoleOptions{}}, // an empty NO_COLOR does not count
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments, c.noColor);
        // Ends the test here if the line was refused, since the options are dereferenced next; the
        // message shows the refusal.
        ASSERT_TRUE(parsed.result.options.has_value()) << parsed.err;
        const ConsoleOptions& o = *parsed.result.options;
        const ConsoleOptions& e = c.expected;
        EXPECT_EQ(o.file, e.file);
        EXPECT_EQ(o.count, e.count);
        EXPECT_EQ(o.solutions, e.solutions);
        EXPECT_EQ(o.limit, e.limit);
        EXPECT_EQ(o.jobs, e.jobs);
        EXPECT_EQ(o.puzzle, e.puzzle);
        EXPECT_EQ(o.colour, e.colour);
        EXPECT_EQ(parsed.err, "");
    }
}

// Every bad argument: one line naming it, then where help is; status 2.
TEST(CommandLine, BadArgumentsSayWhichAndWhereHelpIs)
{
    // One refused command line. named is text the message must hold, often the long name of an
    // option typed short: -l is reported as --limit. notNamed stays null in rows that give only
    // two values.
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
        const char* notNamed = nullptr; // an argument the message must not take for the one at fault
    };
    // The rows cover values that are zero, negative, not numbers or too large, such as seed
    // 18446744073709551616, one more than 64 unsigned bits hold. -s, -l or -j alone is refused
    // with a message naming --count. An empty value after '=' is refused as it stands: in the row
    // with --limit= and p.txt, the file name must not be taken for the value. Flags refuse a
    // value, so even --count=0 is an error rather than a way to switch counting off.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "--bogus"},
             {{"-x"}, "-x"},
             {{"-c", "-l", "0"}, "--limit"},
             {{"-c", "-l", "-3"}, "--limit"},
             {{"-c", "-l", "many"}, "--limit"},
             {{"-c", "-l", "99999999999999999999999"}, "--limit"},
             {{"-c", "-l"}, "--limit"},
             {{"-c", "-j", "0"}, "--jobs"},
             {{"-c", "-j", "-1"}, "--jobs"},
             {{"-c", "-j", "99999999999"}, "--jobs"},
             {{"-c", "-j", "2x"}, "--jobs"},
             {{"-c", "-j"}, "--jobs"},
             {{"--puzzle", "0"}, "--puzzle"},
             {{"--puzzle", "-2"}, "--puzzle"},
             {{"--puzzle", "99999999999"}, "--puzzle"},
             {{"--puzzle", "third"}, "--puzzle"},
             {{"--puzzle"}, "--puzzle"},
             {{"-s"}, "--count"},
             {{"-l", "2"}, "--count"},
             {{"one.txt", "two.txt"}, "two.txt"},
             {{"-c", ""}, "FILE", "data4_6.txt!!"},
             {{""}, "FILE", "data4_6.txt!!"},
             {{"--count=no", "p.txt"}, "--count", "p.txt"},
             {{"--count=0"}, "--count"},
             {{"-c", "--solutions=false"}, "--solutions"},
             {{"--no-color=1"}, "--no-color"},
             {{"--count="}, "--count: takes no value"},
             {{"-c", "--limit=", "p.txt"}, "--limit", "p.txt"},
             {{"-c", "--jobs=", "-s"}, "--jobs", "'-s'"},
             {{"--puzzle=", "2"}, "--puzzle", "'2'"},
             {{"--generate", "0"}, "--generate"},
             {{"--generate", "five"}, "--generate"},
             {{"--generate", "3", "p.txt"}, "--generate"},
             {{"--generate", "3", "-c"}, "--generate"},
             {{"--generate", "3", "--puzzle", "2"}, "--generate"},
             {{"--steps", "..2000"}, "--generate"},
             {{"--seed", "7"}, "--generate"},
             {{"--generate", "1", "--steps", "2000"}, "--steps"},
             {{"--generate", "1", "--steps", "9..3"}, "--steps"},
             {{"--generate", "1", "--steps", "-5..9"}, "--steps"},
             {{"--generate", "1", "--steps", "1..2..3"}, "--steps"},
             {{"--generate", "1", "--seed", "-1"}, "--seed"},
             {{"--generate", "1", "--seed", "18446744073709551616"}, "--seed"},
             {{"--convert", "xml"}, "--convert"},
             {{"--convert"}, "--convert"},
             {{"-c", "--convert", "line"}, "--convert"},
             {{"--explain", "-c"}, "--explain"},
             {{"--explain", "--generate", "1"}, "--explain"},
             {{"--explain=yes"}, "--explain: takes no value"},
             {{"-o", "bogus"}, "--order"},
             {{"--order=ROW"}, "--order"},
             {{"-c", "--order", ""}, "--order"},
             {{"-o"}, "--order"},
             {{"--order="}, "--order"},
             {{"-j", "2"}, "--count"},
             {{"--compare", "-c"}, "--compare"},
             {{"--compare", "--convert", "line"}, "--compare"},
             {{"--compare", "--generate", "1"}, "--compare"},
             {{"--compare", "-s"}, "--count"},
             {{"--compare=1"}, "--compare: takes no value"},
         }) {
        const Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.result.options.has_value()) << c.named;
        EXPECT_EQ(parsed.result.status, 2);
        EXPECT_EQ(parsed.out, "");
        // rfind with start position 0 can match only at the very beginning, so this tests that the
        // text starts with the program name.
        EXPECT_EQ(parsed.err.rfind("nonagrid_console: ", 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find(c.named), std::string::npos) << parsed.err;
        const std::string help = "\nTry 'nonagrid_console --help'.\n";
        // Without this stop a shorter text would make the unsigned subtraction below wrap round,
        // and substr would throw.
        ASSERT_GE(parsed.err.size(), help.size());
        EXPECT_EQ(parsed.err.substr(parsed.err.size() - help.size()), help) << parsed.err;
        // Two newlines in all: one ends the message and one ends the hint, so the message cannot
        // spill over onto a second line.
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 2) << parsed.err;
        // Searching for a null pointer would be undefined behaviour, and most rows leave notNamed
        // null.
        if (c.notNamed) {
            EXPECT_EQ(parsed.err.find(c.notNamed), std::string::npos) << parsed.err;
        }
    }
}

// What a refusal quotes of the command line cannot drive the terminal: its
// control characters are shown escaped, and it stays on its one line.
TEST(CommandLine, RefusalsEscapeWhatTheyQuote)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* shown;
    };
    // A control byte is shown as a backslash and three octal digits: ESC is 27, so \033; BEL is 7,
    // so \007; a newline is 10, so \012. The last row is the control character U+009B in UTF-8,
    // the bytes C2 and 9B, shown as \302\233. Its literal is split in two because a hex escape
    // takes in all hex digits that follow, and the 3 and 1 of 31m would be read as part of it.
    for (const Case& c : std::vector<Case>{
             {{"--order", "\x1b[2Jrow"}, "'\\033[2Jrow'"},
             {{"-c", "--limit", "\x1b]0;owned\a"}, "'\\033]0;owned\\007'"},
             {{"--convert", "line\nfake second line"}, "'line\\012fake second line'"},
             {{"--\x1b[2J"}, "--\\033[2J"},
             {{"--count=\x1b[31m"}, "'\\033[31m'"},
             {{"one.txt", "two\x1b[2J.txt"}, "two\\033[2J.txt"},
             {{"-c", "one.txt", "\xc2\x9b" "31m"}, "\\302\\23331m"},
         }) {
        const Parsed parsed = parse(c.arguments);
        EXPECT_EQ(parsed.result.status, 2) << c.shown;
        EXPECT_NE(parsed.err.find(c.shown), std::string::npos) << parsed.err;
        EXPECT_EQ(parsed.err.find('\x1b'), std::string::npos) << parsed.err;
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 2) << parsed.err;
    }
}

// Each option's line of the help holds its names, its value's name and its
// description, nothing run in between.
TEST(CommandLine, HelpGivesEachOptionOneCleanLine)
{
    const Parsed parsed = parse({"--help"});
    struct Case {
        const char* names;
        const char* description;
    };
    for (const Case& c : {Case{"-s,--solutions ", "with --count: each solution first"},
                          Case{"-l,--limit N ", "with --count: stop at the N-th solution"},
                          Case{"-j,--jobs N ", "with --count: threads to count on"},
                          Case{"--puzzle N ", "the N-th puzzle of a collection"}}) {
        // The two spaces in front are the indent of an option's line, and the space that ends each
        // name shows that nothing is attached to it.
        const std::size_t at = parsed.out.find(std::string("  ") + c.names);
        ASSERT_NE(at, std::string::npos) << c.names << "\n" << parsed.out;
        // If no newline followed, npos minus at would still be a count large enough for substr to
        // run to the end of the text.
        const std::string line = parsed.out.substr(at, parsed.out.find('\n', at) - at);
        EXPECT_NE(line.find(c.description), std::string::npos) << line;
    }
    EXPECT_EQ(parsed.out.find("Needs"), std::string::npos) << parsed.out;
}

// The options of the modes that make or rewrite puzzles, and of the
// interactive board's explanation.
TEST(CommandLine, GenerateConvertAndExplain)
{
    // The values expected from one command line. A generate of 0 stands for the option not given;
    // seed and convert are empty in that case, so a seed of 0 stays different from no seed.
    struct Case {
        std::vector<std::string> arguments;
        long long generate;
        StepRange steps;
        std::optional<std::uint64_t> seed;
        std::optional<WriteFormat> convert;
        bool explain;
    };
    const StepRange any;
    // Either end of a step range may be left out: ..2000 gives {0, 2000}, and 100000.. gives
    // 100000 with StepRange::kOpen as its upper end. The seed 18446744073709551615 is the largest
    // 64-bit unsigned value and is accepted; the table of bad arguments has the number after it.
    for (const Case& c : std::vector<Case>{
             {{"--generate", "5", "--seed", "7", "--steps", "..2000"}, 5, {0, 2000}, 7, std::nullopt, false},
             {{"--generate=2", "--steps=100000.."}, 2, {100000, StepRange::kOpen}, std::nullopt, std::nullopt, false},
             {{"--generate", "1", "--seed", "18446744073709551615", "--steps", "5000..6000"},
              1, {5000, 6000}, 18446744073709551615ULL, std::nullopt, false},
             {{"--generate", "1", "--seed", "0"}, 1, any, 0, std::nullopt, false},
             {{"--convert", "line", "c.txt"}, 0, any, std::nullopt, WriteFormat::Line, false},
             {{"--convert=grid"}, 0, any, std::nullopt, WriteFormat::Grid, false},
             {{"--convert", "ss", "--puzzle", "3"}, 0, any, std::nullopt, WriteFormat::Ss, false},
             {{"--convert", "native", "-"}, 0, any, std::nullopt, WriteFormat::Native, false},
             {{"--explain", "p.txt"}, 0, any, std::nullopt, std::nullopt, true},
             {{}, 0, any, std::nullopt, std::nullopt, false},
         }) {
        const Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.result.options.has_value()) << parsed.err;
        const ConsoleOptions& o = *parsed.result.options;
        EXPECT_EQ(o.generate, c.generate);
        EXPECT_EQ(o.steps, c.steps);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.convert, c.convert);
        EXPECT_EQ(o.explain, c.explain);
        EXPECT_FALSE(o.count);
    }
}

// -o in every mode, --compare with its threads.
TEST(CommandLine, OrdersAndTheComparison)
{
    struct Case {
        std::vector<std::string> arguments;
        SearchOrder order;
        bool compare;
        bool count;
        int jobs;
    };
    // The short names map to the enumerators: row to Row, fc to ForwardCheck, mrv to
    // FewestCandidates, and Row is the default. jobs stays 0 when no -j is given, and --compare
    // accepts -j without -c while leaving count false.
    for (const Case& c : std::vector<Case>{
             {{}, SearchOrder::Row, false, false, 0},
             {{"-o", "row"}, SearchOrder::Row, false, false, 0},
             {{"-o", "fc", "p.txt"}, SearchOrder::ForwardCheck, false, false, 0},
             {{"--order=mrv", "--explain"}, SearchOrder::FewestCandidates, false, false, 0},
             {{"-c", "-o", "mrv", "-s", "-l", "2"}, SearchOrder::FewestCandidates, false, true, 0},
             {{"--generate", "2", "-o", "fc"}, SearchOrder::ForwardCheck, false, false, 0},
             {{"--compare", "p.txt"}, SearchOrder::Row, true, false, 0},
             {{"--compare", "-j", "3", "--puzzle", "2"}, SearchOrder::Row, true, false, 3},
         }) {
        const Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.result.options.has_value()) << parsed.err;
        const ConsoleOptions& o = *parsed.result.options;
        EXPECT_EQ(o.order, c.order) << c.arguments.size();
        EXPECT_EQ(o.compare, c.compare);
        EXPECT_EQ(o.count, c.count);
        EXPECT_EQ(o.jobs, c.jobs);
    }
    // The help says what each order does, a sentence each.
    const std::string help = parse({"--help"}).out;
    for (const char* part : {"-o,--order ORDER", "--compare", "row   the empty cells row by row",
                             "fc    the same, but a digit is skipped", "mrv   each time the search moves on",
                             "prop  first the forced digits",
                             "--convert FORMAT", "--generate N", "--steps MIN..MAX", "--seed S", "--explain"})
        EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
}

TEST(CommandLine, HelpAndVersion)
{
    for (const char* flag : {"-h", "--help"}) {
        const Parsed parsed = parse({flag});
        // Empty options alone do not mean an error: the status tells help, 0, from a refusal, 2.
        EXPECT_FALSE(parsed.result.options.has_value());
        EXPECT_EQ(parsed.result.status, 0);
        for (const char* part : {"nonagrid_console", "FILE", "--count", "--solutions", "--limit", "--jobs",
                                 "--puzzle", "--no-color", "--version"})
            EXPECT_NE(parsed.out.find(part), std::string::npos) << part;
        EXPECT_EQ(parsed.err, "");
    }
    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.result.status, 0);
    EXPECT_EQ(version.out, "nonagrid_console 1.0.0.1\n");
}

// --stats takes its format after '=' only, goes with --order, --compare,
// --jobs and --puzzle, and is refused with the modes it does not go with.
TEST(CommandLine, Stats)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<StatsFormat> stats;
        std::string file;
    };
    // --stats without '=' means Csv and leaves the next argument alone, so p.txt is read as the
    // file. After -- an argument is a file name even when it looks like an option, which is why
    // the last row has no stats.
    for (const Case& c : std::vector<Case>{
             {{"--stats"}, StatsFormat::Csv, ""},
             {{"--stats", "p.txt"}, StatsFormat::Csv, "p.txt"},
             {{"--stats=json", "--compare", "-j", "2", "p.txt"}, StatsFormat::Json, "p.txt"},
             {{"--stats=csv", "-o", "prop", "--puzzle", "3"}, StatsFormat::Csv, ""},
             {{"--", "--stats"}, std::nullopt, "--stats"},
         }) {
        const Parsed parsed = parse(c.arguments);
        ASSERT_TRUE(parsed.result.options.has_value()) << parsed.err;
        EXPECT_EQ(parsed.result.options->stats, c.stats) << c.arguments[0];
        EXPECT_EQ(parsed.result.options->file, c.file) << c.arguments[0];
    }
    // The second string is the part of the message that gives the reason: a format that is unknown
    // or empty after '=', or the option that --stats does not go with.
    for (const auto& [arguments, says] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--stats=xml"}, "--stats: 'xml' is not a format: csv or json"},
             {{"--stats="}, "--stats: a value is needed after '='"},
             {{"--stats", "--convert", "line"}, "not with --convert"},
             {{"--stats", "--generate", "3"}, "not with --generate"},
             {{"--stats", "--count", "--solutions"}, "not with --solutions"},
             {{"--stats", "--explain"}, "not with --explain"},
         }) {
        const Parsed parsed = parse(arguments);
        EXPECT_FALSE(parsed.result.options.has_value()) << arguments[0];
        EXPECT_EQ(parsed.result.status, 2);
        EXPECT_NE(parsed.err.find(says), std::string::npos) << parsed.err;
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 2) << "the refusal, then where help is";
    }
    EXPECT_NE(parse({"--help"}).out.find("--stats"), std::string::npos);
}

} // namespace
} // namespace nonagrid::console
