// The table of search orders: each row's parts belong to its own order, and
// the names read back to the rows they came from.

#include "search_order.h"

#include "grids.h"
#include "ordered_search.h"
#include "search_length.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace nonagrid {
namespace {

using testing::kCompleteGrid;
using testing::withHoles;

TEST(OrderTable, RowsFollowTheListOfOrders)
{
    ASSERT_EQ(orderTable().size(), kSearchOrders.size());
    std::set<std::string_view> names;
    for (std::size_t k = 0; k < kSearchOrders.size(); ++k) {
        const OrderRow& row = orderTable()[k];
        EXPECT_EQ(row.order, kSearchOrders[k]);
        EXPECT_EQ(&orderRow(row.order), &row);
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(orderNamed(row.name), row.order);
        EXPECT_EQ(orderName(row.order), row.name);
        EXPECT_FALSE(row.desktopText.empty() || row.englishText.empty() || row.help.empty()) << row.name;
        EXPECT_GT(row.exactStepLimit, 0) << row.name;
        EXPECT_GT(row.generatorSteps, 0) << row.name;
    }
    for (std::string_view other : {"", "ROW", "row ", "f", "fcx"})
        EXPECT_FALSE(orderNamed(other)) << other;
}

TEST(OrderTable, NamesInASentence)
{
    EXPECT_EQ(orderNamesJoined("or"), "row, fc, mrv or prop");
    EXPECT_EQ(orderNamesJoined("and"), "row, fc, mrv and prop");
}

// A row's search and its measure are its own order's: on a puzzle whose
// three searches differ in length, each measures what its search steps.
TEST(OrderTable, EachRowMakesItsOwnSearchAndMeasure)
{
    // Two boxes' worth of holes over the first rows: the orders' searches
    // differ in length here.
    const std::string digits =
        withHoles({0, 1, 2, 9, 10, 11, 18, 19, 20, 3, 4, 13, 22, 30, 31, 40, 50, 60, 70, 80}, kCompleteGrid);
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] - '0';
    EmptyList list;
    list.rebuild(values);

    std::set<long long> lengths;
    for (const OrderRow& row : orderTable()) {
        const auto search = row.makeSearch(values, list);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->order(), row.order) << row.name;
        ASSERT_TRUE(search->toEnd()) << row.name;
        const auto length = row.makeLength();
        EXPECT_EQ(length->stepsToEnd(values, std::numeric_limits<long long>::max(), nullptr), search->stepCount()) << row.name;
        EXPECT_EQ(length->stepsToEnd(values, search->stepCount() - 1, nullptr), SearchLength::kMoreThanCap)
            << row.name;
        lengths.insert(search->stepCount());
    }
    // Otherwise a row wired to another order's search would go unseen.
    EXPECT_EQ(lengths.size(), orderTable().size());
}

} // namespace
} // namespace nonagrid
