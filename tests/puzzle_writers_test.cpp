/*
 * Checks that puzzles written as text read back as the same givens, and that replacing one puzzle
 * inside a longer text leaves the rest of that text alone. Both halves work on 81 cell values, 0
 * for an empty cell: valuesOf makes them from a string, writePuzzle or replacePuzzle turns them
 * into text, and a PuzzleReader takes that text apart again. A round trip would miss an error
 * common to writer and reader, so exact texts are compared as well.
 */
#include "puzzle_formats.h"
#include "puzzle_writers.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace nonagrid {
namespace {

// Needs at least kCells characters, since the loop does not look at the length; further ones are
// ignored. Both '.' and '0' give 0.
CellValues valuesOf(const std::string& digits)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] == '.' ? 0 : digits[i] - '0';
    return values;
}

// The givens a text reads as, with the format it was told as.
std::pair<std::string, CellValues> readBack(const std::string& text)
{
    // next() is called once, so a text with several puzzles gives its first. The format is asked
    // for after that reading.
    PuzzleReader reader(TextInput::fromText(text));
    CollectedEntries collected;
    ParseResult result;
    EXPECT_TRUE(reader.next(collected, result));
    // A result that holds something is a parse error. gtest evaluates the streamed part on failure
    // alone, so *result is not touched when it is empty.
    EXPECT_FALSE(result) << describe("written", *result) << "\n" << text;
    // Cells that no entry names stay 0. An entry at row 4, column 4 lands at index 4 * 9 + 4 = 40.
    CellValues values{};
    for (const auto& placed : collected.entries)
        values[placed.entry.row * kSize + placed.entry.column] = placed.entry.value;
    return {std::string(reader.format().name), values};
}

const char* const kPuzzles[] = {
    "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.",
    ".................................................................................",
    "........1........................................................................",
    "9................................................................................",
    nullptr, // the complete grid
};

class Writers : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

// Whatever is written reads back as the same givens, told as the format
// it was written in.
TEST_P(Writers, ReadBackAsTheSameGivens)
{
    const auto [name, puzzle] = GetParam();
    const CellValues givens = valuesOf(puzzle ? puzzle : testing::kCompleteGrid);
    // The optional is dereferenced without a check, so a name added to the suite below must be one
    // that writeFormatNamed knows.
    const std::string text = writePuzzle(givens, *writeFormatNamed(name));
    const auto [format, values] = readBack(text);
    EXPECT_EQ(values, givens) << text;
    EXPECT_EQ(format, name) << text;
}

// Four names by five puzzles make 20 tests; a puzzle added to kPuzzles is tried in each of the
// four formats.
INSTANTIATE_TEST_SUITE_P(EveryFormat, Writers,
                         ::testing::Combine(::testing::Values("line", "grid", "ss", "native"),
                                            ::testing::ValuesIn(kPuzzles)));

// gtest registers the parameterized tests as EveryFormat/Writers, so this plain suite can share
// the name without clashing with the fixture class.
TEST(Writers, WriteEachLayoutExactly)
{
    const CellValues givens = valuesOf(kPuzzles[0]);
    EXPECT_EQ(writePuzzle(givens, WriteFormat::Line), std::string(kPuzzles[0]) + "\n");
    const std::string grid = writePuzzle(givens, WriteFormat::Grid);
    EXPECT_EQ(grid.substr(0, 20), "36.78.4.9\n.41326..5\n");
    // 81 cells and nine line ends: 81 + 9 = 90, so nothing may stand before or after the rows.
    EXPECT_EQ(grid.size(), 90u);
    // "53" fills cells 0 and 1 and 38 dots run to cell 39, so the 7 is cell 40, row 4 and column
    // 4; 39 more dots put the 9 in cell 80. The native text opens with the number of givens and
    // counts rows and columns from 0.
    const std::string native = writePuzzle(valuesOf(std::string("53") + std::string(38, '.') + "7" +
                                                    std::string(39, '.') + "9"),
                                           WriteFormat::Native);
    EXPECT_EQ(native, "4\n0,0,5\n0,1,3\n4,4,7\n8,8,9\n");
}

// The ss writer's layout is that of the sample file.
TEST(Writers, SimpleSudokuAsTheSampleFile)
{
    // Binary mode keeps the line ends as they are stored; the comparison below is byte for byte.
    std::ifstream file(std::string(NONAGRID_DATA_DIR) + "/four-solutions.ss", std::ios::binary);
    std::ostringstream sample;
    sample << file.rdbuf();
    const auto [format, givens] = readBack(sample.str());
    ASSERT_EQ(format, "ss");
    EXPECT_EQ(writePuzzle(givens, WriteFormat::Ss), sample.str());
}

TEST(Writers, FormatNames)
{
    EXPECT_EQ(writeFormatNamed("grid"), WriteFormat::Grid);
    EXPECT_EQ(writeFormatNamed("sdk"), std::nullopt);
    EXPECT_EQ(writeFormatNamed(""), std::nullopt);
}


// --- Writing one puzzle back into its text -----------------------------------

// Three small puzzles: one given each, in the first cell, the last cell and
// the second cell.
const std::string kFirst = "5" + std::string(80, '.');
const std::string kLast = std::string(80, '.') + "9";
// Cell 1 is row 0, column 1, which is why the native cases expect 0,1,3 for it.
const std::string kSecond = "." + std::string("3") + std::string(79, '.');

// A puzzle's nine rows, each ended by lineEnd.
std::string rows(const std::string& cells, const std::string& lineEnd = "\n")
{
    std::string text;
    for (int r = 0; r < kSize; ++r)
        text += cells.substr(r * kSize, kSize) + lineEnd;
    return text;
}

