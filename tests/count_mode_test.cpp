/*
 * Runs runCount on puzzle files, some from the data folder and some written to a temporary one,
 * and compares its text and status with figures from separate searches. runDesktop supplies the
 * step counter at each solution and at the end, Enumeration with a SolutionCollector supplies the
 * solutions in order, and countLine turns figures into the expected line. Tests built on Counting
 * hand its interrupt flag to runCount; count() does not clear it, so a test that counts again
 * after a stop must reset it first. Small ProgressDisplay types stop or sample a count from
 * inside, and TerminalProgress::line is checked separately with fixed figures.
 */
#include "count_mode.h"
#include "test_folder.h"
#include "figures_line.h"

#include "enumeration.h"
#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace nonagrid::console {
namespace {

using testing::DesktopRun;
using testing::runDesktop;

// The result is dereferenced without a check, so name must be a readable file in the data folder.
std::string sample(const char* name) { return *readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name); }

// GoogleTest builds a new fixture for each test, so the flag starts false and the output strings
// start empty every time.
class Counting : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::testFolder("nonagrid-count-");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the newlines as given, so line and column numbers in expected messages
    // match the text. The temporary stream closes at the end of its statement, before the path is
    // handed out. A second write under the same name replaces the first file.
    std::string write(const std::string& text, const std::string& name = "p.txt")
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // The options are a copy, so setting count here does not change the caller's. New streams on
    // each call mean out and err hold the text of the latest count, never a mixture.
    int count(ConsoleOptions options, ProgressDisplay* progress = nullptr)
    {
        options.count = true;
        std::ostringstream o, e;
        const int status = runCount(options, o, e, interrupt, progress);
        out = o.str();
        err = e.str();
        return status;
    }
    ConsoleOptions on(const std::string& path)
    {
        ConsoleOptions options;
        options.file = path;
        return options;
    }

    std::filesystem::path dir;
    // Passed to runCount, which watches it and also raises it itself when a write fails.
    std::atomic<bool> interrupt{false};
    std::string out, err;
};

// The steps are the desktop program's counter at the end of the search, on
// any number of threads.
TEST_F(Counting, OnePuzzleOneLine)
{
    for (const char* name : {"data4_6.txt", "four-solutions.txt", "no-solution.txt", "easy-one-solution.sdk",
                             "four-solutions.ss"}) {
        const DesktopRun desktop = runDesktop(sample(name));
        // atSolution has one entry for each solution found, so its size is the number of
        // solutions.
        const std::string expected = countLine(static_cast<long long>(desktop.atSolution.size()), desktop.atEnd) + "\n";
        for (int jobs : {1, 2, 7}) {
            ConsoleOptions options = on(std::string(NONAGRID_DATA_DIR) + "/" + name);
            options.jobs = jobs;
            // A puzzle with no solution has still been counted: its status is 0 as well.
            ASSERT_EQ(count(options), 0) << err;
            EXPECT_EQ(out, expected) << name << " on " << jobs;
            EXPECT_EQ(err, "");
        }
    }
    EXPECT_EQ(countLine(1, 5), "1 solution, 5 steps");
    EXPECT_EQ(countLine(0, 5), "0 solutions, 5 steps");
}

// Each solution first, in the search's order, then the figures; with a
// limit, the counter when the N-th appeared.
TEST_F(Counting, SolutionsAndLimit)
{
    const std::string text = sample("four-solutions.txt");
    const std::string path = write(text);
    const DesktopRun desktop = runDesktop(text);
    ASSERT_EQ(desktop.atSolution.size(), 4u);

    ValueBoard board{};
    EmptyList list;
    ASSERT_TRUE(readConsolePuzzle(text, board, list));
    SolutionCollector collector;
    Enumeration enumeration(collector);
    // Fills collector.solutions in the order the search finds them, which is the order the printed
    // lines must have.
    enumeration.countUp(list.count, list.entries.data(), board, 0);
    std::vector<std::string> lines;
    for (const ValueBoard& solution : collector.solutions)
        lines.push_back(digitLine(solution) + "\n");

    ConsoleOptions options = on(path);
    options.solutions = true;
    ASSERT_EQ(count(options), 0);
    EXPECT_EQ(out, lines[0] + lines[1] + lines[2] + lines[3] + countLine(4, desktop.atEnd) + "\n");

    // The limits lie on both sides of the four solutions. Limit 4 is reached, so the steps are
    // those at the fourth solution, not at the end of the search; limit 5 is never reached, so the
    // whole search is run and its final counter shown.
    for (long long limit : {1, 3, 4, 5}) {
        options.limit = limit;
        // One limit prints solutions and the others do not, so a limit is tried both ways with the
        // same options object.
        options.solutions = limit == 3;
        ASSERT_EQ(count(options), 0);
        const long long shown = std::min<long long>(limit, 4);
        // The entries count from zero: limit 3 reads atSolution[2].
        const long long steps = limit <= 4 ? desktop.atSolution[limit - 1] : desktop.atEnd;
        std::string expected = limit == 3 ? lines[0] + lines[1] + lines[2] : "";
        EXPECT_EQ(out, expected + countLine(shown, steps) + "\n") << "limit " << limit;
    }
}

