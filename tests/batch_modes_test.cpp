// The terminal program's modes that write results without board or keys:
// --generate and --convert.

#include "puzzle_source.h"
#include "command_line.h"
#include "convert_mode.h"
#include "generate_mode.h"
#include "compare_mode.h"
#include "count_mode.h"
#include "stats_mode.h"
#include "figures_line.h"

#include "fewest_candidates_solver.h"
#include "ordered_search.h"
#include "puzzle_file.h"
#include "search_engine.h"
#include "tree_count.h"
#include "search_statistics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace nonagrid::console {
namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every puzzle of a text as the terminal program reads it, or its problem.
std::vector<ReadPuzzle> readAll(const std::string& text, const std::string& name = "t")
{
    PuzzleReader reader(TextInput::fromText(text));
    std::vector<ReadPuzzle> puzzles;
    for (ReadPuzzle p; readNextPuzzle(reader, name, p);)
        puzzles.push_back(p);
    return puzzles;
}

// A search's steps to the end in the row order, by the engine.
long long rowSteps(const ValueBoard& board, const EmptyList& list)
{
    SearchEngine engine(board, list);
    engine.advance(SearchEngine::kNoLimit, SearchEngine::kNoLimit, nullptr);
    return engine.stepCount();
}

class BatchMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of its own: the same test may run in another build at once.
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("nonagrid-batch-" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-XXXXXX"))
                                  .string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir = pattern;
    }
    void TearDown() override
    {
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& text)
    {
        std::ofstream(dir / "p.txt", std::ios::binary) << text;
        return (dir / "p.txt").string();
    }
    using Mode = int (*)(const ConsoleOptions&, std::ostream&, std::ostream&, std::atomic<bool>&, ProgressDisplay*);
    int run(Mode mode, const ConsoleOptions& options)
    {
        std::ostringstream o, e;
        const int status = mode(options, o, e, stop, nullptr);
        out = o.str();
        err = e.str();
        return status;
    }

    std::filesystem::path dir;
    std::atomic<bool> stop{false};
    std::string out, err;
};

ConsoleOptions generating(long long n, std::optional<std::uint64_t> seed, const char* steps = "..")
{
    ConsoleOptions options;
    options.generate = n;
    options.seed = seed;
    options.steps = *parseStepRange(steps);
    return options;
}

// The five puzzles of seed 7 for a short search: the same on every run and
// every machine, each with one solution and a search of at most 2000 steps.
TEST_F(BatchMode, SeedSevenGivesTheSameFiveShortUniquePuzzles)
{
    const std::vector<std::string> expected{
        "2.76...9..6...4...3..1.92.7..4..352...8.7.4..9..2.....4.2...8..................1.",
        "..4965.3..2..7...5..1.3..76....596.4.....2.8...67...5..8..243..........2.........",
        ".37.465...5.8..97.6.8.....39.....6...62....19....2..4.4..7...9..75...............",
        "5..6.42.7.....2.342.79...6.689.3..7.7.3..6.......1...........5...8.2..........6..",
        "..9.482.....2..7..5.63.9.....382.4...1...39..7....5...18.....4.........9.......1.",
    };
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(this->run(runGenerate, generating(5, 7, "..2000")), 0) << err;
        EXPECT_EQ(err, ""); // a seed given is not said again
        EXPECT_EQ(linesOf(out), expected);
    }
    for (const ReadPuzzle& p : readAll(out)) {
        ASSERT_EQ(p.problem, "");
        EXPECT_EQ(countSolutions(valuesOf(p.board), 2), 1) << p.number;
        EXPECT_LE(rowSteps(p.board, p.list), 2000) << p.number;
    }
}

