#include "search_stepper.h"

#include "enumeration.h"
#include "grids.h"
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

// Records what a step asks of the view.
class RecordingHost : public StepperHost {
public:
    void stopStepTimer() override { ++timerStops; }
    void invalidateArea(const Rect& area) override { invalidated.push_back(area); }

    int timerStops = 0;
    std::vector<Rect> invalidated;
};

class Stepper : public ::testing::Test {
protected:
    void load(const std::string& text)
    {
        std::ostringstream diagnostics;
        ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics)) << diagnostics.str();
        stepper.reset();
    }
    void loadDigits(const std::string& digits) { load(testing::puzzleText(digits)); }
    std::string digits() const
    {
        std::string s;
        for (int i = 0; i < kCells; ++i)
            s += board[i].getValue() >= 0 && board[i].getValue() <= 9 ? char('0' + board[i].getValue()) : '?';
        return s;
    }

    Board board;
    EmptyList list;
    RecordingHost host;
    SearchStepper stepper{board, list, host};
};

// The grid of the worked example: (0, 0) takes only 1, then (0, 1) only 2.
const std::string kExampleGrid =
    "123456789" "456789123" "789123456" "234567891" "567891234"
    "891234567" "345678912" "678912345" "912345678";

TEST_F(Stepper, WorkedExampleStepByStepThroughTheRestart)
{
    loadDigits(testing::withHoles({0, 1}, kExampleGrid));
    ASSERT_EQ(list.count, 2);
    for (int i = 0; i < 2; ++i)
        board[i].setRect(Rect{10 + 50 * i, 200, 59 + 50 * i, 249});

    struct Row {
        int cell, valueAfter, position, steps, solutions, timerStops;
    };
    const std::vector<Row> rows{
        {0, 1, 1, 1, 0, 0},
        {1, 2, 1, 2, 1, 0},  // solution: back to the last cell
        {1, 0, 0, 3, 1, 0},  // 3..9 all stand in row 0
        {0, 0, -1, 4, 1, 1}, // exhausted, the timer stopped
        {0, 1, 1, 1, 0, 1},  // a new search, counters reset first
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const Row& r = rows[i];
        host.invalidated.clear();
        stepper.step();
        EXPECT_EQ(board[r.cell].getValue(), r.valueAfter);
        EXPECT_EQ(stepper.position, r.position);
        EXPECT_EQ(stepper.stepCount, r.steps);
        EXPECT_EQ(stepper.solutionCount, r.solutions);
        EXPECT_EQ(host.timerStops, r.timerStops);
        // The cell worked on, united with the counter corner, and nothing more.
        ASSERT_EQ(host.invalidated.size(), 1u);
        EXPECT_EQ(host.invalidated[0], unite(board[r.cell].getRect(), SearchStepper::kCounterArea));
    }
}

TEST_F(Stepper, OneSolutionThenExhaustedWithTheBoardAsLoaded)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/easy-one-solution.txt");
    ASSERT_TRUE(text);
    load(*text);
    const std::string loaded = digits();
    int solutionSteps = 0;
    while (stepper.position >= 0) {
        stepper.step();
        if (stepper.solutionCount == 1 && solutionSteps == 0) {
            solutionSteps = stepper.stepCount;
            EXPECT_EQ(digits().find('0'), std::string::npos) << "a solution fills every cell";
        }
        ASSERT_LT(stepper.stepCount, 1'000'000);
    }
    EXPECT_GT(solutionSteps, 0);
    EXPECT_EQ(stepper.solutionCount, 1);
    EXPECT_EQ(digits(), loaded);
    EXPECT_EQ(host.timerStops, 1);
}

TEST_F(Stepper, CellHoldingNineIsWithdrawnAtOnce)
{
    loadDigits(testing::withHoles({40, 41}));
    board[40].setValue(9);
    stepper.step();
    EXPECT_EQ(board[40].getValue(), 0);
    EXPECT_EQ(stepper.stepCount, 1);
    EXPECT_EQ(stepper.position, -1);
}