TEST_F(Counting, CollectionsAnswerEveryPuzzleInOrder)
{
    const std::string easy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";
    std::string clash = easy;
    // The third cell was empty and the row already starts with a 3, so the clash is reported at
    // column 3.
    clash[2] = '3';
    const std::string path = write("# three good, two bad\n" + easy + " one\n" + easy.substr(0, 70) + "\n" + clash +
                                   "\n" + std::string(testing::kCompleteGrid) + "\n" + easy + "\n");
    const DesktopRun desktop = runDesktop(easy);
    const std::string easyLine = countLine(1, desktop.atEnd);
    // In a collection a broken puzzle's message takes its place among the results, under its own
    // number, and the puzzles after it are still counted.
    const std::string expected = "1: " + easyLine + "\n" + "2: " + path + ":3:71: the line ends after 70 cells\n" +
                                 "3: " + path + ":4:3: a 3 already stands in row 1\n" +
                                 "4: 1 solution, 0 steps\n" + "5: " + easyLine + "\n";
    for (int jobs : {1, 4}) {
        ConsoleOptions options = on(path);
        options.jobs = jobs;
        EXPECT_EQ(count(options), 1) << "a puzzle could not be counted";
        EXPECT_EQ(out, expected);
    }
    ConsoleOptions one = on(path);
    // With one puzzle picked, the broken ones elsewhere in the file no longer affect the status.
    one.puzzle = 4;
    EXPECT_EQ(count(one), 0);
    EXPECT_EQ(out, "1 solution, 0 steps\n") << "one puzzle picked: no number";
    // Broken puzzles count towards the five, so 6 is the first number out of range.
    one.puzzle = 6;
    EXPECT_EQ(count(one), 1);
    EXPECT_EQ(err, path + ": there is no puzzle 6; the file holds 5\n");
}

// What is said of a file goes to the errors, apart from the results.
TEST_F(Counting, FilesThatCannotBeCounted)
{
    EXPECT_EQ(count(on((dir / "missing.txt").string())), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "cannot open the file " + (dir / "missing.txt").string() + "!!\n" + "nonagrid_console: " +
                       (dir / "missing.txt").string() + ": No such file or directory\n");

    const std::string broken = write("2\n0,0,5\n0,8,5\n");
    EXPECT_EQ(count(on(broken)), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "The input configuration is invalid!\n" + broken + ":3:1: a 5 already stands in row 1\n");
}

// Stops the count as soon as it begins.
struct InterruptAtBegin : ProgressDisplay {
    // Keeps a reference to the caller's flag, so the flag must outlive this object.
    explicit InterruptAtBegin(std::atomic<bool>& flag) : flag(flag) {}
    void begin(StatusSource) override { flag = true; }
    void end() override {}
    std::atomic<bool>& flag;
};

