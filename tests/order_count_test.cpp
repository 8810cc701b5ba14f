#include "order_count.h"

#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nonagrid {
namespace {

CellValues valuesOf(const std::string& digits)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] == '.' ? 0 : digits[i] - '0';
    return values;
}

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
        CellValues values{};
        for (int i = 0; i < kCells; ++i)
            values[i] = board[i].getValue();
        const auto search = makeOrderedSearch(GetParam().order, values, list);
        ASSERT_TRUE(search->nextSolution());
        const long long first = search->solutionCount() > 0 ? search->stepCount() : 0;
        ASSERT_TRUE(search->toEnd());

        CountProgress progress;
        const OrderFigures figures = countOrder(GetParam().order, values, list, GetParam().jobs, kOrderStepCap,
                                                &progress);
        EXPECT_TRUE(figures.complete);
        EXPECT_FALSE(figures.exceeded);
        EXPECT_EQ(figures.steps, search->stepCount()) << text;
        EXPECT_EQ(figures.solutions, search->solutionCount()) << text;
        EXPECT_EQ(figures.firstSolution, first) << text;
    }
}

// A cap below the end: reported as exceeded, not as an end.
TEST_P(CountOrder, StopsAtTheCap)
{
    const CellValues values =
        valuesOf("..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9");
    const long long cap = GetParam().order == SearchOrder::FewestCandidates ? 50'000 : 10'000'000;
    const OrderFigures figures = countOrder(GetParam().order, values, listOf(values), GetParam().jobs, cap);
    EXPECT_TRUE(figures.complete);
    EXPECT_TRUE(figures.exceeded);
    EXPECT_GE(figures.steps, cap);
    EXPECT_EQ(figures.firstSolution, 0) << "the solution lies past the cap";
}

// An empty board runs far past anyone's patience; a set flag stops it.
TEST_P(CountOrder, AnEmptyBoardIsCancelled)
{
    const CellValues values{};
    std::atomic<bool> cancel{true};
    CountProgress progress;
    const OrderFigures figures =
        countOrder(GetParam().order, values, listOf(values), GetParam().jobs, kOrderStepCap, &progress, &cancel);
    EXPECT_FALSE(figures.complete);
    EXPECT_FALSE(figures.exceeded);
}

TEST(CountOrder, NothingToFill)
{
    const CellValues values = valuesOf(testing::kCompleteGrid);
    for (SearchOrder order : kSearchOrders) {
        const OrderFigures figures = countOrder(order, values, listOf(values), 1);
        EXPECT_TRUE(figures.complete);
        EXPECT_FALSE(figures.exceeded);
        EXPECT_EQ(figures.steps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, CountOrder,
                         ::testing::Values(CountCase{SearchOrder::Row, 1}, CountCase{SearchOrder::Row, 4},
                                           CountCase{SearchOrder::ForwardCheck, 1},
                                           CountCase{SearchOrder::FewestCandidates, 1}),
                         [](const auto& info) {
                             return std::string(orderName(info.param.order)) + "_" + std::to_string(info.param.jobs) +
                                    "_threads";
                         });

} // namespace
} // namespace nonagrid
