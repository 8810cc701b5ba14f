/*
 * Checks the placement rule from several sides, then a few small board types. Most cases start
 * from an empty board or a complete grid, change some cells and compare isValid with an expected
 * answer, with findUnitClash, or with the same question put to the other board type. The clash
 * walk and the yes or no answer are held together: no clash must go with 1, a clash with 0. The
 * remaining tests cover the list of empty cells, the joining of rectangles and the text of a cell.
 */
#include "board.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace nonagrid {
namespace {

using testing::kCompleteGrid;
using testing::valueBoardFrom;

// One question to isValid. A filled index counts cells row by row, so 40 is row 4, column 4 (40 =
// 4 * 9 + 4); expected is the exact return value, 0 for refused and 1 for accepted.
struct RuleCase {
    const char* name;
    std::vector<std::pair<int, int>> filled; // (index, value)
    int row, column, digit;
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw contents when a case fails.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PlacementRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PlacementRule, DecidesLikeTheCellsSay)
{
    const RuleCase& c = GetParam();
    ValueBoard board{};
    for (auto [index, value] : c.filled)
        board[index / kSize][index % kSize] = value;
    EXPECT_EQ(isValid(board, c.row, c.column, c.digit), c.expected);
}

const std::vector<std::pair<int, int>> kFiveTopLeft{{0, 5}};

// The zero case is refused because the rule compares plain values: the empty neighbours of (0, 1)
// hold 0 too. In the same way a stored 12 refuses 12 but leaves 9 free. The names become part of
// the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementRule, ::testing::Values(
    RuleCase{"own_digit_refused", {{40, 7}}, 4, 4, 7, 0},
    RuleCase{"five_refused_along_row", kFiveTopLeft, 0, 8, 5, 0},
    RuleCase{"five_refused_down_column", kFiveTopLeft, 8, 0, 5, 0},
    RuleCase{"five_refused_in_box", kFiveTopLeft, 2, 2, 5, 0},
    RuleCase{"five_refused_on_itself", kFiveTopLeft, 0, 0, 5, 0},
    RuleCase{"five_accepted_outside_its_units", kFiveTopLeft, 1, 3, 5, 1},
    RuleCase{"five_accepted_at_centre", kFiveTopLeft, 4, 4, 5, 1},
    RuleCase{"other_digit_beside_five", kFiveTopLeft, 0, 1, 6, 1},
    RuleCase{"zero_refused_while_a_unit_cell_is_empty", {{1, 3}}, 0, 1, 0, 0},
    RuleCase{"out_of_range_value_blocks_no_digit", {{0, 12}, {1, -3}}, 0, 2, 9, 1},
    RuleCase{"out_of_range_value_blocks_itself", {{0, 12}}, 0, 5, 12, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule's walk names the first unit holding the digit, in the rule's
// order (column, row, box), and the cell where it stands.
TEST(UnitClashWalk, NamesTheFirstUnitInTheRulesOrderAndTheCell)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> filled; // (index, value)
        int row, column, digit;
        std::optional<UnitClash> expected;
    };
    // Seen from (4, 4), these three 5s stand in its row at (4, 0), its column at (0, 4) and its
    // box at (3, 3). All three units clash, so the answer shows which one is looked at first.
    const std::vector<std::pair<int, int>> columnRowAndBox{{4 * kSize + 0, 5}, {0 * kSize + 4, 5}, {3 * kSize + 3, 5}};
    for (const Case& c : std::vector<Case>{
             {"column before row and box", columnRowAndBox, 4, 4, 5, UnitClash{Unit::Column, 0, 4}},
             {"column first", {{8 * kSize + 4, 5}, {4 * kSize + 0, 5}}, 4, 4, 5, UnitClash{Unit::Column, 8, 4}},
             {"row before box", {{4 * kSize + 8, 5}, {3 * kSize + 3, 5}}, 4, 4, 5, UnitClash{Unit::Row, 4, 8}},
             {"box alone", {{5 * kSize + 5, 5}}, 4, 4, 5, UnitClash{Unit::Box, 5, 5}},
             {"the cell itself, as a column cell", {{4 * kSize + 4, 5}}, 4, 4, 5, UnitClash{Unit::Column, 4, 4}},
             {"outside every unit", {{0, 5}}, 4, 4, 5, std::nullopt},
         }) {
        ValueBoard board{};
        for (auto [index, value] : c.filled)
            board[index / kSize][index % kSize] = value;
        const std::optional<UnitClash> found = findUnitClash(board, c.row, c.column, c.digit);
        // Stops the test on a mismatch, so that below a found clash guarantees an expected one to
        // dereference.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(found->unit, c.expected->unit) << c.name;
            EXPECT_EQ(found->row, c.expected->row) << c.name;
            EXPECT_EQ(found->column, c.expected->column) << c.name;
        }
        EXPECT_EQ(isValid(board, c.row, c.column, c.digit), found ? 0 : 1) << c.name;
    }
}

