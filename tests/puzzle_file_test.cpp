/*
 * Runs one table of puzzle texts through two readers that judge them differently: applyPuzzleText
 * fills a Board leniently and writes messages to a stream, while readConsolePuzzle refuses a text
 * whose entries break the rule or name no cell. Each row of the table states both outcomes, and
 * its few non-zero cells are expanded into a check of the whole board and of the list of empty
 * cells. A failed desktop load must leave board and list as they were. The remaining tests go
 * through real files, either in a temporary folder that lives for one test or among the sample
 * puzzles.
 */
#include "puzzle_file.h"
#include "test_folder.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

// What a text must load as. `cells` holds every non-zero value (index to
// value); `givens` every cell an entry named, when it differs from the
// non-zero cells (value 0 entries).
struct ReaderCase {
    const char* name;
    std::string text;
    bool desktopLoads;
    std::map<int, int> cells;
    bool consoleValid;
    std::set<int> givens = {};
    // When true, the expected givens are the keys of cells. A row with a value 0 entry sets it to
    // false and lists its givens itself, since such a cell is a given but has no place in cells.
    bool givensFromCells = true;
};

std::vector<ReaderCase> readerCases()
{
    // Where an entry cannot be read in full, the numbers not read keep the values of the entry
    // before. In "0,0,5" then "1 ,1,6" the blank stops the second entry after its row, so it
    // becomes row 1, column 0, value 5, which is cell 9. In malformed_entry_mixes the reading
    // stays stuck at the x, so "2,2,2" is never reached and cell 20 stays empty.
    return {
        {"four_givens", "4\n0,0,5\n0,1,3\n4,4,7\n8,8,9\n", true, {{0, 5}, {1, 3}, {40, 7}, {80, 9}}, true},
        {"blanks_after_commas", "2\n0, 0,\t5\n1,\n1, 6\n", true, {{0, 5}, {10, 6}}, true},
        {"blank_before_comma_mixes", "2\n0,0,5\n1 ,1,6\n", true, {{0, 5}, {9, 5}}, false},
        {"several_on_a_line", "3 0,0,1 0,1,2\t\t0,2,3", true, {{0, 1}, {1, 2}, {2, 3}}, true},
        {"crlf_line_ends", "2\r\n0,0,5\r\n8,8,9\r\n", true, {{0, 5}, {80, 9}}, true},
        {"nothing_after_nth_entry", "1\n0,0,5\n8,8,9\nanything at all", true, {{0, 5}}, true},
        {"short_file_repeats_last", "3\n0,0,5\n8,8,9\n", true, {{0, 5}, {80, 9}}, false},
        {"malformed_entry_mixes", "3\n0,0,5\n1,x,7\n2,2,2\n", true, {{0, 5}, {9, 5}}, false},
        {"same_cell_same_value", "2\n0,0,5\n0,0,5\n", true, {{0, 5}}, false},
        {"same_cell_other_value", "2\n0,0,5\n0,0,6\n", true, {{0, 6}}, true},
        {"value_zero_given_but_empty", "1\n4,4,0\n", true, {}, false, {40}, false},
        {"values_outside_digits", "2\n0,0,12\n0,1,-3\n", true, {{0, 12}, {1, -3}}, false},
        {"count_zero", "0\n0,0,5\n", true, {}, true},
        {"count_negative", "-4\n0,0,5\n", true, {}, true},
        {"count_int_min", "-2147483648\n0,0,5\n", true, {}, true},
        {"byte_order_mark", "\xEF\xBB\xBF" "1\n0,0,5\n", true, {{0, 5}}, true},
        // An entry naming no cell is skipped by the desktop reader and makes
        // the configuration invalid for the terminal program.
        {"row_beyond_board", "2\n9,0,5\n0,0,5\n", true, {{0, 5}}, false},
        {"negative_column", "1\n0,-1,5\n", true, {}, false},
        {"huge_row", "2\n0,0,5\n2147483647,0,1\n", true, {{0, 5}}, false},
        // No puzzle at all: the desktop load fails and changes nothing.
        {"empty_text", "", false, {}, false},
        {"white_space_only", " \n\r\n\t", false, {}, false},
        {"text_first", "hello\n0,0,5\n", false, {}, false},
        {"binary", std::string("\x00\x01\xff\xfe", 4), false, {}, false},
        {"first_entry_short", "1\n0,0\n", false, {}, false},
        {"first_entry_missing", "1\n", false, {}, false},
        {"sign_without_digits", "1\n-,0,5\n", false, {}, false},
        {"count_beyond_int", "99999999999\n0,0,5\n", false, {}, false},
        {"first_value_beyond_int", "1\n0,0,99999999999\n", false, {}, false},
        // A later number beyond int cannot be read: the entry keeps the
        // value of the one before.
        {"later_value_beyond_int", "2\n0,0,5\n1,1,99999999999\n", true, {{0, 5}, {10, 5}}, false},
    };
}

