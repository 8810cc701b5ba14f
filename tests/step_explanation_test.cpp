#include "grids.h"
#include "literal_propagation.h"
#include "puzzle_file.h"
#include "search_engine.h"
#include "searches.h"
#include "step_explanation.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>

namespace nonagrid {
namespace {

using testing::kCompleteGrid;
using testing::withHoles;

CellValues valuesFrom(const std::string& digits)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] - '0';
    return values;
}

int at(int row, int column) { return row * kSize + column; }

// Every refusal as the rule sees it: the rule refuses the digit, the twin
// holds it in the named unit, and no unit the rule looks at first holds it.
void expectRuleAgrees(const CellValues& board, const StepExplanation& step)
{
    const int row = step.cell / kSize;
    const int column = step.cell % kSize;
    for (const Refusal& r : step.refused) {
        SCOPED_TRACE(r.digit);
        ASSERT_NE(r.unit, RefusingUnit::LeavesNoDigit);
        EXPECT_EQ(isValid(board, row, column, r.digit), 0);
        ASSERT_GE(r.twin, 0);
        EXPECT_EQ(board[r.twin], r.digit);
        const int tr = r.twin / kSize;
        const int tc = r.twin % kSize;
        const bool inColumn = tc == column;
        const bool inRow = tr == row;
        const bool inBox = tr / 3 == row / 3 && tc / 3 == column / 3;
        bool columnHolds = false, rowHolds = false;
        for (int k = 0; k < kSize; ++k) {
            columnHolds |= board[at(k, column)] == r.digit;
            rowHolds |= board[at(row, k)] == r.digit;
        }
        switch (r.unit) {
        case RefusingUnit::Column:
            EXPECT_TRUE(inColumn);
            break;
        case RefusingUnit::Row:
            EXPECT_TRUE(inRow);
            EXPECT_FALSE(columnHolds);
            break;
        case RefusingUnit::Box:
            EXPECT_TRUE(inBox);
            EXPECT_FALSE(columnHolds);
            EXPECT_FALSE(rowHolds);
            break;
        case RefusingUnit::LeavesNoDigit:
            break;
        }
    }
    if (!step.withdrawn()) {
        EXPECT_EQ(isValid(board, row, column, step.after), 1);
    }
}

// Each step of whole searches, explained before it is taken, against the
// step the engine then takes and against the rule.
class ExplainEveryStep : public ::testing::TestWithParam<const char*> {};

