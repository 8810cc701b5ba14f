/*
 * Checks an editable puzzle grid with a history: a set writes at the cursor and answers whether
 * anything changed, and undo and redo then walk over the recorded changes. The type helper moves
 * the cursor before each set, because set itself takes no cell. Cells count row by row from 0 to
 * 80. The clash cases compare both the marked cells and the wording of the first clash with a
 * table.
 */
#include "puzzle_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nonagrid::CellValues;
using nonagrid::PuzzleEdit;

namespace {

// Types digits at cells: "c=v" pairs as (cell, value).
void type(PuzzleEdit& edit, const std::vector<std::pair<int, int>>& entries)
{
    for (const auto& [cell, value] : entries) {
        edit.setCursor(cell);
        edit.set(value);
    }
}

} // namespace

TEST(PuzzleEdit, UndoAndRedoWalkTheChangesBothWays)
{
    PuzzleEdit edit;
    type(edit, {{0, 5}, {10, 3}, {0, 7}});
    EXPECT_EQ(edit.givens()[0], 7);
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.givens()[0], 5);
    EXPECT_EQ(edit.cursor(), 0);
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.givens()[10], 0);
    EXPECT_EQ(edit.cursor(), 10) << "the cursor goes to the cell undone";
    ASSERT_TRUE(edit.undo());
    EXPECT_EQ(edit.givens(), CellValues{});
    // Three changes were typed and three undone, so the history is used up and undo must answer
    // false.
    EXPECT_FALSE(edit.undo());
    ASSERT_TRUE(edit.redo());
    ASSERT_TRUE(edit.redo());
    EXPECT_EQ(edit.givens()[0], 5);
    EXPECT_EQ(edit.givens()[10], 3);
    // A new change drops what could still be redone.
    edit.setCursor(40);
    edit.set(9);
    EXPECT_FALSE(edit.redo());
    // The history now holds 5 at cell 0, 3 at cell 10 and 9 at cell 40; the change dropped is the
    // 7 over the 5.
    EXPECT_EQ(edit.givens()[0], 5);
    EXPECT_TRUE(edit.undo());
    EXPECT_EQ(edit.givens()[40], 0);
}

TEST(PuzzleEdit, SettingWhatACellHoldsRecordsNothing)
{
    CellValues start{};
    start[4] = 2;
    PuzzleEdit edit(start);
    edit.setCursor(4);
    EXPECT_FALSE(edit.set(2));
    EXPECT_FALSE(edit.canUndo());
    // An empty cell holds 0, so clearing it again is no change, while clearing cell 4, which holds
    // 2, is one.
    edit.setCursor(5);
    EXPECT_FALSE(edit.set(0));
    edit.setCursor(4);
    EXPECT_TRUE(edit.set(0));
    EXPECT_TRUE(edit.undo());
    EXPECT_EQ(edit.givens(), start);
}

TEST(PuzzleEdit, TheCursorStopsAtTheEdges)
{
    PuzzleEdit edit;
    edit.moveCursor(-1, -1);
    EXPECT_EQ(edit.cursor(), 0);
    edit.moveCursor(0, 20);
    EXPECT_EQ(edit.cursor(), 8);
    edit.moveCursor(20, 0);
    EXPECT_EQ(edit.cursor(), 80);
    // From cell 80, which is row 8 and column 8, one row up and two columns left gives 7 * 9 + 6 =
    // 69. The two setCursor calls after it lie outside 0..80 and leave the cursor there.
    edit.moveCursor(-1, -2);
    EXPECT_EQ(edit.cursor(), 69);
    edit.setCursor(81);
    EXPECT_EQ(edit.cursor(), 69);
    edit.setCursor(-1);
    EXPECT_EQ(edit.cursor(), 69);
}

struct ClashCase {
    const char* name;
    std::vector<std::pair<int, int>> givens;
    std::vector<int> clashing;
    const char* first; // the readers' wording; "" for none
};

class PuzzleEditClash : public testing::TestWithParam<ClashCase> {};

TEST_P(PuzzleEditClash, BothGivensOfEachClashAreMarked)
{
    PuzzleEdit edit;
    type(edit, GetParam().givens);
    std::bitset<nonagrid::kCells> expected;
    for (int cell : GetParam().clashing)
        expected.set(cell);
    EXPECT_EQ(edit.clashing(), expected);
    const auto clash = edit.firstClash();
    EXPECT_EQ(clash ? englishText(clash->what) : std::string(), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleEditClash,
    testing::Values(ClashCase{"none", {{0, 3}, {1, 4}, {9, 5}, {80, 3}}, {}, ""},
                    ClashCase{"row", {{0, 3}, {8, 3}}, {0, 8}, "two 3s in row 1"},
                    ClashCase{"column", {{4, 7}, {76, 7}}, {4, 76}, "two 7s in column 5"},
                    ClashCase{"box", {{0, 9}, {20, 9}}, {0, 20}, "two 9s in box 1"},
                    ClashCase{"three in a row", {{9, 1}, {12, 1}, {17, 1}}, {9, 12, 17}, "two 1s in row 2"},
                    ClashCase{"a value past 9 never clashes", {{0, 10}, {1, 10}}, {}, ""},
                    ClashCase{"cleared again", {{0, 3}, {8, 3}, {8, 0}}, {}, ""}),
    [](const testing::TestParamInfo<ClashCase>& info) {
        // GoogleTest wants only letters, digits and underscores in these names, so the blanks
        // become underscores.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
