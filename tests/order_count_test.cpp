/*
 * Checks that counting a whole search gives the figures found by stepping that search one move at
 * a time. The stepped search from makeOrderedSearch is the reference: it runs to its first
 * solution and then to its end, and countOrder, countOrderStatistics and countSearches must report
 * the same steps, solutions and first solution step. Other tests cut a count short, by a step cap
 * or a cancel flag, and check which of the two the result names. Boards come from shared puzzle
 * texts or digit strings, and each count takes the values together with the list of empty cells
 * built from them.
 */
#include "order_count.h"

#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nonagrid {
namespace {

// Reads one character for each cell, so the string must hold at least kCells of them. A '.'
// becomes 0, the mark of an empty cell, and a digit its value: '8' - '0' is 8. Other characters
// are not rejected.
CellValues digitsToValues(const std::string& digits)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] == '.' ? 0 : digits[i] - '0';
    return values;
}

// Builds the list from the same values that go to the count, so the two agree on which cells are
// empty.
EmptyList listOf(const CellValues& values)
{
    EmptyList list;
    list.rebuild(values);
    return list;
}

struct CountCase {
    SearchOrder order;
    int jobs;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of CountCase.
void PrintTo(const CountCase& c, std::ostream* os) { *os << orderName(c.order) << " on " << c.jobs << " threads"; }

class CountOrder : public ::testing::TestWithParam<CountCase> {};

// The figures are those of the order's own search stepped to its first
// solution and its end, on one thread or several.
TEST_P(CountOrder, AgreesWithTheSearch)
{
    for (const std::string& text : testing::smallPuzzles()) {
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
        const CellValues values = valuesOf(board);
        const auto search = makeOrderedSearch(GetParam().order, values, list);
        ASSERT_TRUE(search->nextSolution());
        // Has to be read before toEnd moves the step count on. nextSolution also succeeds when it
        // runs out of search without finding a solution; the solution count is then 0, and -1
        // stands for "no first solution".
        const long long first = search->solutionCount() > 0 ? search->stepCount() : -1;
        ASSERT_TRUE(search->toEnd());

        CountProgress progress;
        const OrderFigures figures = countOrder(GetParam().order, values, list, GetParam().jobs, kOrderStepCap,
                                                &progress);
        EXPECT_FALSE(figures.interrupted);
        EXPECT_FALSE(figures.exceeded);
        // The reference search now stands at its end, so its step and solution counts are totals,
        // while the first solution's step was kept from earlier.
        EXPECT_EQ(figures.steps, search->stepCount()) << text;
        EXPECT_EQ(figures.solutions, search->solutionCount()) << text;
        EXPECT_EQ(figures.firstSolutionStep, first) << text;
    }
}

// The progress of a count only grows, so it never passes the final figure
// if it ends on it: a display shows no more steps than the search takes.
TEST(CountOrderProgress, EndsOnTheFinalFigure)
{
    for (SearchOrder order : kSearchOrders) {
        for (int jobs : {1, 4}) {
            for (const std::string& text : testing::smallPuzzles()) {
                const testing::Loaded loaded = testing::loadText(text);
                const std::string where = std::string(orderName(order)) + " on " + std::to_string(jobs) + ": " + text;
                CountProgress progress;
                const OrderFigures figures = countOrder(order, loaded.values, loaded.list, jobs, kOrderStepCap, &progress);
                EXPECT_EQ(progress.steps.load(), figures.steps) << where;
                // A counter of its own: both counts should end on the same number of steps, so a
                // reused counter could pass on what the first count left in it.
                CountProgress withStatistics;
                const OrderStatistics counted =
                    countOrderStatistics(order, loaded.values, loaded.list, jobs, kOrderStepCap, &withStatistics);
                EXPECT_EQ(withStatistics.steps.load(), counted.steps) << where;
            }
        }
    }
}

// A cap below the end: reported as exceeded, not as an end.
TEST_P(CountOrder, StopsAtTheCap)
{
    const CellValues values =
        digitsToValues("..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9");
    // Each cap must lie before the puzzle's only solution, or the check for 0 solutions fails.
    // FewestCandidates reaches it at step 90,470, hence 50,000; ForwardCheck reaches it at step
    // 26,828,980, so 10,000,000 is still short of it.
    const long long cap = GetParam().order == SearchOrder::FewestCandidates ? 50'000 : 10'000'000;
    const OrderFigures figures = countOrder(GetParam().order, values, listOf(values), GetParam().jobs, cap);
    EXPECT_FALSE(figures.interrupted);
    EXPECT_TRUE(figures.exceeded);
    // At least the cap, not exactly: a count may go past it before it stops.
    EXPECT_GE(figures.steps, cap);
    EXPECT_EQ(figures.solutions, 0) << "the solution lies past the cap";
}

// An empty board reaches the cap too: on several threads the row order's
// subtrees never end, so the steps must show before they do.
TEST_P(CountOrder, AnEmptyBoardStopsAtTheCap)
{
    const CellValues values{};
    const long long cap = 2'000'000;
    CountProgress progress;
    const OrderFigures figures =
        countOrder(GetParam().order, values, listOf(values), GetParam().jobs, cap, &progress);
    EXPECT_FALSE(figures.interrupted);
    EXPECT_TRUE(figures.exceeded);
    EXPECT_GE(progress.steps, cap);
}

// An empty board runs far past anyone's patience; a set flag stops it.
TEST_P(CountOrder, AnEmptyBoardIsCancelled)
{
    const CellValues values{};
    // Set before the count begins, so the outcome does not depend on timing. The result must then
    // say interrupted and not exceeded, which keeps a cancelled count apart from a capped one.
    std::atomic<bool> cancel{true};
    CountProgress progress;
    const OrderFigures figures =
        countOrder(GetParam().order, values, listOf(values), GetParam().jobs, kOrderStepCap, &progress, &cancel);
    EXPECT_TRUE(figures.interrupted);
    EXPECT_FALSE(figures.exceeded);
}

// The counting entry point in each order: figures, the first solution and
// the solutions handed over are the order's own search's, for a batch, with
// and without a limit, on one thread and several.
struct BatchCase {
    SearchOrder order;
    // 0 means no limit; a positive number ends each puzzle's search at that many solutions.
    long long limit;
    bool solutions;
    int jobs;
};

// For example, FewestCandidates with limit 1 on one thread prints as "mrv, limit 1, 1 threads".
void PrintTo(const BatchCase& c, std::ostream* os)
{
    *os << orderName(c.order) << ", limit " << c.limit << (c.solutions ? ", solutions" : "") << ", " << c.jobs
        << " threads";
}

class CountSearchesInOrder : public ::testing::TestWithParam<BatchCase> {};

// Steps a reference search for each puzzle first, then counts all the puzzles in one call. The
// engines, the expected figures and the expected solutions share one index, the puzzle's place in
// the batch.
TEST_P(CountSearchesInOrder, AgreeWithTheOrdersSearch)
{
    const BatchCase& c = GetParam();
    std::vector<SearchEngine> engines;
    std::vector<SearchCount> expected;
    std::vector<std::vector<CellValues>> expectedSolutions;
    for (const std::string& text : testing::smallPuzzles()) {
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
        engines.emplace_back(board, list);
        const auto search = makeOrderedSearch(c.order, board, list);
        SearchCount figures;
        std::vector<CellValues> solutions;
        const long long limit = c.limit > 0 ? c.limit : OrderedSearch::kNoLimit;
        // With a limit of 2 the loop ends on the step that completes the second solution, so the
        // expected steps stop there too and not at the end of the search.
        while (search->solutionCount() < limit) {
            ASSERT_TRUE(search->nextSolution());
            // nextSolution returns true at the end of the search as well. Without this break the
            // board left there would be recorded as one more solution.
            if (search->exhausted())
                break;
            // A negative value means no solution yet, so only the first one sets the step; 0 could
            // not serve as the mark, since a full board has its solution at step 0.
            if (figures.firstSolutionStep < 0)
                figures.firstSolutionStep = search->stepCount();
            solutions.push_back(search->values());
        }
        figures.steps = search->stepCount();
        figures.solutions = search->solutionCount();
        expected.push_back(figures);
        expectedSolutions.push_back(solutions);
    }
    CountRequest request;
    request.order = c.order;
    request.limit = c.limit;
    request.solutions = c.solutions;
    request.jobs = c.jobs;
    std::vector<std::vector<CellValues>> handed(engines.size());
    CountReceiver receiver;
    // Files each solution under its search's index in the batch. The comparison below is of whole
    // vectors, so one puzzle's solutions must arrive in search order, on several threads too.
    receiver.solution = [&](std::size_t search, const CellValues& values) { handed[search].push_back(values); };
    const std::vector<SearchCount> figures = countSearches(engines, request, receiver);
    // Stops the test on a mismatch, as the loop below indexes both vectors by the same i.
    ASSERT_EQ(figures.size(), expected.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        EXPECT_FALSE(figures[i].interrupted);
        EXPECT_EQ(figures[i].steps, expected[i].steps) << "puzzle " << i;
        EXPECT_EQ(figures[i].solutions, expected[i].solutions) << "puzzle " << i;
        EXPECT_EQ(figures[i].firstSolutionStep, expected[i].firstSolutionStep) << "puzzle " << i;
        if (c.solutions) {
            EXPECT_EQ(handed[i], expectedSolutions[i]) << "puzzle " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, CountSearchesInOrder,
                         ::testing::Values(BatchCase{SearchOrder::Row, 0, false, 3},
                                           BatchCase{SearchOrder::ForwardCheck, 0, false, 1},
                                           BatchCase{SearchOrder::ForwardCheck, 2, true, 3},
                                           BatchCase{SearchOrder::FewestCandidates, 0, false, 3},
                                           BatchCase{SearchOrder::FewestCandidates, 1, false, 1},
                                           BatchCase{SearchOrder::FewestCandidates, 0, true, 3}));

// A full board takes no steps yet counts as solved, so its first solution is at step 0 and not at
// -1, the value for no solution.
TEST(CountOrder, NothingToFill)
{
    const CellValues values = digitsToValues(testing::kCompleteGrid);
    for (SearchOrder order : kSearchOrders) {
        const OrderFigures figures = countOrder(order, values, listOf(values), 1);
        EXPECT_FALSE(figures.interrupted);
        EXPECT_FALSE(figures.exceeded);
        EXPECT_EQ(figures.steps, 0);
        EXPECT_EQ(figures.solutions, 1) << "the board is its own solution";
        EXPECT_EQ(figures.firstSolutionStep, 0);
    }
}

// The figures with statistics are those of the count, with the statistics of
// stepping the order's own search, on one thread or several; past a cap the
// statistics are those of the steps counted, and so partial.
TEST(CountOrderStatistics, AgreeWithTheCountAndTheStepsOfTheSearch)
{
    for (SearchOrder order : kSearchOrders) {
        for (int jobs : {1, 4}) {
            for (const std::string& text : testing::smallPuzzles()) {
                const testing::Loaded loaded = testing::loadText(text);
                const OrderStatistics figures = countOrderStatistics(order, loaded.values, loaded.list, jobs);
                const OrderFigures counted = countOrder(order, loaded.values, loaded.list, jobs);
                // The reference for the statistics takes no thread count, so the runs on 1 and on
                // 4 threads are held to the same result.
                const OrderStatistics stepped = statisticsOf(order, loaded.values, loaded.list);
                const std::string where = std::string(orderName(order)) + " on " + std::to_string(jobs) + ": " + text;
                EXPECT_FALSE(figures.interrupted) << where;
                EXPECT_FALSE(figures.exceeded) << where;
                EXPECT_EQ(figures.steps, counted.steps) << where;
                EXPECT_EQ(figures.solutions, counted.solutions) << where;
                EXPECT_EQ(figures.firstSolutionStep, counted.firstSolutionStep) << where;
                EXPECT_EQ(figures.statistics, stepped.statistics) << where;
            }
            const CellValues worst = digitsToValues(
                "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9");
            // The cap must fall before the end of the search for exceeded to be set. Propagate
            // finishes this puzzle in 65 steps, so it needs a cap as low as 40; FewestCandidates
            // takes 146,964, well past 50,000.
            const long long cap = order == SearchOrder::Propagate ? 40 : 50'000;
            const OrderStatistics capped = countOrderStatistics(order, worst, listOf(worst), jobs, cap);
            EXPECT_TRUE(capped.exceeded) << orderName(order);
            // The steps the statistics add up to must match the steps reported, even when the
            // count was cut short.
            EXPECT_EQ(capped.statistics.steps(), static_cast<std::uint64_t>(capped.steps)) << orderName(order);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, CountOrder,
                         ::testing::Values(CountCase{SearchOrder::Row, 1}, CountCase{SearchOrder::Row, 4},
                                           CountCase{SearchOrder::ForwardCheck, 1},
                                           CountCase{SearchOrder::FewestCandidates, 1}),
                         [](const auto& info) {
                             // Gives names such as "row_1_threads" and "row_4_threads". The thread
                             // count has to be part of the name, because Row appears twice and
                             // GoogleTest requires unique names within a suite.
                             return std::string(orderName(info.param.order)) + "_" + std::to_string(info.param.jobs) +
                                    "_threads";
                         });

} // namespace
} // namespace nonagrid