// Without a seed one is chosen and said; given again, it makes the same
// puzzles. Both ends of a range hold.
TEST_F(BatchMode, AFreshSeedIsSaidAndMakesTheSamePuzzlesAgain)
{
    ASSERT_EQ(run(runGenerate, generating(2, std::nullopt, "2000..100000")), 0) << err;
    std::smatch said;
    ASSERT_TRUE(std::regex_match(err, said, std::regex("seed: ([0-9]+)\n"))) << err;
    const std::string first = out;
    ASSERT_EQ(run(runGenerate, generating(2, std::stoull(said[1].str()), "2000..100000")), 0) << err;
    EXPECT_EQ(out, first);
    ASSERT_EQ(linesOf(out).size(), 2u);
    for (const ReadPuzzle& p : readAll(out)) {
        EXPECT_EQ(countSolutions(valuesOf(p.board), 2), 1);
        const long long steps = rowSteps(p.board, p.list);
        EXPECT_GE(steps, 2000);
        EXPECT_LE(steps, 100000);
    }
}

// A range no puzzle can meet (every search with one solution takes an even
// number of steps) is reported after the budget, not searched for ever; so
// is Ctrl+C, and a failed write stops the run.
TEST_F(BatchMode, GenerationThatCannotGoOnSaysWhy)
{
    EXPECT_EQ(run(runGenerate, generating(3, 1, "3..3")), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("no puzzle whose search takes 3..3 steps in the row order turned up in 2000 attempts (puzzle 1 of 3)"),
              std::string::npos)
        << err;
    // The range is said as it was written on the command line.
    for (const char* written : {"0..0", "00..000", "3..3"}) {
        std::ostringstream parseOut, parseErr;
        const ParsedCommandLine parsed = parseCommandLine(
            {"--generate", "1", "--seed", "1", "--steps", written}, nullptr, parseOut, parseErr);
        ASSERT_TRUE(parsed.options) << parseErr.str();
        err.clear();
        EXPECT_EQ(run(runGenerate, *parsed.options), 1);
        EXPECT_NE(err.find(std::string("takes ") + written + " steps"), std::string::npos) << err;
    }

    stop = true;
    EXPECT_EQ(run(runGenerate, generating(3, 1)), 130);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("interrupted after 0 of 3 puzzles"), std::string::npos) << err;
    stop = false;

    std::ostringstream closed;
    closed.setstate(std::ios::badbit);
    std::ostringstream e;
    EXPECT_EQ(runGenerate(generating(3, 1), closed, e, stop, nullptr), 1);
    EXPECT_TRUE(stop.load());
}

TEST(StepRanges, AreWrittenAsTheyAreGiven)
{
    for (const char* text : {"..", "..2000", "100000..", "5000..6000", "0..0"})
        EXPECT_EQ(rangeText(*parseStepRange(text)), std::string(text) == "0..0" ? "..0" : text);
}

const char* const kCollection =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n"
    "33..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n" // two 3s in row 1
    "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9\n"
    "123456789123456789\n"; // too short

ConsoleOptions converting(const std::string& path, WriteFormat format, int puzzle = 0)
{
    ConsoleOptions options;
    options.file = path;
    options.convert = format;
    options.puzzle = puzzle;
    return options;
}

std::string formatName(WriteFormat format)
{
    switch (format) {
    case WriteFormat::Line:
        return "line";
    case WriteFormat::Grid:
        return "grid";
    case WriteFormat::Ss:
        return "ss";
    case WriteFormat::Native:
        break;
    }
    return "native";
}

class Converting : public BatchMode, public ::testing::WithParamInterface<WriteFormat> {};
class ConvertingCollections : public Converting {};

// Each puzzle that can be read is written in the format, in order, and the
// output reads back as the same givens; the others are named on the error
// stream by their number, and the status is 1.
TEST_P(ConvertingCollections, EveryPuzzleInOrderTheBrokenOnesSaid)
{
    const WriteFormat format = GetParam();
    const std::string path = write(kCollection);
    ASSERT_EQ(run(runConvert, converting(path, format)), 1);
    const std::vector<ReadPuzzle> read = readAll(kCollection, path);
    ASSERT_EQ(read.size(), 4u);
    const bool blocks = format == WriteFormat::Grid || format == WriteFormat::Ss;
    EXPECT_EQ(out, writePuzzle(valuesOf(read[0].board), format) + (blocks ? "\n" : "") +
                       writePuzzle(valuesOf(read[2].board), format));
    EXPECT_EQ(linesOf(err), (std::vector<std::string>{"2: " + read[1].problem, "4: " + read[3].problem}));
    EXPECT_NE(err.find("a 3 already stands in row 1"), std::string::npos) << err;

    const std::vector<ReadPuzzle> back = readAll(out);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].board, read[0].board);
    EXPECT_EQ(back[1].board, read[2].board);
}