TEST_P(ExplainEveryStep, OfAWholeSearch)
{
    Board loaded;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(loadPuzzle(std::string(NONAGRID_DATA_DIR) + "/" + GetParam(), loaded, list, diagnostics));
    SearchEngine engine(loaded, list);
    // The desktop program's stepper, side by side, explained from its board.
    Board board = loaded;
    testing::QuietHost host;
    SearchStepper stepper(board, list, host);
    int withdrawals = 0, refusals = 0;
    do {
        const CellValues before = engine.values();
        const int position = engine.position();
        const StepExplanation step = explainNextStep(engine);
        EXPECT_EQ(explainNextStep(board, list, stepper.position), step);
        engine.step();
        stepper.step();
        ASSERT_EQ(step.cell, list.entries[position]);
        EXPECT_EQ(step.before, before[step.cell]);
        EXPECT_EQ(step.after, engine.value(step.cell)) << "step " << engine.stepCount();
        EXPECT_EQ(step.backTo, step.withdrawn() && position > 0 ? list.entries[position - 1] : -1);
        EXPECT_EQ(step.refused.size(), static_cast<std::size_t>((step.withdrawn() ? 10 : step.after) - step.before - 1));
        expectRuleAgrees(before, step);
        withdrawals += step.withdrawn();
        refusals += static_cast<int>(step.refused.size());
    } while (!engine.exhausted());
    EXPECT_GT(withdrawals, 0);
    EXPECT_GT(refusals, 0);
    // An exhausted search's next step is the first again, as stepping does.
    const StepExplanation again = explainNextStep(engine);
    EXPECT_EQ(again.cell, list.entries[0]);
    EXPECT_EQ(again.before, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, ExplainEveryStep,
                         ::testing::Values("data4_6.txt", "four-solutions.txt", "no-solution.txt",
                                           "easy-one-solution.txt"));

// The worked example of the desktop search: the complete grid below with
// its first two cells left out.
const std::string kShifted =
    "123456789456789123789123456234567891567891234891234567345678912678912345912345678";

struct Described {
    const char* name;
    std::string board;   // before the step
    int cell;
    int before;
    int after;
    int backTo;
    std::vector<Refusal> refused;
    const char* english;
};

// The board of the example: row 3, column 7 empty; 1 and 4 in its
// row, 2 in its box only, 3 in its column, and 1 in its column as well, so
// that the column, looked at first, is the one that refuses 1.
std::string exampleBoard()
{
    std::string b(kCells, '0');
    b[at(2, 0)] = '1';
    b[at(2, 1)] = '4';
    b[at(0, 7)] = '2';
    b[at(5, 6)] = '3';
    b[at(2, 4)] = '6';
    return b;
}

std::string bothRefuse()
{
    std::string b = exampleBoard();
    b[at(8, 6)] = '1'; // 1 now stands in the column too
    return b;
}

// The example's cell holding 7, with 8 in its row and 9 in its column.
std::string withdrawing()
{
    std::string b = exampleBoard();
    b[at(2, 6)] = '7';
    b[at(2, 8)] = '8';
    b[at(7, 6)] = '9';
    return b;
}

// (0,0) and (0,1) empty with 3..9 in the rest of row 0; 1 in column 1
// lower down, so with 2 in (0,0) nothing fits (0,1).
std::string lookAhead()
{
    std::string b(kCells, '0');
    for (int c = 2; c < kSize; ++c)
        b[at(0, c)] = static_cast<char>('1' + c);
    b[at(5, 1)] = '1';
    return b;
}

void PrintTo(const Described& d, std::ostream* out) { *out << d.name; }

class DescribeStep : public ::testing::TestWithParam<Described> {};

TEST_P(DescribeStep, NamesEachRefusalAndTheWayBack)
{
    const Described& d = GetParam();
    const StepExplanation step = explainStep(valuesFrom(d.board), d.cell, d.before, d.after, d.backTo);
    EXPECT_EQ(step.refused, d.refused);
    EXPECT_EQ(describeStep(step), d.english);
    // The desktop program's board gives the same.
    EXPECT_EQ(explainStep(testing::boardFrom(d.board), d.cell, d.before, d.after, d.backTo), step);
}

using U = RefusingUnit;

INSTANTIATE_TEST_SUITE_P(
    Positions, DescribeStep,
    ::testing::Values(
        Described{"issue_example", exampleBoard(), at(2, 6), 0, 5, -1,
                  {{1, U::Row, at(2, 0)}, {2, U::Box, at(0, 7)}, {3, U::Column, at(5, 6)}, {4, U::Row, at(2, 1)}},
                  "row 3, column 7: 5 placed; 1 and 4 stand in row 3, 2 in the box, 3 in column 7"},
        Described{"column_before_row", bothRefuse(), at(2, 6), 0, 5, -1,
                  {{1, U::Column, at(8, 6)}, {2, U::Box, at(0, 7)}, {3, U::Column, at(5, 6)}, {4, U::Row, at(2, 1)}},
                  "row 3, column 7: 5 placed; 1 and 3 stand in column 7, 2 in the box, 4 in row 3"},
        Described{"from_a_digit", exampleBoard(), at(2, 6), 3, 5, -1, {{4, U::Row, at(2, 1)}},
                  "row 3, column 7: 5 placed; 4 stands in row 3"},
        Described{"nothing_skipped", exampleBoard(), at(2, 6), 4, 5, -1, {}, "row 3, column 7: 5 placed"},
        Described{"withdrawn", withdrawing(), at(2, 6), 7, 0, at(2, 5),
                  {{8, U::Row, at(2, 8)}, {9, U::Column, at(7, 6)}},
                  "row 3, column 7: 8 stands in row 3, 9 in column 7; no digit left, back to row 3, column 6"},
        Described{"withdrawn_from_nine", exampleBoard(), at(4, 4), 9, 0, at(4, 3), {},
                  "row 5, column 5: no digit left, back to row 5, column 4"},
        Described{"worked_example_second_cell", withHoles({0, 1}, kShifted).replace(0, 1, "1"), 1, 2, 0, 0,
                  // They stand in row 1 as well, but the column is looked at first.
                  {{3, U::Column, at(3, 1)}, {4, U::Column, at(6, 1)}, {5, U::Column, at(1, 1)},
                   {6, U::Column, at(4, 1)}, {7, U::Column, at(7, 1)}, {8, U::Column, at(2, 1)},
                   {9, U::Column, at(5, 1)}},
                  "row 1, column 2: 3, 4, 5, 6, 7, 8 and 9 stand in column 2; no digit left, back to row 1, column 1"},
        Described{"worked_example_end", withHoles({0, 1}, kShifted), 0, 1, 0, -1,
                  {{2, U::Column, at(3, 0)}, {3, U::Column, at(6, 0)}, {4, U::Column, at(1, 0)},
                   {5, U::Column, at(4, 0)}, {6, U::Column, at(7, 0)}, {7, U::Column, at(2, 0)},
                   {8, U::Column, at(5, 0)}, {9, U::Column, at(8, 0)}},
                  "row 1, column 1: 2, 3, 4, 5, 6, 7, 8 and 9 stand in column 1; no digit left, the search is over"},
        Described{"looking_ahead", lookAhead(), 0, 1, 0, -1,
                  {{2, U::LeavesNoDigit, 1}, {3, U::Row, 2}, {4, U::Row, 3}, {5, U::Row, 4}, {6, U::Row, 5},
                   {7, U::Row, 6}, {8, U::Row, 7}, {9, U::Row, 8}},
                  "row 1, column 1: 2 leaves row 1, column 2 without a digit, 3, 4, 5, 6, 7, 8 and 9 stand in row 1; "
                  "no digit left, the search is over"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExplainNextStep, HasNoStepOnAnEmptyList)
{
    const CellValues full = valuesFrom(testing::kCompleteGrid);
    EmptyList list;
    list.rebuild(full);
    const SearchEngine engine(full, list);
    EXPECT_EQ(explainNextStep(engine).cell, -1);
    EXPECT_EQ(describeStep(explainNextStep(engine)), "");
}

// A board with the given digits, the rest empty.
std::string withDigits(std::initializer_list<std::pair<int, char>> digits)
{
    std::string b(kCells, '0');
    for (const auto& [cell, digit] : digits)
        b[cell] = digit;
    return b;
}

struct ForcedCase {
    const char* name;
    std::string board;
    int cell;
    int digit;
    std::optional<Forcing> forcing;
    std::string english;
};

void PrintTo(const ForcedCase& c, std::ostream* out) { *out << c.name; }

class DescribeForcedStep : public ::testing::TestWithParam<ForcedCase> {};

TEST_P(DescribeForcedStep, NamesTheCellOrTheUnit)
{
    const ForcedCase& c = GetParam();
    const StepExplanation step = explainForcedStep(valuesFrom(c.board), c.cell, c.digit);
    EXPECT_EQ(step.cell, c.cell);
    EXPECT_EQ(step.after, c.digit);
    EXPECT_EQ(step.forcing, c.forcing);
    EXPECT_EQ(describeStep(step), c.english);
}

// Around the centre cell, row 5, column 5 (index 40), in box 5 (unit 22):
// 5s at (3,0) and (8,5) shut 5 out of box 5's other cells but for three,
// which hold givens; the centre's row and column still have other cells
// that allow 5. With 5s at (0,3) and (5,8) as well the row, the column and
// the box all have the centre as their one cell, and the row comes first.
INSTANTIATE_TEST_SUITE_P(
    Positions, DescribeForcedStep,
    ::testing::Values(
        ForcedCase{"only_digit", withHoles({at(3, 6)}), at(3, 6), kCompleteGrid[at(3, 6)] - '0',
                   Forcing{at(3, 6), kCompleteGrid[at(3, 6)] - '0', ForcingKind::OnlyDigit, -1},
                   std::string("(4,7) ") + kCompleteGrid[at(3, 6)] + ": the only digit row 4, column 7 allows"},
        ForcedCase{"only_cell_of_its_box",
                   withDigits({{at(3, 0), '5'}, {at(8, 5), '5'}, {at(4, 3), '1'}, {at(5, 3), '2'}, {at(5, 4), '3'}}),
                   40, 5, Forcing{40, 5, ForcingKind::OnlyCell, 2 * kSize + 4},
                   "(5,5) 5: the only cell of box 5 that allows 5"},
        ForcedCase{"only_cell_of_its_column", withDigits({{at(0, 3), '5'}, {at(8, 5), '5'}, {at(3, 4), '1'}, {at(5, 4), '2'}}),
                   40, 5, Forcing{40, 5, ForcingKind::OnlyCell, kSize + 4},
                   "(5,5) 5: the only cell of column 5 that allows 5"},
        ForcedCase{"row_before_column_and_box",
                   withDigits({{at(3, 0), '5'}, {at(5, 8), '5'}, {at(0, 3), '5'}, {at(8, 5), '5'}}), 40, 5,
                   Forcing{40, 5, ForcingKind::OnlyCell, 4}, "(5,5) 5: the only cell of row 5 that allows 5"},
        ForcedCase{"not_forced", withDigits({}), 0, 1, std::nullopt, "row 1, column 1: 1 placed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every forced digit of whole propagating searches, explained from the
// board before it: the reason is true there, and it is the rule's own, the
// unit the first of rows, columns and boxes that has the cell as its one.
TEST(ExplainForcedStep, GivesTheRulesReasonForEveryForcedDigit)
{
    std::vector<testing::Loaded> puzzles;
    for (const char* digits : testing::kPropagationPuzzles)
        puzzles.push_back(testing::loadDigits(digits));
    for (const std::string& text : testing::smallPuzzles())
        puzzles.push_back(testing::loadText(text));
    int onlyDigit = 0;
    int onlyCell = 0;
    for (const testing::Loaded& loaded : puzzles) {
        testing::LiteralPropagation literal(loaded.values, loaded.list);
        for (long long k = 0; k < 100'000 && !literal.state().exhausted; ++k) {
            testing::LiteralPropagation::Forced forced;
            if (literal.nextForced(forced)) {
                const CellValues board = literal.state().values;
                const StepExplanation step = explainForcedStep(board, forced.cell, forced.digit);
                ASSERT_TRUE(step.forcing) << "step " << k;
                const Forcing want{forced.cell, forced.digit,
                                   forced.onlyCell ? ForcingKind::OnlyCell : ForcingKind::OnlyDigit, forced.unit};
                ASSERT_EQ(*step.forcing, want) << "step " << k;
                int digits = 0;
                for (int d = 1; d <= kSize; ++d)
                    digits += isValid(board, forced.cell / kSize, forced.cell % kSize, d);
                if (step.forcing->kind == ForcingKind::OnlyDigit) {
                    EXPECT_EQ(digits, 1) << "step " << k;
                    ++onlyDigit;
                } else {
                    EXPECT_GT(digits, 1) << "a naked single is named as one, step " << k;
                    int allowing = 0;
                    for (int cell : kCellsOfUnit[step.forcing->unit])
                        allowing += board[cell] == 0 && isValid(board, cell / kSize, cell % kSize, forced.digit);
                    EXPECT_EQ(allowing, 1) << "step " << k;
                    ++onlyCell;
                }
            }
            literal.step();
        }
    }
    EXPECT_GT(onlyDigit, 0);
    EXPECT_GT(onlyCell, 0) << "the puzzles force hidden singles too";
}

} // namespace
} // namespace nonagrid
