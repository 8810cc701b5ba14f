/*
 * Checks the search statistics against figures worked out the slow way, from the states of literal
 * searches taken one step at a time. literalFigures picks the literal search for an order and
 * walks it to its end; the parameterized test then compares every figure with statisticsOf, and
 * the totals with countOrder too. The other tests use boards whose figures are known beforehand,
 * an empty board that has to be cut off, and the merging of two sets of statistics.
 */
#include "search_statistics.h"

#include "literal_propagation.h"
#include "literal_search.h"
#include "order_count.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace nonagrid {
namespace {

using testing::LiteralPropagation;
using testing::LiteralSearch;
using testing::State;

using testing::Loaded;
using testing::loadDigits;
using testing::loadText;

// The statistics as their definitions read, from the literal search's
// states one after another: the cell a step works on is the one the state
// before it names; the step is a placement when that cell then holds a
// digit, else a back; a dead end in row, fc and mrv is a step at a cell
// that was empty and stays empty, and in prop a board the rules find
// blocked; the depth is the listed cells holding a digit.
struct LiteralFigures {
    SearchStatistics statistics;
    long long solutions = 0;
    // Stays -1 when the search ends without a solution, as firstSolutionStep does in the
    // statistics it is compared with.
    long long firstSolution = -1;
};

// Runs the literal search to its end, judging each step from the states before and after it.
// forcedAt tells whether the digit just placed was forced, blockedNow whether the board is
// blocked. The search is taken by reference, so the caller can still ask it for figures
// afterwards.
template <typename Literal, typename Forced, typename Blocked>
LiteralFigures literalFigures(Literal& literal, const EmptyList& list, Forced forcedAt, Blocked blockedNow)
{
    LiteralFigures figures;
    // Givens are not in the list and do not count, so the depth runs from 0 to list.count.
    auto filled = [&](const State& s) {
        int n = 0;
        for (int p = 0; p < list.count; ++p)
            n += s.values[list.entries[p]] != 0;
        return n;
    };
    SearchStatistics& st = figures.statistics;
    st.deadEnds = blockedNow(literal);
    State before = literal.state();
    while (list.count > 0) {
        literal.step();
        const State after = literal.state();
        const int cell = before.current;
        // Going from one digit to another is a placement too: a cell that held 3 and now holds 7
        // counts again, at the same depth. A cell left at 0 is a back.
        if (after.values[cell] != 0) {
            ++st.placements;
            // The depth includes the digit just placed, so the first placement of a search counts
            // at depth 1 and entry 0 stays 0.
            ++st.placementsByDepth[filled(after)];
            st.deepest = std::max(st.deepest, filled(after));
            st.forced += forcedAt(literal, cell);
        } else {
            ++st.backs;
        }
        // The sum adds 0 or 1 for a step, even if both conditions hold. A cell going from 0 to 0
        // is a dead end; one going from 7 to 0 has had its digits tried and is a plain back.
        st.deadEnds += blockedNow(literal) || (before.values[cell] == 0 && after.values[cell] == 0);
        // The negative start value lets this be set once, at the step that raised the solution
        // count from 0.
        if (after.solutions > before.solutions && figures.firstSolution < 0)
            figures.firstSolution = after.steps;
        figures.solutions = after.solutions;
        before = after;
        if (after.exhausted)
            break;
    }
    return figures;
}

LiteralFigures literalFigures(SearchOrder order, const Loaded& loaded)
{
    if (order == SearchOrder::Propagate) {
        LiteralPropagation literal(loaded.values, loaded.list);
        // prop's dead ends are its blocked boards only.
        LiteralFigures figures = literalFigures(
            literal, loaded.list, [](const LiteralPropagation& l, int cell) { return l.forcedAt(cell); },
            [](const LiteralPropagation&) { return false; });
        // Replaces what the loop counted: there a cell that stayed empty added a dead end, which
        // is not the definition for prop.
        figures.statistics.deadEnds = literal.deadEnds();
        return figures;
    }
    // The other orders have neither forced digits nor blocked boards, so both questions are
    // answered with false, and dead ends come from cells that stay empty.
    LiteralSearch literal(order, loaded.values, loaded.list);
    return literalFigures(
        literal, loaded.list, [](const LiteralSearch&, int) { return false; },
        [](const LiteralSearch&) { return false; });
}

struct StatisticsCase {
    SearchOrder order;
    Loaded loaded;
    std::string name;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << orderName(c.order) << " over " << c.name; }

std::vector<StatisticsCase> statisticsCases()
{
    std::vector<StatisticsCase> cases;
    const auto puzzles = testing::smallPuzzles();
    for (SearchOrder order : kSearchOrders)
        for (std::size_t i = 0; i < puzzles.size(); ++i)
            cases.push_back({order, loadText(puzzles[i]), "small puzzle " + std::to_string(i)});
    // These boards are run with prop alone. They follow the small puzzles, so the index in a
    // test's name runs on through both groups.
    for (const char* digits : testing::kPropagationPuzzles)
        cases.push_back({SearchOrder::Propagate, loadDigits(digits), digits});
    return cases;
}

class StatisticsByDefinition : public ::testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsByDefinition, AgreeOnWholeSearches)
{
    const StatisticsCase& c = GetParam();
    const LiteralFigures expected = literalFigures(c.order, c.loaded);
    CountProgress progress;
    const OrderStatistics got = statisticsOf(c.order, c.loaded.values, c.loaded.list, kOrderStepCap, &progress);
    // Figures of a search that was cut off could not be compared with a whole one, so the test
    // stops here if that happened.
    ASSERT_FALSE(got.interrupted);
    ASSERT_FALSE(got.exceeded);
    EXPECT_EQ(got.statistics, expected.statistics);
    EXPECT_EQ(got.steps, static_cast<long long>(got.statistics.steps()));
    EXPECT_EQ(got.solutions, expected.solutions);
    EXPECT_EQ(got.firstSolutionStep, expected.firstSolution);
    // Compared exactly: a finished search must report the full share, not a rounded sum just below
    // 1.
    EXPECT_EQ(progress.covered.load(), 1.0);
    EXPECT_EQ(progress.steps.load(), got.steps);
    // The same figures as the plain count of the order.
    const OrderFigures count = countOrder(c.order, c.loaded.values, c.loaded.list, 1);
    EXPECT_EQ(got.steps, count.steps);
    EXPECT_EQ(got.solutions, count.solutions);
    EXPECT_EQ(got.firstSolutionStep, count.firstSolutionStep);
}