// --puzzle N converts that puzzle alone; one puzzle is never numbered.
TEST_P(Converting, OnePuzzleAlone)
{
    const WriteFormat format = GetParam();
    const std::string path = write(kCollection);
    ASSERT_EQ(run(runConvert, converting(path, format, 3)), 0) << err;
    const std::vector<ReadPuzzle> back = readAll(out);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].board, readAll(kCollection)[2].board);
    EXPECT_EQ(err, "");

    EXPECT_EQ(run(runConvert, converting(path, format, 2)), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(linesOf(err), std::vector<std::string>{readAll(kCollection, path)[1].problem});

    EXPECT_EQ(run(runConvert, converting(path, format, 9)), 1);
    EXPECT_NE(err.find("there is no puzzle 9"), std::string::npos) << err;
    EXPECT_EQ(run(runConvert, converting((dir / "missing.txt").string(), format)), 1);
    EXPECT_NE(err.find("cannot open the file"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Formats, Converting,
                         ::testing::Values(WriteFormat::Line, WriteFormat::Grid, WriteFormat::Ss, WriteFormat::Native),
                         [](const auto& info) { return formatName(info.param); });
INSTANTIATE_TEST_SUITE_P(Formats, ConvertingCollections,
                         ::testing::Values(WriteFormat::Line, WriteFormat::Grid, WriteFormat::Ss),
                         [](const auto& info) { return formatName(info.param); });

// A native text holds one puzzle: a text of several is refused as a whole,
// before anything is written, with the formats that hold them and how to
// take one of them. A collection of one puzzle converts as any puzzle does.
TEST_F(BatchMode, NativeTakesOnePuzzleNeverACollection)
{
    const std::string grids = writePuzzle(valuesOf(readAll(kCollection)[0].board), WriteFormat::Grid);
    const struct {
        const char* name;
        std::string text;
        int status;
    } cases[] = {
        {"lines", kCollection, 2},
        {"grids, the first broken", "55.......\n" + grids.substr(10) + "\n" + grids, 2},
        {"one line", std::string(kCollection).substr(0, 82), 0},
        {"one grid", grids, 0},
        {"native", writePuzzle(valuesOf(readAll(kCollection)[2].board), WriteFormat::Native), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.text);
        ASSERT_EQ(run(runConvert, converting(path, WriteFormat::Native)), c.status) << err;
        if (c.status == 0) {
            EXPECT_EQ(err, "");
            const std::vector<ReadPuzzle> back = readAll(out);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0].board, readAll(c.text)[0].board);
            continue;
        }
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "nonagrid_console: " + path +
                           " holds several puzzles and the native format holds one: convert a collection to line, "
                           "grid or ss, or one of its puzzles with --puzzle N\n");
    }
}

