#include "count_mode.h"

#include "enumeration.h"
#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace nonagrid::console {
namespace {

using testing::DesktopRun;
using testing::runDesktop;

std::string sample(const char* name) { return *readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name); }

class Counting : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("nonagrid-count-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& text, const std::string& name = "p.txt")
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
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
        const std::string expected = countLine(static_cast<long long>(desktop.atSolution.size()), desktop.atEnd) + "\n";
        for (int jobs : {1, 2, 7}) {
            ConsoleOptions options = on(std::string(NONAGRID_DATA_DIR) + "/" + name);
            options.jobs = jobs;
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
    enumeration.countUp(list.count, list.entries.data(), board, 0);
    std::vector<std::string> lines;
    for (const ValueBoard& solution : collector.solutions)
        lines.push_back(digitLine(solution) + "\n");

    ConsoleOptions options = on(path);
    options.solutions = true;
    ASSERT_EQ(count(options), 0);
    EXPECT_EQ(out, lines[0] + lines[1] + lines[2] + lines[3] + countLine(4, desktop.atEnd) + "\n");

    for (long long limit : {1, 3, 4, 5}) {
        options.limit = limit;
        options.solutions = limit == 3;
        ASSERT_EQ(count(options), 0);
        const long long shown = std::min<long long>(limit, 4);
        const long long steps = limit <= 4 ? desktop.atSolution[limit - 1] : desktop.atEnd;
        std::string expected = limit == 3 ? lines[0] + lines[1] + lines[2] : "";
        EXPECT_EQ(out, expected + countLine(shown, steps) + "\n") << "limit " << limit;
    }
}

TEST_F(Counting, CollectionsAnswerEveryPuzzleInOrder)
{
    const std::string easy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";
    std::string clash = easy;
    clash[2] = '3';
    const std::string path = write("# three good, two bad\n" + easy + " one\n" + easy.substr(0, 70) + "\n" + clash +
                                   "\n" + std::string(testing::kCompleteGrid) + "\n" + easy + "\n");
    const DesktopRun desktop = runDesktop(easy);
    const std::string easyLine = countLine(1, desktop.atEnd);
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
    one.puzzle = 4;
    EXPECT_EQ(count(one), 0);
    EXPECT_EQ(out, "1 solution, 0 steps\n") << "one puzzle picked: no number";
    one.puzzle = 6;
    EXPECT_EQ(count(one), 1);
    EXPECT_EQ(err, path + ": there is no puzzle 6; the file holds 5\n");
}

// What is said of a file goes to the errors, apart from the results.
TEST_F(Counting, FilesThatCannotBeCounted)
{
    EXPECT_EQ(count(on((dir / "missing.txt").string())), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "cannot open the file " + (dir / "missing.txt").string() + "!!\n");

    const std::string broken = write("2\n0,0,5\n0,8,5\n");
    EXPECT_EQ(count(on(broken)), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "The input configuration is invalid!\n" + broken + ":3:1: a 5 already stands in row 1\n");
}

// Stops the count as soon as it begins.
struct InterruptAtBegin : ProgressDisplay {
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
        interrupt = false;
        ConsoleOptions options = on(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
        options.solutions = solutions;
        EXPECT_EQ(count(options, &stop), 130);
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
    EXPECT_GE(progress.last.covered, 0.0);
    EXPECT_LE(progress.last.covered, 1.0);
}

TEST(ProgressBar, ShowsShareRateAndTimeLeft)
{
    struct Case {
        CountStatus status;
        double seconds;
        int width;
        const char* line;
    };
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
        EXPECT_LT(static_cast<int>(line.size()), c.width) << "fits the terminal's width";
    }
}

} // namespace
} // namespace nonagrid::console