// GoogleTest finds this overload by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class Readers : public ::testing::TestWithParam<ReaderCase> {};

// A board that shows whether a failed load touched it.
Board markedBoard()
{
    Board board;
    board[7].setValue(4);
    board[7].setGiven(true);
    board[80].setValue(2);
    // Each cell gets a rectangle of its own, so a load that moved or reset the layout of even one
    // cell would show.
    for (int i = 0; i < kCells; ++i)
        board[i].setRect(Rect{i, i, i + 10, i + 10});
    return board;
}

void expectSameBoard(const Board& a, const Board& b)
{
    // ASSERT_EQ leaves only this helper, not the test that calls it; it stops at the first
    // differing cell instead of reporting up to 81 of them.
    for (int i = 0; i < kCells; ++i) {
        ASSERT_EQ(a[i].getValue(), b[i].getValue()) << "cell " << i;
        ASSERT_EQ(a[i].isGiven(), b[i].isGiven()) << "cell " << i;
        ASSERT_EQ(a[i].getRect(), b[i].getRect()) << "cell " << i;
    }
}

std::vector<int> listed(const EmptyList& list)
{
    // Only the first count entries belong to the list; what stands behind them in the array is
    // left out of the comparison.
    return std::vector<int>(list.entries.begin(), list.entries.begin() + list.count);
}

std::vector<int> expectedEmpties(const std::map<int, int>& cells)
{
    std::vector<int> empties;
    // Cells are visited in ascending order, and the lists are compared with order included, so the
    // readers must list empty cells by rising index. A cell given the value 0 counts as empty
    // here, because cells holds non-zero values only.
    for (int i = 0; i < kCells; ++i)
        if (!cells.contains(i))
            empties.push_back(i);
    return empties;
}

TEST_P(Readers, DesktopReader)
{
    const ReaderCase& c = GetParam();
    Board board = markedBoard();
    const Board before = board;
    EmptyList list;
    // The marked board has two filled cells, so the list starts with 79 entries and a failed load
    // that cleared it would be noticed.
    list.rebuild(board);
    const std::vector<int> listBefore = listed(list);
    std::ostringstream diagnostics;

    ASSERT_EQ(applyPuzzleText(c.text, board, list, diagnostics, "f.txt"), c.desktopLoads) << diagnostics.str();
    if (!c.desktopLoads) {
        expectSameBoard(board, before);
        EXPECT_EQ(listed(list), listBefore);
        EXPECT_FALSE(diagnostics.str().empty());
        return;
    }
    const std::set<int> givens = [&] {
        if (!c.givensFromCells)
            return c.givens;
        std::set<int> named;
        for (auto [index, value] : c.cells)
            named.insert(index);
        return named;
    }();
    // All 81 cells are checked, not just the named ones, so the marks left by markedBoard at cells
    // 7 and 80 must be gone after a successful load.
    for (int i = 0; i < kCells; ++i) {
        const auto it = c.cells.find(i);
        EXPECT_EQ(board[i].getValue(), it == c.cells.end() ? 0 : it->second) << "cell " << i;
        EXPECT_EQ(board[i].isGiven(), givens.contains(i)) << "cell " << i;
        EXPECT_EQ(board[i].getRect(), before[i].getRect()) << "a load leaves the layout alone";
    }
    EXPECT_EQ(listed(list), expectedEmpties(c.cells));
}

TEST_P(Readers, ConsoleReader)
{
    const ReaderCase& c = GetParam();
    ValueBoard board{};
    EmptyList list;
    ASSERT_EQ(readConsolePuzzle(c.text, board, list), c.consoleValid);
    // For a refused text only the answer is checked; board and list are left out, as they may have
    // been filled in part.
    if (!c.consoleValid)
        return;
    for (int i = 0; i < kCells; ++i) {
        const auto it = c.cells.find(i);
        EXPECT_EQ(board[i / kSize][i % kSize], it == c.cells.end() ? 0 : it->second) << "cell " << i;
    }
    EXPECT_EQ(listed(list), expectedEmpties(c.cells));
}