TEST(PlacementRule, EmptyBoardAcceptsEveryDigitEverywhere)
{
    const ValueBoard board{};
    for (int index = 0; index < kCells; ++index)
        for (int digit = 1; digit <= 9; ++digit)
            ASSERT_EQ(isValid(board, index / kSize, index % kSize, digit), 1) << index << " " << digit;
}

TEST(PlacementRule, CompleteGridRefusesEveryDigitEverywhere)
{
    const ValueBoard board = valueBoardFrom(kCompleteGrid);
    for (int index = 0; index < kCells; ++index)
        for (int digit = 1; digit <= 9; ++digit)
            ASSERT_EQ(isValid(board, index / kSize, index % kSize, digit), 0) << index << " " << digit;
}

TEST(PlacementRule, ZeroAcceptedOnlyWhenColumnRowAndBoxAreFull)
{
    ValueBoard board = valueBoardFrom(kCompleteGrid);
    EXPECT_EQ(isValid(board, 4, 4, 0), 1);
    board[8][8] = 0; // another box, row and column: still full around (4, 4)
    EXPECT_EQ(isValid(board, 4, 4, 0), 1);
    board[4][8] = 0; // same row
    EXPECT_EQ(isValid(board, 4, 4, 0), 0);
}

// The desktop board of cells and the terminal board of ints must agree on
// every question, over boards with gaps, repeats and odd values.
TEST(PlacementRule, BothBoardsGiveTheSameAnswers)
{
    std::mt19937 random(2024);
    // The range reaches past 1 to 9 on both sides, so cells also hold values that are no digits;
    // the questions below likewise run from -1 to 11, thirteen for each cell.
    std::uniform_int_distribution<int> value(-2, 11);
    std::bernoulli_distribution empty(0.5);
    for (int round = 0; round < 50; ++round) {
        ValueBoard values{};
        Board cells;
        for (int index = 0; index < kCells; ++index) {
            const int v = empty(random) ? 0 : value(random);
            values[index / kSize][index % kSize] = v;
            cells[index].setValue(v);
        }
        for (int index = 0; index < kCells; ++index)
            for (int digit = -1; digit <= 11; ++digit)
                ASSERT_EQ(isValid(cells, index / kSize, index % kSize, digit),
                          isValid(values, index / kSize, index % kSize, digit));
    }
}

TEST(EmptyListTest, ListsEmptyCellsInRowMajorOrder)
{
    ValueBoard board = valueBoardFrom(testing::withHoles({80, 3, 40, 0}));
    board[1][1] = -4; // a stored odd value counts as filled
    EmptyList list;
    list.rebuild(board);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ((std::vector<int>(list.entries.begin(), list.entries.begin() + 4)), (std::vector<int>{0, 3, 40, 80}));

    // The same list is rebuilt, so the four earlier entries must not be counted again.
    list.rebuild(valueBoardFrom(kCompleteGrid));
    EXPECT_EQ(list.count, 0);
}

TEST(RectTest, UniteIgnoresAnEmptyRectangle)
{
    const Rect counters{0, 0, 300, 120};
    EXPECT_EQ(unite(Rect{}, counters), counters);
    // With its third number below its first, 4 against 5, this rectangle counts as empty although
    // it is not all zeros.
    EXPECT_EQ(unite(counters, Rect{5, 5, 4, 4}), counters);
    // The smaller of the first two numbers and the larger of the last two are kept: 138 wins over
    // 120, and 300 over 83.
    EXPECT_EQ(unite(Rect{8, 63, 83, 138}, counters), (Rect{0, 0, 300, 138}));
    EXPECT_EQ(unite(Rect{616, 671, 691, 746}, counters), (Rect{0, 0, 691, 746}));
}

TEST(CellTest, TextShowsBlankForZeroAndBelowAndAnyOtherNumberInFull)
{
    Cell cell;
    for (auto [value, text] : std::vector<std::pair<int, std::string>>{
             {0, " "}, {-7, " "}, {1, "1"}, {9, "9"}, {10, "10"}, {123, "123"}}) {
        cell.setValue(value);
        EXPECT_EQ(cell.text(), text) << value;
    }
}

} // namespace
} // namespace nonagrid