TEST_F(Stepper, GivensThatBreakTheRuleAreSearchedAllTheSame)
{
    std::string digits = testing::withHoles({0});
    digits[79] = digits[80]; // two equal givens in the bottom row
    loadDigits(digits);
    stepper.step();
    EXPECT_EQ(board[0].getValue(), testing::kCompleteGrid[0] - '0');
    EXPECT_EQ(stepper.solutionCount, 1);
}

TEST_F(Stepper, OneEmptyCellMovesForwardAndBackInOneStep)
{
    loadDigits(testing::withHoles({44}));
    stepper.step();
    EXPECT_EQ(stepper.solutionCount, 1);
    EXPECT_EQ(stepper.position, 0);
    stepper.step();
    EXPECT_EQ(stepper.position, -1);
}

TEST_F(Stepper, EmptyListTouchesNoCellAndEndsExhausted)
{
    board[0].setValue(3); // must stay: there is no listed cell to work on
    list.entries[0] = 0;  // a stale entry beyond the count
    stepper.step();
    EXPECT_EQ(board[0].getValue(), 3);
    EXPECT_EQ(stepper.position, -1);
    EXPECT_EQ(stepper.stepCount, 0);
    EXPECT_EQ(host.timerStops, 1);
    EXPECT_TRUE(host.invalidated.empty());

    loadDigits(testing::kCompleteGrid); // a full grid leaves the list empty too
    stepper.step();
    EXPECT_EQ(stepper.position, -1);
    EXPECT_EQ(digits(), testing::kCompleteGrid);
}

// A board whose every cell holds a digit is its own one solution, found
// without a step; each start finds it again. An empty board has none.
TEST_F(Stepper, CompleteBoardIsItsOwnSolution)
{
    stepper.step();
    EXPECT_EQ(stepper.solutionCount, 0);

    loadDigits(testing::kCompleteGrid);
    for (int start = 0; start < 2; ++start) {
        host.invalidated.clear();
        stepper.step();
        EXPECT_EQ(stepper.position, -1);
        EXPECT_EQ(stepper.stepCount, 0);
        EXPECT_EQ(stepper.solutionCount, 1);
        EXPECT_FALSE(host.invalidated.empty()); // the counters show it
    }
    stepper.reset(); // Ready again until the next step
    EXPECT_EQ(stepper.solutionCount, 0);
}

// The terminal program's recursion on a puzzle, no display: which
// solutions, in order, and how many calls it made.
struct Recursion {
    std::vector<std::string> solutions;
    int calls = 0;
};

Recursion enumerateInConsole(const std::string& text)
{
    Recursion recursion;
    ValueBoard board{};
    EmptyList list;
    EXPECT_TRUE(readConsolePuzzle(text, board, list));
    SolutionCollector collector;
    Enumeration enumeration(collector);
    EXPECT_TRUE(enumeration.countUp(list.count, list.entries.data(), board, 0));
    EXPECT_EQ(static_cast<int>(collector.solutions.size()), enumeration.solCount);
    for (const ValueBoard& solution : collector.solutions)
        recursion.solutions.push_back(digitLine(solution));
    recursion.calls = enumeration.nCalls;
    return recursion;
}

class BothSearches : public Stepper, public ::testing::WithParamInterface<const char*> {};

TEST_P(BothSearches, FindTheSameSolutionsInTheSameOrder)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + GetParam());
    ASSERT_TRUE(text);
    const Recursion recursion = enumerateInConsole(*text);

    load(*text);
    std::vector<std::string> found;
    do {
        const int before = stepper.solutionCount;
        stepper.step();
        if (stepper.solutionCount > before)
            found.push_back(digits());
    } while (stepper.position >= 0);

    EXPECT_EQ(found, recursion.solutions);
    EXPECT_EQ(stepper.stepCount, 2 * recursion.calls - 1 - static_cast<int>(recursion.solutions.size()));
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BothSearches,
                         ::testing::Values("data4_6.txt", "four-solutions.txt", "no-solution.txt",
                                           "easy-one-solution.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace nonagrid