INSTANTIATE_TEST_SUITE_P(Texts, Readers, ::testing::ValuesIn(readerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopReader, ExampleListsTheSeventySevenEmptyCells)
{
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText("4\n0,0,5\n0,1,3\n4,4,7\n8,8,9\n", board, list, diagnostics));
    // 81 cells less 4 givens leave 77. Cells 0 and 1 are filled, so entry 0 is cell 2 and entry 37
    // is cell 39; cell 40 is filled too, so from entry 38 on the index runs three ahead, up to
    // cell 79 at entry 76.
    ASSERT_EQ(list.count, 77);
    EXPECT_EQ(list.entries[0], 2);
    EXPECT_EQ(list.entries[37], 39);
    EXPECT_EQ(list.entries[38], 41);
    EXPECT_EQ(list.entries[76], 79);
}

TEST(DesktopReader, SkippedEntryIsReported)
{
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText("1\n3,9,5\n", board, list, diagnostics, "odd.txt"));
    EXPECT_NE(diagnostics.str().find("odd.txt"), std::string::npos) << diagnostics.str();
    EXPECT_NE(diagnostics.str().find("column 9"), std::string::npos) << diagnostics.str();
    // The only entry was skipped, so the load succeeds with an entirely empty board.
    EXPECT_EQ(list.count, 81);
}

// A count far beyond the entries present must not loop over the repeats.
TEST(Readers, HugeCountEndsWithTheInput)
{
    const std::string text = "2000000000\n0,0,5\n1,1,6\n2,2,7\n";
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
    EXPECT_EQ(board[0].getValue(), 5);
    EXPECT_EQ(board[10].getValue(), 6);
    EXPECT_EQ(board[20].getValue(), 7);
    // The three entries fill cells 0, 10 and 20, and repeating the last one changes nothing, hence
    // 81 - 3 = 78.
    EXPECT_EQ(list.count, 78);

    ValueBoard values{};
    // For the console reader the missing entries repeat "2,2,7" on a cell that already holds 7,
    // which it refuses.
    EXPECT_FALSE(readConsolePuzzle(text, values, list));
}

TEST(Readers, CompleteGridLeavesNothingToFill)
{
    const std::string text = testing::puzzleText(testing::kCompleteGrid);
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
    EXPECT_EQ(list.count, 0);
    ValueBoard values{};
    ASSERT_TRUE(readConsolePuzzle(text, values, list));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(values, testing::valueBoardFrom(testing::kCompleteGrid));
}

class PuzzleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testing::testFolder("nonagrid-files-");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text)
    {
        const auto path = dir / name;
        // Binary mode keeps line ends exactly as given. The temporary stream is closed at the end
        // of this statement, so the text is on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path dir;
};

TEST_F(PuzzleFiles, LoadsAFileFromDisk)
{
    const std::string path = write("p.txt", "2\n0,0,5\n8,8,9\n");
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(loadPuzzle(path, board, list, diagnostics));
    EXPECT_EQ(board[0].getValue(), 5);
    EXPECT_EQ(board[80].getValue(), 9);
    EXPECT_EQ(list.count, 79);
}

TEST_F(PuzzleFiles, WhatCannotBeOpenedChangesNothing)
{
    const std::string fifo = (dir / "pipe.txt").string();
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here, so a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {(dir / "missing.txt").string(), dir.string(), fifo}) {
        Board board = markedBoard();
        const Board before = board;
        EmptyList list;
        std::ostringstream diagnostics;
        EXPECT_FALSE(loadPuzzle(path, board, list, diagnostics)) << path;
        // The message is compared in full, path and line end included, so a change of its wording
        // has to be made here as well.
        EXPECT_EQ(diagnostics.str(), "cannot open the file " + path + "!!\n");
        expectSameBoard(board, before);
        EXPECT_FALSE(readPuzzleText(path).has_value()) << path;
    }
}

TEST_F(PuzzleFiles, SampleFilesLoadAsDescribed)
{
    struct Sample {
        const char* file;
        bool consoleValid;
    };
    for (const Sample& s : {Sample{"data4_6.txt", true}, Sample{"easy-one-solution.txt", true},
                            Sample{"hard-one-solution.txt", true}, Sample{"four-solutions.txt", true},
                            Sample{"no-solution.txt", true}, Sample{"broken-rule.txt", false}}) {
        const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + s.file);
        ASSERT_TRUE(text.has_value()) << s.file;
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        EXPECT_TRUE(applyPuzzleText(*text, board, list, diagnostics)) << s.file;
        // No message is expected even for broken-rule.txt: applyPuzzleText loads it silently, and
        // only the console reader turns it down.
        EXPECT_TRUE(diagnostics.str().empty()) << s.file << ": " << diagnostics.str();
        ValueBoard values{};
        EXPECT_EQ(readConsolePuzzle(*text, values, list), s.consoleValid) << s.file;
    }
}

} // namespace
} // namespace nonagrid