// A count stopped from outside prints what it has, marked, with status 130.
TEST_F(Counting, InterruptedCountsSaySo)
{
    InterruptAtBegin stop(interrupt);
    for (bool solutions : {false, true}) {
        // The round before left the flag raised; without this the second count would start already
        // stopped.
        interrupt = false;
        ConsoleOptions options = on(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
        options.solutions = solutions;
        EXPECT_EQ(count(options, &stop), 130);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. With solutions on, it also demands that no solution line was printed first.
        EXPECT_EQ(out.rfind("partial: ", 0), 0u) << out;
        EXPECT_NE(out.find(" so far (interrupted)\n"), std::string::npos) << out;
    }
}

struct RecordingProgress : ProgressDisplay {
    int begun = 0, ended = 0;
    CountStatus last;
    void begin(StatusSource source) override
    {
        ++begun;
        // Asks for the status inside begin, so the source has to be usable from that moment.
        last = source();
    }
    void end() override { ++ended; }
};

TEST_F(Counting, ProgressIsShownAroundEachCount)
{
    RecordingProgress progress;
    ASSERT_EQ(count(on(std::string(NONAGRID_DATA_DIR) + "/data4_6.txt"), &progress), 0);
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
    // The figure was taken as the count began, so only its range is checked.
    EXPECT_GE(progress.last.covered, 0.0);
    EXPECT_LE(progress.last.covered, 1.0);
}

// What the bar would show just before each result line, and at the end.
struct SamplingProgress : ProgressDisplay {
    StatusSource source;
    std::vector<CountStatus> beforeLines;
    CountStatus atEnd;
    // The source is kept and called again in withoutBar and end, so it must stay valid until end
    // returns.
    void begin(StatusSource s) override { source = std::move(s); }
    void end() override { atEnd = source(); }
    // Samples before calling write, so each entry shows the state ahead of the line about to be
    // printed.
    void withoutBar(const std::function<void()>& write) override
    {
        beforeLines.push_back(source());
        write();
    }
};

// A collection's bar moves with it, batch after batch: the puzzles under
// way, how many are done, never more than have been counted, and the share
// of the batch.
TEST_F(Counting, ACollectionsProgressMovesWithIt)
{
    const std::string easy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";
    constexpr int kPuzzles = 600; // a batch and part of another
    std::string text;
    for (int i = 0; i < kPuzzles; ++i)
        text += easy + "\n";
    const std::string path = write(text);
    for (bool solutions : {false, true}) {
        SamplingProgress progress;
        ConsoleOptions options = on(path);
        options.solutions = solutions;
        options.jobs = 2;
        ASSERT_EQ(count(options, &progress), 0) << err;
        ASSERT_FALSE(progress.beforeLines.empty());
        long long done = 0;
        for (const CountStatus& s : progress.beforeLines) {
            EXPECT_GE(s.done, done) << "done never goes back";
            done = s.done;
            EXPECT_LE(s.done, s.last) << "no more done than are numbered";
        }
        // The second batch starts at puzzle 513, after a first one of 512, and holds the remaining
        // 88. Its last number is 600, the end of the file, not that of a full batch.
        EXPECT_EQ(progress.beforeLines.back().first, 513);
        EXPECT_EQ(progress.atEnd.first, 513);
        EXPECT_EQ(progress.atEnd.last, kPuzzles);
        EXPECT_EQ(progress.atEnd.done, kPuzzles) << "-s " << solutions;
        EXPECT_NEAR(progress.atEnd.covered, 1.0, 1e-9);
    }
}

TEST(ProgressBar, ShowsShareRateAndTimeLeft)
{
    struct Case {
        CountStatus status;
        double seconds;
        int width;
        const char* line;
    };
    // The status lists share covered, steps, first puzzle, last puzzle and puzzles done. In the
    // first case 200 million steps in 2 seconds give 100.0 M steps/s, and half covered in 2
    // seconds leaves another 2. As the width shrinks, the puzzle numbers, the time left and the
    // rate give way, and below 20 columns nothing is shown. Filled cells round down: a quarter of
    // 15 is 3.75 and shows 3. A share above 1 is shown as 100%, and a share of 0 gives no basis
    // for a time left.
    for (const Case& c : {
             Case{{0.5, 200'000'000}, 2.0, 80, "[##################..................]  50.0%  100.0 M steps/s  about 0:02 left"},
             Case{{0.0, 0}, 1.0, 60, "[................]   0.0%  0.0 M steps/s  time left unknown"},
             Case{{0.25, 1'000'000'000}, 3600.0, 40, "[###............]  25.0%  0.3 M steps/s"},
             Case{{0.25, 1'000'000'000}, 3600.0, 30, "[#####...............]  25.0%"},
             Case{{0.25, 1'000'000'000}, 3600.0, 20, "[##........]  25.0%"},
             Case{{0.25, 1'000'000'000}, 3600.0, 19, ""},
             Case{{1.5, 10}, 1.0, 80, "[######################################] 100.0%  0.0 M steps/s  about 0:00 left"},
             Case{{0.5, 200'000'000, 513, 1024, 530}, 2.0, 100,
                  "puzzles 513-1024, 530 done [##############...............]  50.0%  100.0 M steps/s  about 0:02 left"},
             Case{{0.5, 200'000'000, 7, 7, 6}, 2.0, 60, "puzzle 7, 6 done [########........]  50.0%  100.0 M steps/s"},
             Case{{0.5, 200'000'000, 513, 1024, 530}, 2.0, 40, "[###############...............]  50.0%"},
         })
    {
        const std::string line = TerminalProgress::line(c.status, c.seconds, c.width);
        EXPECT_EQ(line, c.line);
        // Strictly less, so the last column stays free: the width 20 line has 19 characters.
        EXPECT_LT(static_cast<int>(line.size()), c.width) << "fits the terminal's width";
    }
}

} // namespace
} // namespace nonagrid::console

namespace nonagrid::console {
namespace {

// What --count prints for one puzzle, worked out from the desktop program's
// search and the terminal program's recursion: every solution when asked
// for, up to the limit, then the figures at the end or at the limit. A
// complete board is its own one solution, in no steps.
std::string expectedCount(const std::string& line, bool solutions, long long limit)
{
    ValueBoard board{};
    EmptyList list;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(readConsolePuzzle(line, board, list));
    // Any limit above zero is at least 1, so a limit cannot change the answer for a complete
    // board.
    if (list.count == 0)
        return (solutions ? line + "\n" : "") + countLine(1, 0) + "\n";
    const DesktopRun desktop = runDesktop(line);
    SolutionCollector collector;
    Enumeration enumeration(collector);
    enumeration.countUp(list.count, list.entries.data(), board, 0);
    // The loop below takes its bound from the desktop's figures but its lines from the collector,
    // so the two must agree on the number.
    EXPECT_EQ(collector.solutions.size(), desktop.atSolution.size());
    const long long all = static_cast<long long>(desktop.atSolution.size());
    // A limit of 0 means no limit.
    const long long shown = limit > 0 ? std::min(limit, all) : all;
    std::string text;
    for (long long i = 0; solutions && i < shown; ++i)
        text += digitLine(collector.solutions[static_cast<std::size_t>(i)]) + "\n";
    // With four solutions, limit 3 takes the counter at the third, atSolution[2]; with one
    // solution, limit 3 is never reached and the counter at the end is used.
    const long long steps = limit > 0 && limit <= all ? desktop.atSolution[static_cast<std::size_t>(limit - 1)]
                                                      : desktop.atEnd;
    return text + countLine(shown, steps) + "\n";
}

// The puzzles the table counts, as lines: few and many solutions, none, and
// a complete board.
std::vector<std::string> tablePuzzles()
{
    // The samples are read and written back as digit lines, so files of other layouts can stand
    // together in one collection.
    std::vector<std::string> lines;
    for (const char* name : {"data4_6.txt", "four-solutions.txt", "no-solution.txt", "easy-one-solution.txt"}) {
        ValueBoard board{};
        EmptyList list;
        EXPECT_TRUE(readConsolePuzzle(sample(name), board, list));
        lines.push_back(digitLine(board));
    }
    // Goes in at index 2, which leaves four-solutions.txt at index 1, where the single-puzzle
    // cases of CountTable look for it.
    lines.insert(lines.begin() + 2, testing::kCompleteGrid);
    lines.push_back(testing::withHoles({0, 1, 2, 9, 10, 11, 30, 31, 32, 33, 50, 51, 52, 53, 60, 61, 62, 70, 71, 72}));
    return lines;
}

struct CountCase {
    bool collection;
    bool solutions;
    long long limit;
    int jobs;
};

// Joins the fixture's folder and count() with a CountCase parameter for each test.
class CountTable : public Counting, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTable, MatchesTheSearch)
{
    const CountCase c = GetParam();
    const std::vector<std::string> lines = tablePuzzles();
    std::string text, expected;
    const std::size_t n = c.collection ? lines.size() : 1;
    for (std::size_t i = 0; i < n; ++i) {
        // A single puzzle is the one with four solutions, so limits 1 and 3 both cut its search
        // short.
        const std::string& line = c.collection ? lines[i] : lines[1];
        text += line + "\n";
        std::string one = expectedCount(line, c.solutions, c.limit);
        // Starting at size - 2 skips the final newline, so the search finds the one before the
        // last line, and the number goes just after it. For puzzle 1, "A\nB\n" has that newline at
        // index 1, so "1: " is inserted at 2, giving "A\n1: B\n". If there is no earlier newline,
        // the figures are the whole text and the number goes at the front.
        if (c.collection) // the figures numbered, the solutions as they are
            one.insert(one.rfind('\n', one.size() - 2) == std::string::npos ? 0 : one.rfind('\n', one.size() - 2) + 1,
                       std::to_string(i + 1) + ": ");
        expected += one;
    }
    ConsoleOptions options = on(write(text));
    options.solutions = c.solutions;
    options.limit = c.limit;
    options.jobs = c.jobs;
    EXPECT_EQ(count(options), 0) << err;
    EXPECT_EQ(out, expected);
    EXPECT_EQ(err, "");
}

std::vector<CountCase> countCases()
{
    // Two file kinds, solutions on or off, three limits and two thread counts give 24 cases.
    std::vector<CountCase> cases;
    for (bool collection : {false, true})
        for (bool solutions : {false, true})
            for (long long limit : {0, 1, 3})
                for (int jobs : {1, 4})
                    cases.push_back({collection, solutions, limit, jobs});
    return cases;
}

// GoogleTest needs a distinct name for each case, made of letters, digits and underscores here. A
// limit of 0 adds nothing, so names run from one_j1 to collection_s_l3_j4.
INSTANTIATE_TEST_SUITE_P(Modes, CountTable, ::testing::ValuesIn(countCases()), [](const auto& info) {
    const CountCase& c = info.param;
    return std::string(c.collection ? "collection" : "one") + (c.solutions ? "_s" : "") +
           (c.limit ? "_l" + std::to_string(c.limit) : "") + "_j" + std::to_string(c.jobs);
});

} // namespace
} // namespace nonagrid::console

namespace nonagrid::console {
namespace {

// A collection of several batches: every puzzle gets its line, in order,
// whatever the options.
TEST_F(Counting, LongCollectionsAnswerEveryPuzzle)
{
    const std::string easy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";
    constexpr int kPuzzles = 1500;
    std::string text;
    for (int i = 0; i < kPuzzles; ++i)
        text += (i == 700 ? easy.substr(0, 80) : easy) + "\n";
    const std::string path = write(text);
    const DesktopRun desktop = runDesktop(easy);
    struct Run {
        bool solutions;
        long long limit;
        int jobs;
    };
    for (const Run& r : {Run{false, 0, 0}, Run{true, 0, 0}, Run{false, 1, 0}, Run{false, 0, 1}}) {
        ConsoleOptions options = on(path);
        options.solutions = r.solutions;
        options.limit = r.limit;
        options.jobs = r.jobs;
        EXPECT_EQ(count(options), 1) << "the broken puzzle";
        // Limit 1 stops at the first solution, so the counter is the one at that point, before the
        // rest of the search is run.
        const std::string easyLine = countLine(1, r.limit == 1 ? desktop.atSolution[0] : desktop.atEnd);
        std::istringstream lines(out);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            // A solution line is bare digits, while a numbered answer contains a colon; skipping
            // the former keeps number in step with the puzzles.
            if (r.solutions && line.find(':') == std::string::npos)
                continue;
            ++number;
            if (number == 701)
                EXPECT_EQ(line, "701: " + path + ":701:81: the line ends after 80 cells");
            else
                ASSERT_EQ(line, std::to_string(number) + ": " + easyLine);
        }
        // The loop compares just the lines that are there; this catches answers missing at the end
        // or left over.
        EXPECT_EQ(number, kPuzzles) << "-s " << r.solutions << " -l " << r.limit << " -j " << r.jobs;
    }
}

// An output that takes so many bytes and then fails.
class FailingOutput : public std::streambuf {
public:
    explicit FailingOutput(std::size_t room) : room(room) {}
    std::size_t attempts = 0;

protected:
    // No buffer is ever set, so each character written arrives here singly and attempts counts
    // characters, not calls to write.
    int_type overflow(int_type c) override
    {
        ++attempts;
        return room-- > 0 ? c : traits_type::eof();
    }

private:
    std::size_t room;
};

// A write that fails stops the count at once, whether solutions stream
// out or the figures of a collection come a line at a time.
TEST_F(Counting, FailedWritesStopTheCount)
{
    std::string many; // a puzzle of many solutions, counted over and over
    // Eighteen open cells make the solution lines far longer together than the output has room
    // for.
    const std::string puzzle = testing::withHoles({0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22, 23});
    for (int i = 0; i < 2000; ++i)
        many += puzzle + "\n";
    for (bool solutions : {true, false}) {
        ConsoleOptions options = on(write(solutions ? puzzle + "\n" : many));
        // The count() helper always writes to string streams, so this test calls runCount itself
        // and must set the option that count() would set.
        options.count = true;
        options.solutions = solutions;
        options.jobs = 1;
        // A solution line takes 82 bytes with its newline, so with solutions on the failure comes
        // within the second one.
        FailingOutput failing(100);
        std::ostream o(&failing);
        std::ostringstream e;
        EXPECT_EQ(runCount(options, o, e, interrupt, nullptr), 1);
        // Nothing in this test raises the flag, so runCount did so itself. The failure is told by
        // status 1 alone, with no error text.
        EXPECT_TRUE(interrupt.load());
        EXPECT_LT(failing.attempts, 300u) << "nothing written after the failure";
        EXPECT_EQ(e.str(), "");
        // Clears the flag that the failure raised, so the next round starts as a fresh count.
        interrupt = false;
    }
}

} // namespace
} // namespace nonagrid::console