INSTANTIATE_TEST_SUITE_P(Searches, StatisticsByDefinition, ::testing::ValuesIn(statisticsCases()),
                         [](const auto& info) {
                             return std::string(orderName(info.param.order)) + "_" + std::to_string(info.index);
                         });

// The worst case of the row order in prop: 64 forced digits, one at each
// depth, then the one back.
TEST(SearchStatistics, TheWorstCaseInProp)
{
    // 64 placements and one back make the 65 steps. The solution comes with the last placement, at
    // step 64 and depth 64, so 64 cells were empty and 81 - 64 = 17 were given. The back is no
    // dead end, since the board was never blocked.
    const Loaded loaded = loadDigits(testing::kPropagationPuzzles[4]);
    const OrderStatistics got = statisticsOf(SearchOrder::Propagate, loaded.values, loaded.list);
    EXPECT_EQ(got.steps, 65);
    EXPECT_EQ(got.firstSolutionStep, 64);
    EXPECT_EQ(got.statistics.placements, 64u);
    EXPECT_EQ(got.statistics.forced, 64u);
    EXPECT_EQ(got.statistics.backs, 1u);
    EXPECT_EQ(got.statistics.deadEnds, 0u);
    EXPECT_EQ(got.statistics.deepest, 64);
    for (int d = 0; d <= kCells; ++d)
        EXPECT_EQ(got.statistics.placementsByDepth[d], d >= 1 && d <= 64 ? 1u : 0u) << "depth " << d;
}

TEST(SearchStatistics, ABoardBlockedAsLoaded)
{
    // The blocked board is itself the dead end, and the search still takes one step, the back that
    // ends it. No digit is placed, so the depth figures stay 0.
    const Loaded loaded = loadDigits(testing::kPropagationPuzzles[0]);
    const OrderStatistics got = statisticsOf(SearchOrder::Propagate, loaded.values, loaded.list);
    EXPECT_EQ(got.steps, 1);
    EXPECT_EQ(got.solutions, 0);
    EXPECT_EQ(got.firstSolutionStep, -1);
    SearchStatistics expected;
    expected.backs = 1;
    expected.deadEnds = 1;
    EXPECT_EQ(got.statistics, expected);
}