// A collection of grids or Simple Sudoku layouts with broken puzzles in it,
// one whose last cell in a row breaks the rule and one with a row cut short:
// each is named by its own number, and the puzzles after it are still
// converted.
TEST_F(BatchMode, BrokenBlocksKeepTheirNeighboursNumbered)
{
    const std::vector<ReadPuzzle> lines = readAll(kCollection);
    const CellValues first = valuesOf(lines[0].board), third = valuesOf(lines[2].board);
    for (const WriteFormat source : {WriteFormat::Grid, WriteFormat::Ss}) {
        SCOPED_TRACE(formatName(source));
        std::string clashAtTheEnd = writePuzzle(first, source);
        // Row 1, 53..7...., ends in a 5: in a grid, on its line's end.
        const std::size_t lastOfRowOne = source == WriteFormat::Grid ? 8 : clashAtTheEnd.find('\n') + 12;
        ASSERT_EQ(clashAtTheEnd[lastOfRowOne], '.');
        clashAtTheEnd[lastOfRowOne] = '5';
        std::string cutShort = writePuzzle(third, source);
        cutShort.erase(cutShort.find('\n', cutShort.find('\n') + 1) - 2, 1); // a cell of the second line
        const std::string text = writePuzzle(first, source) + "\n" + clashAtTheEnd + "\n" + cutShort + "\n" +
                                 writePuzzle(third, source);
        const std::string path = write(text);
        ASSERT_EQ(run(runConvert, converting(path, WriteFormat::Line)), 1);
        EXPECT_EQ(out, writePuzzle(first, WriteFormat::Line) + writePuzzle(third, WriteFormat::Line));
        const std::vector<std::string> said = linesOf(err);
        ASSERT_EQ(said.size(), 2u) << err;
        EXPECT_EQ(said[0].substr(0, 3), "2: ") << err;
        EXPECT_NE(said[0].find("a 5 already stands in row 1"), std::string::npos) << err;
        EXPECT_EQ(said[1].substr(0, 3), "3: ") << err;
        EXPECT_NE(said[1].find("the row ends after 8 cells"), std::string::npos) << err;
    }
}

// The sample in Simple Sudoku's layout comes out as its own text again.
TEST_F(BatchMode, SampleConvertsToItsOwnLayout)
{
    const std::string sample = std::string(NONAGRID_DATA_DIR) + "/four-solutions.";
    ASSERT_EQ(run(runConvert, converting(sample + "txt", WriteFormat::Ss)), 0) << err;
    EXPECT_EQ(out, *readPuzzleText(sample + "ss"));
}

// A search's figures in an order, by that order's own search.
struct Searched {
    long long steps, solutions;
    std::vector<std::string> solutionLines;
};
Searched searchedInOrder(SearchOrder order, const ValueBoard& board, const EmptyList& list)
{
    const std::unique_ptr<OrderedSearch> search = makeOrderedSearch(order, board, list);
    Searched searched{0, 0, {}};
    while (search->nextSolution() && !search->exhausted())
        searched.solutionLines.push_back(digitLine(search->values()));
    searched.steps = search->stepCount();
    searched.solutions = search->solutionCount();
    return searched;
}

class InEachOrder : public BatchMode, public ::testing::WithParamInterface<SearchOrder> {};