// An ss block around cells, with a comment line after its first band.
std::string ssBlock(const std::string& cells)
{
    // The first row of kFirst becomes "| 5.. | ... | ... |": three cuts of three cells, at offsets
    // 0, 3 and 6 of the row.
    std::string text = "*-----------*\n";
    for (int r = 0; r < kSize; ++r) {
        text += "| " + cells.substr(r * kSize, 3) + " | " + cells.substr(r * kSize + 3, 3) + " | " +
                cells.substr(r * kSize + 6, 3) + " |\n";
        if (r == 2)
            text += "|---+---+---|\n# kept inside the block\n";
        if (r == 5)
            text += "|---+---+---|\n";
    }
    return text + "*-----------*\n";
}

std::string zeros(std::string cells)
{
    std::replace(cells.begin(), cells.end(), '.', '0');
    return cells;
}

// One replacement: puzzle number in text gets givens. The field what becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct ReplaceCase {
    const char* what;
    std::string text;
    // Counted from 1, as skipping number - 1 puzzles in the test shows.
    int number;
    std::string givens;  // 81 cells
    std::string written; // the text after
    // False when something of the old puzzle is not kept as it stood: two entries on one line, an
    // entry at row 9, or digits that have to move to a line of their own.
    bool keepsAll;
};

class ReplacePuzzle : public ::testing::TestWithParam<ReplaceCase> {};

// Everything but the puzzle's cells stands as it stood; the result reads
// back, at the same number, as the new givens.
TEST_P(ReplacePuzzle, ChangesOnlyThatPuzzle)
{
    const ReplaceCase& c = GetParam();
    const std::optional<ReplacedPuzzle> replaced = replacePuzzle(c.text, c.number, valuesOf(c.givens));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text, c.written);
    EXPECT_EQ(replaced->keepsAll, c.keepsAll);

    PuzzleReader reader(TextInput::fromText(replaced->text));
    // Passes over the puzzles before the replaced one, so that next() reads that one: number 2
    // skips one, number 1 skips none.
    ASSERT_TRUE(skipPuzzles(reader, c.number - 1));
    CollectedEntries collected;
    ParseResult result;
    ASSERT_TRUE(reader.next(collected, result));
    ASSERT_FALSE(result) << describe("written", *result);
    CellValues values{};
    for (const auto& placed : collected.entries)
        values[placed.entry.row * kSize + placed.entry.column] = placed.entry.value;
    EXPECT_EQ(values, valuesOf(c.givens));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ReplacePuzzle,
    ::testing::Values(
        ReplaceCase{"line_collection_keeps_its_header_comments_and_neighbours",
                    "# two puzzles\n" + kFirst + "  first\n" + kLast + "\trated 2\n" + kFirst + "\n", 2, kSecond,
                    "# two puzzles\n" + kFirst + "  first\n" + kSecond + "\trated 2\n" + kFirst + "\n", true},
        ReplaceCase{"line_keeps_its_zeros_and_no_final_line_end", zeros(kFirst), 1, kSecond, zeros(kSecond), true},
        ReplaceCase{"grid_keeps_its_header_notes_and_crlf",
                    "# from a book\r\n" + rows(kFirst, "\r\n") + "\r\nsolved in 3 min\r\n", 1, kLast,
                    "# from a book\r\n" + rows(kLast, "\r\n") + "\r\nsolved in 3 min\r\n", true},
        ReplaceCase{"grid_collection_second_block", rows(kFirst) + "\n" + rows(kLast) + "\n" + rows(kFirst), 2,
                    kSecond, rows(kFirst) + "\n" + rows(kSecond) + "\n" + rows(kFirst), true},
        ReplaceCase{"ss_keeps_its_padding_comment_and_notes", "# header\n" + ssBlock(kFirst) + "\nnotes\n", 1,
                    kSecond, "# header\n" + ssBlock(kSecond) + "\nnotes\n", true},
        ReplaceCase{"native_keeps_its_notes", "3\n0,0,5\n4,4,1\n8,8,9\nnotes: from a book, 3 min\n", 1, kSecond,
                    "1\n0,1,3\nnotes: from a book, 3 min\n", true},
        ReplaceCase{"native_keeps_crlf_and_no_final_line_end", "1\r\n0,0,5", 1, "53" + std::string(79, '.'),
                    "2\r\n0,0,5\r\n0,1,3", true},
        ReplaceCase{"native_entries_of_its_own_layout_are_rewritten", "2\n0,0,5  0,1,3\n", 1, kFirst, "1\n0,0,5\n",
                    false},
        ReplaceCase{"native_entry_out_of_range_is_lost", "2\n0,0,5\n9,9,1\n", 1, kFirst, "1\n0,0,5\n", false},
        ReplaceCase{"native_digits_after_its_last_entry_are_parted_from_it", "2\n0,0,5\n1,1,99999999999\n", 1,
                    "53" + std::string(79, '.'), "2\n0,0,5\n0,1,3\n99999999999\n", false}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.what); });

// A number that names no complete puzzle gives no result at all, not the text unchanged.
// kLast.substr(1) has 80 cells, one too few.
TEST(ReplacePuzzle, NothingWithoutThatPuzzle)
{
    const CellValues givens = valuesOf(kSecond);
    EXPECT_FALSE(replacePuzzle(kFirst + "\n" + kLast + "\n", 3, givens)); // two puzzles only
    EXPECT_FALSE(replacePuzzle(kFirst + "\n", 0, givens));
    EXPECT_FALSE(replacePuzzle(kFirst + "\n" + kLast.substr(1) + "\n", 2, givens)); // cut short
    EXPECT_FALSE(replacePuzzle("", 1, givens));
}

} // namespace
} // namespace nonagrid