TEST(SearchStatistics, ACompleteBoardHasNoStep)
{
    // Nothing to fill means the board is its own solution at step 0, in every order, with all
    // statistics at their initial values.
    const Loaded loaded = loadDigits(testing::kCompleteGrid);
    for (SearchOrder order : kSearchOrders) {
        const OrderStatistics got = statisticsOf(order, loaded.values, loaded.list);
        EXPECT_EQ(got.solutions, 1) << orderName(order);
        EXPECT_EQ(got.firstSolutionStep, 0) << orderName(order);
        EXPECT_EQ(got.statistics, SearchStatistics{}) << orderName(order);
    }
}

// An empty board is capped like every count, in fixed memory, and a set
// flag stops it with the figures so far.
TEST(SearchStatistics, AnEmptyBoardIsCappedOrCancelled)
{
    const Loaded loaded = loadDigits(std::string(kCells, '.'));
    for (SearchOrder order : kSearchOrders) {
        // A search that reaches its cap reports exactly that many steps and sets exceeded;
        // interrupted is kept for the cancel flag. The two are told apart here and in the
        // cancelled run below.
        const OrderStatistics capped = statisticsOf(order, loaded.values, loaded.list, 200'000);
        EXPECT_TRUE(capped.exceeded) << orderName(order);
        EXPECT_FALSE(capped.interrupted) << orderName(order);
        EXPECT_EQ(capped.steps, 200'000) << orderName(order);
        EXPECT_EQ(capped.statistics.steps(), 200'000u) << orderName(order);
        EXPECT_GT(capped.statistics.deepest, 0) << orderName(order);
        // Set before the call, so the search stops early. Its steps must still equal placements
        // plus backs, however few there are.
        std::atomic<bool> cancel{true};
        const OrderStatistics cancelled = statisticsOf(order, loaded.values, loaded.list, kOrderStepCap, nullptr, &cancel);
        EXPECT_TRUE(cancelled.interrupted) << orderName(order);
        EXPECT_FALSE(cancelled.exceeded) << orderName(order);
        EXPECT_EQ(cancelled.statistics.steps(), static_cast<std::uint64_t>(cancelled.steps)) << orderName(order);
    }
}

TEST(SearchStatistics, MergingAddsPartsAndKeepsTheDeepest)
{
    // In both parts the depth entries add up to the placements, 2 + 3 = 5 and 1 + 6 = 7, and the
    // merged ones must too: 2 + 4 + 6 = 12. Only deepest is not a sum: it is the larger of 3 and
    // 6, not 9.
    SearchStatistics a;
    a.placements = 5;
    a.backs = 4;
    a.forced = 2;
    a.deadEnds = 1;
    a.deepest = 3;
    a.placementsByDepth[1] = 2;
    a.placementsByDepth[3] = 3;
    SearchStatistics b;
    b.placements = 7;
    b.backs = 7;
    b.deadEnds = 3;
    b.deepest = 6;
    b.placementsByDepth[3] = 1;
    b.placementsByDepth[6] = 6;
    SearchStatistics sum = a;
    sum.merge(b);
    EXPECT_EQ(sum.placements, 12u);
    EXPECT_EQ(sum.backs, 11u);
    EXPECT_EQ(sum.forced, 2u);
    EXPECT_EQ(sum.deadEnds, 4u);
    EXPECT_EQ(sum.deepest, 6);
    EXPECT_EQ(sum.placementsByDepth[1], 2u);
    EXPECT_EQ(sum.placementsByDepth[3], 4u);
    EXPECT_EQ(sum.placementsByDepth[6], 6u);
    EXPECT_EQ(sum.steps(), a.steps() + b.steps());
    // Merging changes the object it is called on, so b is copied first; the call's result is
    // compared directly.
    SearchStatistics other = b;
    EXPECT_EQ(other.merge(a), sum) << "in either order";
}

} // namespace
} // namespace nonagrid