// --count with -o: the figures and the solutions, in their order, of that
// order's search, on every puzzle of a collection.
TEST_P(InEachOrder, CountIsThatOrdersSearch)
{
    const SearchOrder order = GetParam();
    // The samples' collection but for its long hard puzzle.
    std::istringstream sample(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/collection.txt"));
    std::string text;
    for (std::string line; std::getline(sample, line);)
        if (line.find("hard-one-solution") == std::string::npos)
            text += line + "\n";
    const std::string path = write(text);
    const std::vector<ReadPuzzle> puzzles = readAll(text, path);
    ASSERT_EQ(puzzles.size(), 5u);
    ConsoleOptions options;
    options.file = path;
    options.order = order;
    options.count = true;
    options.solutions = true;
    ASSERT_EQ(run(runCount, options), 1); // the broken puzzle
    std::string expected;
    for (const ReadPuzzle& p : puzzles) {
        const std::string prefix = std::to_string(p.number) + ": ";
        if (!p.problem.empty()) {
            expected += prefix + p.problem + "\n";
            continue;
        }
        const Searched searched = searchedInOrder(order, p.board, p.list);
        for (const std::string& line : searched.solutionLines)
            expected += line + "\n";
        expected += prefix + countLine(searched.solutions, searched.steps) + "\n";
    }
    EXPECT_EQ(out, expected);
}

// --generate with -o: the search in that order takes a length in the range.
TEST_P(InEachOrder, GeneratedPuzzlesFitTheRangeInThatOrder)
{
    const SearchOrder order = GetParam();
    ConsoleOptions options = generating(2, 11, "100..400");
    options.order = order;
    ASSERT_EQ(run(runGenerate, options), 0) << err;
    const std::vector<ReadPuzzle> puzzles = readAll(out);
    ASSERT_EQ(puzzles.size(), 2u);
    for (const ReadPuzzle& p : puzzles) {
        EXPECT_EQ(countSolutions(valuesOf(p.board), 2), 1);
        const long long steps = searchedInOrder(order, p.board, p.list).steps;
        EXPECT_GE(steps, 100) << orderName(order);
        EXPECT_LE(steps, 400) << orderName(order);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, InEachOrder, ::testing::ValuesIn(kSearchOrders),
                         [](const auto& info) { return std::string(orderName(info.param)); });

ConsoleOptions comparing(const std::string& path, int jobs = 0)
{
    ConsoleOptions options;
    options.file = path;
    options.compare = true;
    options.jobs = jobs;
    return options;
}

// One line per order, row, fc, mrv, prop; in a collection after the puzzle's
// number, with a line for the puzzle that cannot be searched.
TEST_F(BatchMode, CompareGivesEachOrdersLine)
{
    const std::string data = std::string(NONAGRID_DATA_DIR) + "/";
    for (const int jobs : {0, 1, 3}) {
        ASSERT_EQ(run(runCompare, comparing(data + "data4_6.txt", jobs)), 0) << err;
        EXPECT_EQ(out, "row: 2 solutions, 93 steps, first solution at step 40\n"
                       "fc: 2 solutions, 65 steps, first solution at step 18\n"
                       "mrv: 2 solutions, 43 steps, first solution at step 18\n"
                       "prop: 2 solutions, 23 steps, first solution at step 18\n");
        EXPECT_EQ(err, "");
    }
    ASSERT_EQ(run(runCompare, comparing(data + "collection.txt")), 1);
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 21u) << out;
    EXPECT_EQ(lines[0], "1: row: 2 solutions, 93 steps, first solution at step 40");
    EXPECT_EQ(lines[12], "4: row: 0 solutions, 533 steps");
    EXPECT_EQ(lines[13], "4: fc: 0 solutions, 45 steps");
    EXPECT_EQ(lines[14], "4: mrv: 0 solutions, 25 steps");
    EXPECT_EQ(lines[15], "4: prop: 0 solutions, 5 steps");
    EXPECT_EQ(lines[16], "5: row: 1 solution, 264996214 steps, first solution at step 264982472");
    EXPECT_EQ(lines[18], "5: mrv: 1 solution, 1304 steps, first solution at step 1246");
    EXPECT_EQ(lines[19], "5: prop: 1 solution, 59 steps, first solution at step 58");
    EXPECT_EQ(lines[20], "6: " + data + "collection.txt:7:3: a 3 already stands in row 1");

    ASSERT_EQ(run(runCompare, comparing(data + "broken-rule.txt")), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(linesOf(err)[0], "The input configuration is invalid!");
}

// An order past the cap is said to be so and the next goes on; Ctrl+C
// makes the order under way partial and ends the comparison.
TEST_F(BatchMode, CompareStopsAtTheCapAndOnCtrlC)
{
    ConsoleOptions options = comparing(std::string(NONAGRID_DATA_DIR) + "/data4_6.txt", 1);
    std::ostringstream o, e;
    ASSERT_EQ(runCompare(options, o, e, stop, nullptr, 50), 0) << e.str();
    EXPECT_EQ(o.str(), "row: more than 50 steps, not ended; 1 solution found by then, first solution at step 40\n"
                       "fc: more than 50 steps, not ended; 2 solutions found by then, first solution at step 18\n"
                       "mrv: 2 solutions, 43 steps, first solution at step 18\n"
                       "prop: 2 solutions, 23 steps, first solution at step 18\n");

    options.file = write(std::string(81, '.') + "\n");
    std::thread ctrlC([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    EXPECT_EQ(run(runCompare, options), 130);
    ctrlC.join();
    EXPECT_TRUE(std::regex_match(out, std::regex("row: partial: [0-9]+ solutions, [1-9][0-9]* steps so far "
                                                 "\\(interrupted\\)\n")))
        << out;
}

ConsoleOptions withStats(const std::string& path, StatsFormat format, bool compare, int jobs = 0)
{
    ConsoleOptions options;
    options.file = path;
    options.stats = format;
    options.compare = compare;
    options.order = SearchOrder::Propagate;
    options.jobs = jobs;
    return options;
}

// Past a cap far enough to be walked to rather than stepped, each line
// tells the solutions and the first solution's step of the steps up to
// the cap, the same with any -j, and the same as the statistics' rows of
// the same cap.
TEST_F(BatchMode, PastTheCapTheLineTellsTheFiguresUpToIt)
{
    const long long cap = 100'000'000;
    const std::string empty = write(std::string(81, '.') + "\n");
    ConsoleOptions stats = withStats(empty, StatsFormat::Csv, true);
    std::ostringstream s, se;
    ASSERT_EQ(runStats(stats, s, se, stop, nullptr, cap), 0) << se.str();
    const std::vector<std::string> rows = linesOf(s.str());
    ASSERT_EQ(rows.size(), 1 + kSearchOrders.size());
    for (const int jobs : {1, 0}) {
        ConsoleOptions options = comparing(empty, jobs);
        std::ostringstream o, e;
        ASSERT_EQ(runCompare(options, o, e, stop, nullptr, cap), 0) << e.str();
        const std::vector<std::string> lines = linesOf(o.str());
        ASSERT_EQ(lines.size(), kSearchOrders.size());
        for (std::size_t k = 0; k < kSearchOrders.size(); ++k) {
            // 1,row (not ended),<solutions>,<steps>,<first solution>,...
            std::smatch row;
            ASSERT_TRUE(std::regex_search(rows[1 + k], row, std::regex("^1,[a-z]+ \\(not ended\\),([0-9]+),[0-9]+,([0-9]+),")))
                << rows[1 + k];
            EXPECT_EQ(lines[k], std::string(orderName(kSearchOrders[k])) + ": more than " + std::to_string(cap) +
                                    " steps, not ended; " + row[1].str() + " solutions found by then, first solution at step " +
                                    row[2].str())
                << "jobs " << jobs;
        }
    }
}

// The header once, then a row for each puzzle and order, in the order of
// the puzzles on any number of threads; the figures are those of the
// statistics of each search; a puzzle that cannot be searched has no row.
TEST_F(BatchMode, StatsGiveARowForEachPuzzleAndOrder)
{
    // The sample collection without its hard puzzle, whose row order takes
    // too long to step through here, and with a puzzle that breaks the rule.
    std::string text;
    for (const ReadPuzzle& p : readAll(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/collection.txt")))
        if (p.problem.empty() && p.number != 5)
            text += digitLine(p.board) + "\n";
    text += "11" + std::string(79, '0') + "\n" + text;
    const std::string collection = write(text);
    const std::vector<ReadPuzzle> puzzles = readAll(text, collection);
    ASSERT_EQ(puzzles.size(), 9u);
    for (const int jobs : {1, 3}) {
        ASSERT_EQ(run(runStats, withStats(collection, StatsFormat::Csv, true, jobs)), 1) << err;
        const std::vector<std::string> lines = linesOf(out);
        ASSERT_EQ(lines.size(), 1 + 8 * kSearchOrders.size()) << out;
        EXPECT_EQ(lines[0], kStatsHeader);
        std::size_t row = 1;
        for (const ReadPuzzle& puzzle : puzzles) {
            if (!puzzle.problem.empty()) {
                EXPECT_NE(err.find("5: "), std::string::npos) << err;
                continue;
            }
            for (SearchOrder order : kSearchOrders) {
                const OrderStatistics figures = statisticsOf(order, valuesOf(puzzle.board), puzzle.list);
                EXPECT_EQ(lines[row++], statsCsvRow(puzzle.number, order, figures)) << "jobs " << jobs;
            }
        }
    }
    // The rows as they read, with an empty first solution for none.
    ASSERT_EQ(run(runStats, withStats(std::string(NONAGRID_DATA_DIR) + "/collection.txt", StatsFormat::Csv, false)),
              1);
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 6u) << out;
    EXPECT_EQ(lines[1], "1,prop,2,23,18,22,1,20,0,18");
    EXPECT_EQ(lines[4], "4,prop,0,5,,4,1,4,1,4");
    EXPECT_EQ(lines[5], "5,prop,1,59,58,58,1,58,0,58");
}

TEST_F(BatchMode, StatsAsJsonLines)
{
    ASSERT_EQ(run(runStats, withStats(std::string(NONAGRID_DATA_DIR) + "/data4_6.txt", StatsFormat::Json, true)), 0)
        << err;
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), kSearchOrders.size());
    EXPECT_EQ(lines[0], "{\"puzzle\":1,\"order\":\"row\",\"solutions\":2,\"steps\":93,\"first_solution\":40,"
                        "\"placements\":47,\"backs\":46,\"forced\":0,\"dead_ends\":4,\"deepest\":18,"
                        "\"placements_by_depth\":[3,3,5,5,5,2,2,2,2,2,2,2,2,2,2,2,2,2]}");
    EXPECT_EQ(lines[3], "{\"puzzle\":1,\"order\":\"prop\",\"solutions\":2,\"steps\":23,\"first_solution\":18,"
                        "\"placements\":22,\"backs\":1,\"forced\":20,\"dead_ends\":0,\"deepest\":18,"
                        "\"placements_by_depth\":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,2,2,2]}");
    // No solution: null, not an empty field.
    ConsoleOptions fourth = withStats(std::string(NONAGRID_DATA_DIR) + "/collection.txt", StatsFormat::Json, false);
    fourth.puzzle = 4;
    ASSERT_EQ(run(runStats, fourth), 0) << err;
    EXPECT_EQ(out, "{\"puzzle\":4,\"order\":\"prop\",\"solutions\":0,\"steps\":5,\"first_solution\":null,"
                   "\"placements\":4,\"backs\":1,\"forced\":4,\"dead_ends\":1,\"deepest\":4,"
                   "\"placements_by_depth\":[1,1,1,1]}\n");
}

// Past the cap a row says it has not ended, and Ctrl+C marks the rows under
// way as partial: neither is passed off as whole.
TEST_F(BatchMode, StatsCutShortAreMarked)
{
    ConsoleOptions options = withStats(std::string(NONAGRID_DATA_DIR) + "/data4_6.txt", StatsFormat::Csv, true, 1);
    std::ostringstream o, e;
    ASSERT_EQ(runStats(options, o, e, stop, nullptr, 50), 0) << e.str();
    const std::vector<std::string> capped = linesOf(o.str());
    ASSERT_EQ(capped.size(), 5u);
    EXPECT_EQ(capped[1].substr(0, 20), "1,row (not ended),1,");
    EXPECT_EQ(capped[3], "1,mrv,2,43,18,22,21,0,0,18");

    options = withStats(write(std::string(81, '.') + "\n"), StatsFormat::Json, false, 1);
    std::thread ctrlC([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    EXPECT_EQ(run(runStats, options), 130);
    ctrlC.join();
    EXPECT_TRUE(std::regex_match(out, std::regex("\\{\"puzzle\":1,\"order\":\"prop\",\"solutions\":[0-9]+,"
                                                 "\"steps\":[1-9][0-9]*,.*,\"partial\":true\\}\n")))
        << out;
}

} // namespace
} // namespace nonagrid::console
