// Long runs: the stepper over a search of hundreds of millions of steps,
// against the terminal program's recursion on the same puzzle.

#include "enumeration.h"
#include "literal_search.h"
#include "order_count.h"
#include "puzzle_file.h"
#include "search_count.h"
#include "search_engine.h"
#include "search_stepper.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nonagrid {
namespace {

// Runs whole searches to exhaustion and checks that separately written forms of one search agree
// on steps, solutions and the step where the solution appears. The stepper is first tied to the
// recursion by a formula on its call count. The engine and its threaded count are then held to the
// stepper, and last each order's literal form and its count are held to fixed figures. Each test
// loads its own puzzle, so no state passes between them. The host class answers the stepper's
// callbacks and records just the timer stops.
class CountingHost : public StepperHost {
public:
    void stopStepTimer() override { ++timerStops; }
    void invalidateArea(const Rect&) override {}
    int timerStops = 0;
};

TEST(Soak, StepperMatchesTheRecursionOverAHardPuzzle)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
    ASSERT_TRUE(text);

    ValueBoard values{};
    EmptyList consoleList;
    ASSERT_TRUE(readConsolePuzzle(*text, values, consoleList));
    SolutionCollector display;
    Enumeration enumeration(display);
    ASSERT_TRUE(enumeration.countUp(consoleList.count, consoleList.entries.data(), values, 0));
    // Fatal on failure, because the loop below reads solutions[0] and the step formula relies on
    // this count.
    ASSERT_EQ(enumeration.solCount, 1);

    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText(*text, board, list, diagnostics));
    CountingHost host;
    SearchStepper stepper(board, list, host);
    // Each call but the first follows one placing step, nCalls - 1 in all, and each call that is
    // not a solution ends in one withdrawing step, nCalls - solCount. With two empty cells that
    // take one digit each there are 3 calls and 1 solution: 2 * 3 - 1 - 1 = 4 steps, two placed
    // and two withdrawn.
    const long long expectedSteps = 2LL * enumeration.nCalls - 1 - enumeration.solCount;
    ASSERT_GT(expectedSteps, 100'000'000) << "the puzzle should take at least 10^8 steps";
    ASSERT_LT(expectedSteps, 2'147'483'647LL) << "the step counter is an int";

    // Counted apart from the stepper's own counter, so that counter is checked too.
    long long steps = 0;
    bool matched = false;
    do {
        const int before = stepper.solutionCount;
        stepper.step();
        ++steps;
        // The board must be compared right here: later steps withdraw the solution's digits on the
        // way to the end.
        if (stepper.solutionCount > before) {
            bool same = true;
            for (int i = 0; i < kCells; ++i)
                same = same && board[i].getValue() == display.solutions[0][i / kSize][i % kSize];
            matched = same;
        }
    } while (stepper.position >= 0);

    EXPECT_TRUE(matched) << "the stepper's solution is the recursion's";
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(stepper.stepCount, expectedSteps);
    EXPECT_EQ(stepper.solutionCount, 1);
    // One stop request over the whole run, with the solution and the end taken together.
    EXPECT_EQ(host.timerStops, 1);
}

} // namespace
} // namespace nonagrid

namespace nonagrid {
namespace {

// The search's worst case for this order: the engine, alone and on several
// threads, against the stepper over all 138 million steps.
TEST(Soak, EngineMatchesTheStepperOverTheWorstCase)
{
    const std::string text = "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9";
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
    const SearchEngine start(board, list);

    const testing::DesktopRun stepper = testing::runDesktop(text);
    ASSERT_EQ(stepper.atSolution.size(), 1u);

    // A copy is stepped, so start stays at step 0 for the counts below.
    SearchEngine engine = start;
    ASSERT_TRUE(engine.nextSolution());
    EXPECT_EQ(engine.stepCount(), stepper.atSolution[0]);
    // Goes on from the solution, so the step count includes the steps before it.
    ASSERT_TRUE(engine.toEnd());
    EXPECT_EQ(engine.stepCount(), stepper.atEnd);
    EXPECT_EQ(engine.solutionCount(), 1);
    // The thread count must not show in the figures: even the first solution's step is its place
    // in the one-thread order.
    for (int jobs : {1, 3, 8}) {
        const SearchCount count = countSearch(start, jobs);
        EXPECT_FALSE(count.interrupted);
        EXPECT_EQ(count.firstSolutionStep, stepper.atSolution[0]) << jobs << " threads";
        EXPECT_EQ(count.steps, stepper.atEnd) << jobs << " threads";
        EXPECT_EQ(count.solutions, 1) << jobs << " threads";
    }
}

} // namespace
} // namespace nonagrid

namespace nonagrid {
namespace {

// Each order over the whole worst case: its rule written plainly, stepped
// to the end, gives the published figures, and so does its count.
struct OrderWorstCase {
    SearchOrder order;
    // Steps taken when the solution appears, that step included; end also counts the steps that
    // then rule out a second one, 63,884 more for the row order.
    long long firstSolution;
    long long end;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderWorstCase.
void PrintTo(const OrderWorstCase& c, std::ostream* os) { *os << orderName(c.order); }

class SoakOrder : public ::testing::TestWithParam<OrderWorstCase> {};

TEST_P(SoakOrder, TheWorstCaseFigures)
{
    const std::string text = "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9";
    ValueBoard board{};
    EmptyList list;
    ASSERT_TRUE(readConsolePuzzle(text, board, list));
    const CellValues values = valuesOf(board);

    testing::LiteralSearch literal(GetParam().order, values, list);
    long long first = 0;
    do {
        literal.step();
        // Zero means not seen yet, which is unambiguous after a step. Without that test, first
        // would move on with each later step, as solutions stays at 1.
        if (first == 0 && literal.state().solutions == 1)
            first = literal.state().steps;
    } while (!literal.state().exhausted);
    EXPECT_EQ(first, GetParam().firstSolution);
    EXPECT_EQ(literal.state().steps, GetParam().end);
    EXPECT_EQ(literal.state().solutions, 1);

    for (int jobs : {1, 0}) {
        const OrderFigures figures = countOrder(GetParam().order, values, list, jobs);
        EXPECT_FALSE(figures.interrupted);
        EXPECT_FALSE(figures.exceeded);
        EXPECT_EQ(figures.steps, GetParam().end) << jobs << " jobs";
        EXPECT_EQ(figures.firstSolutionStep, GetParam().firstSolution) << jobs << " jobs";
        EXPECT_EQ(figures.solutions, 1) << jobs << " jobs";
    }
}

// The names become part of the test names, so orderName must give distinct ones made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, SoakOrder,
                         ::testing::Values(OrderWorstCase{SearchOrder::Row, 138'350'568, 138'414'452},
                                           OrderWorstCase{SearchOrder::ForwardCheck, 26'828'980, 26'847'880},
                                           OrderWorstCase{SearchOrder::FewestCandidates, 90'470, 146'964}),
                         [](const auto& info) { return std::string(orderName(info.param.order)); });

} // namespace
} // namespace nonagrid
