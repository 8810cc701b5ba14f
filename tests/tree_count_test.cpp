#include "tree_count.h"

#include "grids.h"
#include "order_count.h"
#include "ordered_search.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <sstream>

namespace nonagrid {
namespace {

using testing::engineFor;

// The order's own search stepped to its first solution and its end.
SearchCount stepped(SearchOrder order, const SearchEngine& engine)
{
    const auto search = makeOrderedSearch(order, engine.values(), engine.list());
    EXPECT_TRUE(search->nextSolution());
    const long long first = search->solutionCount() > 0 ? search->stepCount() : -1;
    EXPECT_TRUE(search->toEnd());
    return SearchCount{search->stepCount(), search->solutionCount(), first, false};
}

// Puzzles whose trees split unevenly: the samples and small random ones,
// and the complete grid with most of a band and scattered cells taken out,
// which has hundreds of solutions in subtrees of very different sizes.
std::vector<std::string> splitPuzzles()
{
    std::vector<std::string> texts = testing::smallPuzzles();
    std::mt19937 random(29);
    for (int round = 0; round < 3; ++round) {
        std::string digits = testing::kCompleteGrid;
        for (int i = 0; i < 24; ++i)
            digits[static_cast<std::size_t>(i)] = '0';
        std::uniform_int_distribution<int> cell(27, kCells - 1);
        for (int i = 0; i < 14 + 4 * round; ++i)
            digits[static_cast<std::size_t>(cell(random))] = '0';
        texts.push_back(testing::puzzleText(digits));
    }
    return texts;
}

struct JobsCase {
    SearchOrder order;
    int jobs; // 0: every core
};

void PrintTo(const JobsCase& c, std::ostream* os) { *os << orderName(c.order) << " on " << c.jobs << " threads"; }

class TreeCount : public ::testing::TestWithParam<JobsCase> {};

// Counted on any number of threads, each puzzle's figures are its search's
// stepped: steps, solutions and the first solution's step.
TEST_P(TreeCount, EveryThreadCountAgreesWithTheSearch)
{
    std::vector<SearchEngine> engines;
    for (const std::string& text : splitPuzzles())
        engines.push_back(engineFor(text));
    // One puzzle at a time, its subtrees shared out, and all of them at
    // once, the puzzles shared out too.
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const SearchCount expected = stepped(GetParam().order, engines[i]);
        const SearchCount alone = countTreesToEnd(GetParam().order, {engines[i]}, GetParam().jobs).front();
        EXPECT_FALSE(alone.interrupted);
        EXPECT_EQ(alone.steps, expected.steps) << i;
        EXPECT_EQ(alone.solutions, expected.solutions) << i;
        EXPECT_EQ(alone.firstSolutionStep, expected.firstSolutionStep) << i;
    }
    const std::vector<SearchCount> together = countTreesToEnd(GetParam().order, engines, GetParam().jobs);
    ASSERT_EQ(together.size(), engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const SearchCount expected = stepped(GetParam().order, engines[i]);
        EXPECT_EQ(together[i].steps, expected.steps) << i;
        EXPECT_EQ(together[i].solutions, expected.solutions) << i;
        EXPECT_EQ(together[i].firstSolutionStep, expected.firstSolutionStep) << i;
    }
}

// Past a cap, the first solution's step is the search's own whenever it
// comes within the cap, however many threads count; the steps are the cap.
TEST_P(TreeCount, PastTheCapTheFirstSolutionIsKnown)
{
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    const SearchCount first = [&] {
        const auto search = makeOrderedSearch(GetParam().order, empty, all);
        search->nextSolution();
        return SearchCount{search->stepCount(), 1, search->stepCount(), false};
    }();
    const long long cap = 3'000'000;
    // A small stepped cap, so that the walk to the first solution is taken.
    const OrderFigures figures = countTreeToStep(GetParam().order, empty, all, GetParam().jobs, cap, nullptr, nullptr, 0);
    EXPECT_FALSE(figures.interrupted);
    EXPECT_TRUE(figures.exceeded);
    EXPECT_TRUE(figures.solutionsTimed);
    EXPECT_EQ(figures.steps, cap);
    EXPECT_EQ(figures.firstSolutionStep, first.firstSolutionStep);
    EXPECT_GT(figures.solutions, 0);
}

// A first solution late in a search that passes the cap: the walk finds it
// among many subtrees counted whole; one just beyond the cap is not told.
// The walk's batches wait for each other, so on a machine whose cores are
// all busy a team of every core waits long: four threads stand for them.
TEST_P(TreeCount, ALateFirstSolutionWithinTheCap)
{
    const int jobs = GetParam().jobs == 0 ? 4 : GetParam().jobs;
    const SearchEngine engine = engineFor(*readPuzzleText(NONAGRID_DATA_DIR "/hard-one-solution.txt"));
    const SearchCount expected = stepped(GetParam().order, engine);
    ASSERT_GT(expected.firstSolutionStep, 0);
    ASSERT_LT(expected.firstSolutionStep, expected.steps);
    const long long between = (expected.firstSolutionStep + expected.steps) / 2;
    const OrderFigures within =
        countTreeToStep(GetParam().order, engine.values(), engine.list(), jobs, between, nullptr, nullptr, 0);
    EXPECT_TRUE(within.exceeded);
    EXPECT_EQ(within.firstSolutionStep, expected.firstSolutionStep);
    const OrderFigures before = countTreeToStep(GetParam().order, engine.values(), engine.list(), jobs,
                                                expected.firstSolutionStep - 1, nullptr, nullptr, 0);
    EXPECT_TRUE(before.exceeded);
    EXPECT_EQ(before.firstSolutionStep, -1);
}

// An empty board never ends: a cancel set once the count is under way on
// every thread stops it, marked interrupted, its progress shown on the way.
TEST_P(TreeCount, ACancelStopsTheCount)
{
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    std::vector<SearchEngine> engines{SearchEngine(empty, all)};
    CountProgress progress;
    std::atomic<bool> cancel{false};
    auto counting = std::async(std::launch::async, [&] {
        return countTreesToEnd(GetParam().order, engines, GetParam().jobs, &progress, &cancel).front();
    });
    while (progress.steps.load() == 0)
        std::this_thread::yield();
    cancel = true;
    // The threads look at the flag every few thousand nodes; the wait is
    // only a guard against a count that never looks.
    ASSERT_EQ(counting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(counting.get().interrupted);
}

INSTANTIATE_TEST_SUITE_P(OrdersAndThreads, TreeCount,
                         ::testing::Values(JobsCase{SearchOrder::Row, 1}, JobsCase{SearchOrder::Row, 2}, JobsCase{SearchOrder::Row, 3},
                                           JobsCase{SearchOrder::Row, 0}, JobsCase{SearchOrder::ForwardCheck, 1},
                                           JobsCase{SearchOrder::ForwardCheck, 2},
                                           JobsCase{SearchOrder::ForwardCheck, 3},
                                           JobsCase{SearchOrder::ForwardCheck, 0},
                                           JobsCase{SearchOrder::FewestCandidates, 1},
                                           JobsCase{SearchOrder::FewestCandidates, 2},
                                           JobsCase{SearchOrder::FewestCandidates, 3},
                                           JobsCase{SearchOrder::FewestCandidates, 0}));

} // namespace
} // namespace nonagrid
