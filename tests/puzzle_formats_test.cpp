/*
 * Feeds texts in four formats (native, line, grid and ss) to PuzzleReader and compares the givens,
 * the error positions and the number of bytes consumed. Most cases are built from one puzzle,
 * kEasy: small helpers lay it out in a format and then damage it at a known offset, so the
 * expected line and column can be worked out from the layout. Text reaches the reader through
 * TextInput, either from a string or from a callback that hands out chunks, which lets the
 * streaming tests use endless input and count what was taken. The last part runs the lenient
 * desktop load and the strict console load over the same formats and checks what each one reports.
 */
#include "puzzle_file.h"
#include "puzzle_formats.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

// The first puzzle of a text: its format and its cells, one character a
// cell ('.' empty), or the GNU-form error for a text named "p".
struct Read {
    std::string format;
    std::string cells;
    std::string error;
};

Read readFirst(const std::string& text)
{
    // The format is already settled once the reader is built, which is why it can be stored before
    // the first call of next.
    PuzzleReader reader(TextInput::fromText(text));
    CollectedEntries collected;
    ParseResult result;
    Read read{std::string(reader.format().name), std::string(kCells, '.'), ""};
    // A false from next means there was no further puzzle; a puzzle that is present but broken
    // gives true with an error in result.
    if (!reader.next(collected, result))
        return {read.format, "", "no puzzle"};
    if (result)
        return {read.format, "", describe("p", *result)};
    // Cells without an entry keep their '.'. The conversion to a character works for single digits
    // only, and an entry of value 0 would show as '0', so a comparison with kEasy also proves that
    // empty cells do not come back as entries.
    for (const auto& placed : collected.entries)
        read.cells[placed.entry.row * kSize + placed.entry.column] = char('0' + placed.entry.value);
    return read;
}

// Holds 49 givens and 32 empty cells, the two numbers expected again and again below.
const std::string kEasy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";

std::string rowsOf(const std::string& cells, const std::string& lineEnd = "\n")
{
    std::string text;
    // With the default line end a row takes 10 bytes, so the cell at row r and column c stands at
    // offset 10 * r + c. The error cases rely on this: offset 36 is row 3, column 6.
    for (int r = 0; r < kSize; ++r)
        text += cells.substr(r * kSize, kSize) + lineEnd;
    return text;
}

std::string ssOf(const std::string& cells, bool border)
{
    // With a border each line takes 14 bytes, line end included, and the whole layout has 13
    // lines. Offset 14 is the bar that opens the first row and offset 15 its first cell, which is
    // what the ss error cases cut or overwrite.
    std::string text = border ? "*-----------*\n" : "";
    for (int r = 0; r < kSize; ++r) {
        const std::string row = cells.substr(r * kSize, kSize);
        const std::string bar = border ? "|" : "";
        text += bar + row.substr(0, 3) + "|" + row.substr(3, 3) + "|" + row.substr(6, 3) + bar + "\n";
        if (r == 2 || r == 5)
            text += border ? "|---+---+---|\n" : "---+---+---\n";
    }
    return text + (border ? "*-----------*\n" : "");
}

// Lines repeated until they hold at least bytes bytes.
std::string manyLines(const std::string& line, std::size_t bytes)
{
    std::string text;
    // The result may pass the wanted size by less than one line. The line must not be empty, or
    // the loop would never end.
    while (text.size() < bytes)
        text += line;
    return text;
}

// The layout some generators print: blanks between the cells, '|' between
// the boxes, dashes between the bands.
std::string readableOf(const std::string& cells)
{
    std::string text;
    for (int r = 0; r < kSize; ++r) {
        // The separator goes in front of each cell: none before column 0, a bar before columns 3
        // and 6, a blank elsewhere. The first row of kEasy becomes "3 6 . | 7 8 . | 4 . 9".
        for (int c = 0; c < kSize; ++c)
            text += std::string(c == 0 ? "" : c % 3 == 0 ? " | " : " ") + cells[r * kSize + c];
        text += "\n";
        if (r == 2 || r == 5)
            text += "-------|-------|-------\n";
    }
    return text;
}

std::string withLineEnds(std::string text, const std::string& lineEnd)
{
    std::string out;
    // Each '\n' is replaced whole by the given line end, so one helper can produce texts with bare
    // carriage returns.
    for (char c : text)
        out += c == '\n' ? lineEnd : std::string(1, c);
    return out;
}

std::string zeros(std::string cells)
{
    for (char& c : cells)
        if (c == '.')
            c = '0';
    return cells;
}

struct FormatCase {
    const char* name;
    std::string text;
    const char* format;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, ReadTheSameGivens)
{
    const Read read = readFirst(GetParam().text);
    // The error is checked first, because with an error the cells are empty and their mismatch
    // alone would not say why.
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.format, GetParam().format);
    EXPECT_EQ(read.cells, kEasy);
}

// The expected result is the same for each text, so only the layout varies. The two cases of 100 *
// 1024 bytes put comments or blank lines before the puzzle, so that it starts beyond what is
// looked at in one go. In grid_no_final_line_end the rows take 90 bytes and the cut at 89 removes
// just the last line end. In grid_rows_indented the indent is part of the line end, so the first
// row needs its own, which insert supplies.
INSTANTIATE_TEST_SUITE_P(
    Texts, Formats,
    ::testing::Values(
        FormatCase{"native", testing::puzzleText(zeros(kEasy)), "native"},
        FormatCase{"line_dots", kEasy + "\n", "line"},
        FormatCase{"line_zeros_no_line_end", zeros(kEasy), "line"},
        FormatCase{"line_with_comment_and_crlf", kEasy + "\t rated 1.2, #17\r\n", "line"},
        FormatCase{"line_after_comments_and_blanks", "# from a collection\n\n   \n#\n" + kEasy + "\n", "line"},
        FormatCase{"line_byte_order_mark", "\xEF\xBB\xBF" + kEasy, "line"},
        FormatCase{"line_collection_first", kEasy + " one\n" + zeros(kEasy) + " two\n", "line"},
        FormatCase{"grid", rowsOf(kEasy), "grid"},
        FormatCase{"grid_zeros_crlf", rowsOf(zeros(kEasy), "\r\n"), "grid"},
        FormatCase{"grid_header_and_padding", "# easy\n\n" + rowsOf(kEasy, "  \n") + "\nnotes after it", "grid"},
        FormatCase{"grid_no_final_line_end", rowsOf(kEasy).substr(0, 89), "grid"},
        FormatCase{"ss_bordered", ssOf(kEasy, true), "ss"},
        FormatCase{"ss_bare", ssOf(kEasy, false), "ss"},
        FormatCase{"line_with_blanks_around_it", "  \t" + kEasy + "  \n", "line"},
        FormatCase{"line_after_more_comments_than_a_sniff_sees", manyLines("# a note\n", 100 * 1024) + kEasy, "line"},
        FormatCase{"grid_after_more_blank_lines_than_a_sniff_sees", manyLines("  \r\n", 100 * 1024) + rowsOf(kEasy),
                   "grid"},
        FormatCase{"grid_bare_carriage_returns", rowsOf(kEasy, "\r"), "grid"},
        FormatCase{"grid_rows_indented", rowsOf(kEasy, "\n  ").insert(0, "  "), "grid"},
        FormatCase{"ss_bare_carriage_returns", withLineEnds(ssOf(kEasy, true), "\r"), "ss"},
        FormatCase{"readable_grid", readableOf(kEasy), "ss"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Formats, SpacedSimpleSudokuRows)
{
    // Blanks surround the bars, and there are neither border lines nor dashes between the bands,
    // so the bars alone have to mark the format.
    std::string text;
    for (int r = 0; r < kSize; ++r) {
        const std::string row = kEasy.substr(r * kSize, kSize);
        text += " " + row.substr(0, 3) + " | " + row.substr(3, 3) + " | " + row.substr(6, 3) + " \n";
    }
    const Read read = readFirst(text);
    EXPECT_EQ(read.format, "ss");
    EXPECT_EQ(read.cells, kEasy);
}

// Texts that stay native: they read as they always did.
TEST(Formats, NativeTextsStayNative)
{
    // Several of these come close to another format: "123456789" could be a first grid row, and
    // the longer counts are runs of digits as well. Others, such as "hello" or the empty text,
    // hold no puzzle; native is also the format in whose terms those are reported.
    for (const std::string text : {"4\n0,0,5\n0,1,3\n4,4,7\n8,8,9\n", "2147483647\n0,0,5\n", "1000000000 0,0,5",
                                   "123456789\n0,0,5\n", "0\n", "", "hello", "-3\n", "99999999999\n"}) {
        PuzzleReader reader(TextInput::fromText(text));
        EXPECT_EQ(reader.format().name, "native") << text;
    }
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::string error;
};

// The position is the start of the text, so this constant fits an empty text only; blank or
// commented texts report the place where they end and spell out their own position.
const std::string kNoPuzzle = "p:1:1: " + std::string(kNoPuzzleInText);

class FormatErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, SayWhereAndWhy) { EXPECT_EQ(readFirst(GetParam().text).error, GetParam().error); }

std::string withCell(std::string text, std::size_t at, char c)
{
    // The offset counts from 0 while reported columns count from 1, so a change at offset 30 of a
    // one-line puzzle is reported at column 31.
    text[at] = c;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormatErrors,
    ::testing::Values(
        ErrorCase{"line_cut_short", kEasy.substr(0, 79) + "\n", "p:1:80: the line ends after 79 cells"},
        ErrorCase{"line_cut_short_at_the_end", kEasy.substr(0, 40), "p:1:41: the line ends after 40 cells"},
        ErrorCase{"line_letter", withCell(kEasy, 30, 'x'), "p:1:31: 'x' is not a digit, '.' or '0'"},
        ErrorCase{"line_blank_inside", withCell(kEasy, 30, ' '), "p:1:31: a blank is not a digit, '.' or '0'"},
        ErrorCase{"line_too_long", kEasy + "5\n", "p:1:82: the line has more than 81 cells"},
        ErrorCase{"line_comment_without_blank", kEasy + "x\n",
                  "p:1:82: 'x' follows the last cell; a comment needs a blank before it"},
        ErrorCase{"line_control_byte", withCell(kEasy, 12, '\x01'), "p:1:13: byte 0x01 is not a digit, '.' or '0'"},
        ErrorCase{"grid_letter", "# hard\n" + withCell(rowsOf(kEasy), 36, 'x'),
                  "p:5:7: 'x' is not a digit, '.' or '0'"},
        ErrorCase{"grid_short_row", rowsOf(kEasy).replace(20, 1, ""), "p:3:9: the row ends after 8 cells"},
        ErrorCase{"grid_long_row", rowsOf(kEasy).insert(29, "7"), "p:3:10: the row has more than 9 cells"},
        ErrorCase{"grid_row_ends_at_a_bare_carriage_return", rowsOf(kEasy).replace(29, 1, "\r.1.\n"),
                  "p:4:4: the row ends after 3 cells"},
        ErrorCase{"grid_too_few_rows", rowsOf(kEasy).substr(0, 40), "p:5:1: the grid ends after 4 rows"},
        ErrorCase{"grid_blank_line_inside", rowsOf(kEasy).insert(20, "\n"), "p:3:1: the row ends after 0 cells"},
        ErrorCase{"ss_short_row", ssOf(kEasy, true).replace(15, 1, ""), "p:2:13: the row ends after 8 cells"},
        ErrorCase{"ss_letter", withCell(ssOf(kEasy, true), 16, 'q'), "p:2:3: 'q' is not a digit, '.' or '0'"},
        ErrorCase{"ss_too_few_rows", ssOf(kEasy, true).substr(0, 70), "p:6:1: the puzzle ends after 3 rows"},
        ErrorCase{"native_empty", "", kNoPuzzle},
        ErrorCase{"native_letter_first", "\n  hello", "p:2:3: 'h' stands where the count of givens should"},
        ErrorCase{"native_count_too_large", "99999999999\n0,0,5\n", "p:1:1: the count of givens is too large"},
        ErrorCase{"native_no_first_entry", "3\n", "p:2:1: the text ends before the first entry"},
        ErrorCase{"native_first_entry_short", "3\n0,0;5\n", "p:2:4: the first entry is not row,column,value"},
        ErrorCase{"blank", " \t\n\r\n   ", "p:3:4: " + std::string(kNoPuzzleInText)},
        ErrorCase{"comments_only", "# nothing yet\n\n#\n", "p:4:1: " + std::string(kNoPuzzleInText)},
        ErrorCase{"native_after_a_comment", "\n# four givens\n4\n0,0,5\n", "p:2:1: '#' stands where the count of givens should"},
        ErrorCase{"native_count_of_endless_zeros", "-" + std::string(40, '0') + "5\n0,0,5\n",
                  "p:1:1: a number of more than 32 digits stands where the count of givens should"},
        ErrorCase{"native_entry_of_endless_zeros", "2\n0,0,5\n1,1," + std::string(40, '0') + "5\n",
                  "p:3:5: a number of more than 32 digits"},
        ErrorCase{"native_thirty_two_digits_still_read", "1\n0,0," + std::string(31, '0') + "5 x",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every puzzle of a text as "number entries" or "number error".
std::vector<std::string> readAll(const std::string& text, std::string_view name = "c")
{
    PuzzleReader reader(TextInput::fromText(text));
    std::vector<std::string> seen;
    for (;;) {
        // Both are made anew for each puzzle, so no entry or error of one puzzle can show up in
        // the next.
        CollectedEntries collected;
        ParseResult result;
        if (!reader.next(collected, result))
            break;
        // The number comes from the reader and counts broken puzzles too; an error does not end
        // the loop, only a false from next does.
        seen.push_back(std::to_string(reader.puzzleNumber()) + " " +
                       (result ? describe(name, *result) : std::to_string(collected.entries.size())));
    }
    return seen;
}

// A collection: one puzzle a line, each read on its own; a broken line is
// reported with its own position and the rest are still read.
TEST(Collections, EveryLineIsAPuzzleOfItsOwn)
{
    const std::string text = "# three puzzles\n" + kEasy + " first\n\n" + kEasy.substr(0, 79) + "\n" +
                             zeros(kEasy) + "\r\n" + "# done\n";
    // Asked of a separate reader, so that readAll starts at the beginning of the text.
    ASSERT_TRUE(PuzzleReader(TextInput::fromText(text)).format().collection);
    const std::vector<std::string> seen = readAll(text, "top.txt");
    EXPECT_EQ(seen, (std::vector<std::string>{"1 49", "2 top.txt:4:80: the line ends after 79 cells", "3 49"}));
}

struct CollectionCase {
    const char* name;
    std::string text;
    std::vector<std::string> puzzles;
};

class CollectionTexts : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(CollectionTexts, ReadPuzzleByPuzzle) { EXPECT_EQ(readAll(GetParam().text), GetParam().puzzles); }

// Cell 40 is row 4, column 4, so the fault lies in the fifth line of the block at column 5. The
// constant is built from kEasy and therefore has to stay below it.
const std::string kBrokenRows = rowsOf(withCell(kEasy, 40, 'x'));

INSTANTIATE_TEST_SUITE_P(
    Texts, CollectionTexts,
    ::testing::Values(
        // A last line of blanks, or a lone carriage return, is no puzzle.
        CollectionCase{"last_line_blank", kEasy + "\n" + kEasy + "\n   \t", {"1 49", "2 49"}},
        CollectionCase{"last_line_a_carriage_return", kEasy + "\n" + kEasy + "\n\r", {"1 49", "2 49"}},
        CollectionCase{"lines_parted_by_carriage_returns", kEasy + "\r" + zeros(kEasy) + " two\r\r" + kEasy,
                       {"1 49", "2 49", "3 49"}},
        CollectionCase{"lines_after_long_blank_runs", kEasy + "\n" + std::string(100000, ' ') + "\n" + kEasy,
                       {"1 49", "2 49"}},
        CollectionCase{"grids_parted_by_blank_lines",
                       "# three\n" + rowsOf(kEasy) + "\n" + kBrokenRows + "\n\n" + rowsOf(zeros(kEasy), "\r\n"),
                       {"1 49", "2 c:16:5: 'x' is not a digit, '.' or '0'", "3 49"}},
        CollectionCase{"grids_back_to_back", rowsOf(kEasy) + rowsOf(kEasy), {"1 49", "2 49"}},
        CollectionCase{"grid_then_notes", rowsOf(kEasy) + "\nsolved in 3 minutes\n" + rowsOf(kEasy), {"1 49"}},
        CollectionCase{"grid_cut_short_then_another", rowsOf(kEasy).substr(0, 55) + "\n\n" + rowsOf(kEasy),
                       {"1 c:6:6: the row ends after 5 cells", "2 49"}},
        // A row cut short at its line's end: the rest of its block is still
        // that puzzle's, not the next.
        CollectionCase{"grid_short_row_in_the_middle",
                       rowsOf(kEasy) + "\n" + rowsOf(kEasy).replace(20, 1, "") + "\n" + rowsOf(kEasy),
                       {"1 49", "2 c:13:9: the row ends after 8 cells", "3 49"}},
        CollectionCase{"ss_short_row_in_the_middle",
                       ssOf(kEasy, true) + "\n" + ssOf(kEasy, true).replace(15, 1, "") + "\n" + ssOf(kEasy, true),
                       {"1 49", "2 c:16:13: the row ends after 8 cells", "3 49"}},
        CollectionCase{"grid_blank_row_then_another", rowsOf(kEasy).substr(0, 40) + "   \n" + rowsOf(kEasy),
                       {"1 c:5:4: the row ends after 0 cells", "2 49"}},
        CollectionCase{"ss_layouts", ssOf(kEasy, true) + "\n" + ssOf(kEasy, true) + ssOf(kEasy, false),
                       {"1 49", "2 49", "3 49"}},
        CollectionCase{"ss_broken_in_the_middle",
                       ssOf(kEasy, true) + "\n" + withCell(ssOf(kEasy, true), 30, 'q') + "\n" + ssOf(kEasy, true),
                       {"1 49", "2 c:17:3: 'q' is not a digit, '.' or '0'", "3 49"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Past 2^31 lines, positions go on counting.
TEST(Positions, CountBeyondThirtyTwoBits)
{
    TextInput input = TextInput::fromText("\n\nhello");
    // Starts the count at the largest signed 32-bit number without needing that much text. The two
    // line ends then lead to 2147483647 + 2 = 2147483649, which a 32-bit signed counter could not
    // hold.
    input.resumeAt(0, SourcePosition{2147483647, 1});
    PuzzleReader reader(std::move(input));
    CollectedEntries collected;
    ParseResult result;
    ASSERT_TRUE(reader.next(collected, result));
    ASSERT_TRUE(result);
    EXPECT_EQ(describe("p", *result), "p:2147483649:1: 'h' stands where the count of givens should");
}

// Runs of line ends are counted alike however the input's chunks cut them,
// a CR LF pair across two chunks included.
TEST(Positions, LineEndsCountedAcrossChunks)
{
    // The 10000 bytes hold 5000 CR LF pairs, so the next line is 5001. Of the rest, the three
    // carriage returns and the two line feeds count one each, since a tab parts the last CR from
    // the first LF; that makes 5006.
    const std::string text = manyLines("\r\n", 10000) + " \r\r\r\t\n\nhello";
    for (const std::size_t chunk : {1, 2, 3, 7, 4096}) {
        // The offset is shared, so copies of the callback go on from the same place instead of
        // starting over. The text itself is captured by reference and has to outlive the reader.
        auto next = std::make_shared<std::size_t>(0);
        PuzzleReader reader(TextInput(
            [&text, next](char* into, std::size_t room) {
                // Once the text is used up this gives 0, which tells the input that nothing more
                // will come.
                const std::size_t n = std::min(room, text.size() - *next);
                text.copy(into, n, *next);
                *next += n;
                return n;
            },
            chunk));
        CollectedEntries collected;
        ParseResult result;
        ASSERT_TRUE(reader.next(collected, result));
        ASSERT_TRUE(result);
        // The same position is expected for each chunk size. With one byte at a time a CR and its
        // LF arrive apart, while chunks of two bytes keep each of the 5000 pairs together.
        EXPECT_EQ(describe("p", *result), "p:5006:1: 'h' stands where the count of givens should") << chunk;
    }
}

// How far a read looks ahead is bounded, whatever runs of zeros or blanks
// the input holds.
TEST(Streaming, LookAheadStaysBounded)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // Four mebibytes in one run, so that a reader which kept the whole run in memory would go far
    // past the bound checked below.
    const std::size_t run = 4 * 1024 * 1024;
    for (const Case& c : {Case{"zeros of a count", "-" + std::string(run, '0') + "\n0,0,5\n"},
                          Case{"zeros of an entry", "2\n0,0,5\n1,1,+" + std::string(run, '0') + "5\n"},
                          Case{"blanks in a collection", kEasy + "\n" + std::string(run, ' ') + kEasy + "\n"},
                          Case{"carriage returns in a collection", kEasy + "\n" + std::string(run, '\r') + kEasy},
                          Case{"blank lines before a grid", manyLines(" \n", run) + rowsOf(kEasy)}}) {
        PuzzleReader reader(TextInput::fromText(c.text));
        // The body is empty because the call does the work: it moves past one puzzle at a time
        // until none is left, so the peak covers the entire text.
        while (skipPuzzles(reader, 1)) {
        }
        // The bound depends on the sniff limit and the chunk size alone, not on the length of the
        // run.
        EXPECT_LE(reader.input().lookAheadPeak(), kSniffLimit + 2 * TextInput::kChunk) << c.name;
    }
}

// A source that gives a puzzle, then goes on for ever, counting what is taken.
struct EndlessSource {
    std::string head;
    // Repeated without end after head. It must not be empty, since its size is the divisor when
    // the next byte is picked.
    std::string filler;
    // Counts the bytes handed out and serves as the read position too, so it must not be reset
    // while an input is in use.
    std::size_t taken = 0;

    TextInput input(std::size_t chunk = TextInput::kChunk)
    {
        // The callback keeps a pointer to this object, so the source has to stay in place and
        // outlive the TextInput made from it.
        return TextInput(
            [this](char* into, std::size_t room) {
                // Bytes come from head until it is used up and then from filler, round and round:
                // with a head of 13 bytes and a filler of 6, byte 20 is filler[7 % 6], its second
                // character.
                for (std::size_t i = 0; i < room; ++i, ++taken)
                    into[i] = taken < head.size() ? head[taken] : filler[(taken - head.size()) % filler.size()];
                // The room is filled completely at each call, so this source never signals an end;
                // a reader that waits for one would not return.
                return room;
            },
            chunk);
    }
};

struct StreamCase {
    const char* name;
    std::string head;
    std::string filler;
};

class Streaming : public ::testing::TestWithParam<StreamCase> {};

// Whatever follows the puzzle, however much of it, is never read: both
// policies load at once from the first few kilobytes.
TEST_P(Streaming, StopsOnceThePuzzleIsComplete)
{
    const std::size_t bound = kSniffLimit + TextInput::kChunk;
    {
        // Each policy gets a source of its own, so taken starts at 0 and measures that one load.
        EndlessSource source{GetParam().head, GetParam().filler};
        TextInput input = source.input();
        Board board;
        EmptyList list;
        const LoadReport report = loadUnchecked(input, "big", board, list);
        EXPECT_EQ(report.status, LoadStatus::Loaded) << report.error;
        // 81 - 49 = 32. In the native case the filler names cell 80, which is empty in kEasy, so
        // reading one entry too many would give 31.
        EXPECT_EQ(list.count, 32);
        EXPECT_LE(source.taken, bound);
    }
    {
        EndlessSource source{GetParam().head, GetParam().filler};
        PuzzleReader reader(source.input());
        ValueBoard board{};
        EmptyList list;
        std::string problem;
        EXPECT_EQ(readConsolePuzzle(reader, "big", board, list, problem), ConsoleRead::Valid) << problem;
        EXPECT_EQ(list.count, 32);
        // Reading a whole chunk at a time takes more than the puzzle needs, so the limit allows
        // for one chunk beyond the sniff limit.
        EXPECT_LE(source.taken, bound);
    }
}

// The fillers are chosen to tempt the reader on: more entries, further puzzles, a comment without
// a line end, or rows of the same layout.
INSTANTIATE_TEST_SUITE_P(
    Sources, Streaming,
    ::testing::Values(StreamCase{"native", testing::puzzleText(zeros(kEasy)), "8,8,9\n"},
                      StreamCase{"native_then_text", testing::puzzleText(zeros(kEasy)), "x"},
                      StreamCase{"line", kEasy + "  rated\n", kEasy + "\n"},
                      StreamCase{"line_endless_comment", kEasy + " ", "comment "},
                      StreamCase{"grid", rowsOf(kEasy), "123456789\n"},
                      StreamCase{"ss", ssOf(kEasy, true), "|123|456|789|\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chunk of one byte shows the reader's exact reach: the native reader
// looks one byte past the last number, to see that it has ended.
TEST(Streaming, LooksNoFurtherThanTheByteAfterThePuzzle)
{
    EndlessSource source{"2\n0,0,5\n8,8,9", " 0,1,1"};
    TextInput input = source.input(1);
    Board board;
    EmptyList list;
    ASSERT_EQ(loadUnchecked(input, "p", board, list).status, LoadStatus::Loaded);
    // The head has 2 + 6 + 5 = 13 bytes, and the blank after the 9 is the fourteenth. Without that
    // blank the 9 could still have been the start of a longer number.
    EXPECT_EQ(source.taken, 14u);
}

// --- The two policies on every format ----------------------------------------

// The desktop program's load of a text named odd.txt, which must succeed.
LoadReport loadedText(const std::string& text, Board& board, EmptyList& list)
{
    TextInput input = TextInput::fromText(text);
    LoadReport report = loadUnchecked(input, "odd.txt", board, list);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns nothing.
    EXPECT_EQ(report.status, LoadStatus::Loaded) << report.error;
    return report;
}

TEST(DesktopPolicy, WarnsOfSkippedEntriesAndTheFirstClash)
{
    Board board;
    EmptyList list;
    const LoadReport report = loadedText("4\n0,0,3\n9,1,4\n0,-1,5\n0,8,3\n", board, list);
    EXPECT_EQ(report.skipped, (std::vector<std::string>{
                                  "odd.txt:3:1: the entry names no cell: its row 9 is outside 0..8; skipped",
                                  "odd.txt:4:1: the entry names no cell: its column -1 is outside 0..8; skipped"}));
    EXPECT_EQ(report.clash, "odd.txt:5:1: two 3s in row 1");
    // Both 3s are stored in spite of the clash, so 81 - 2 cells are left.
    EXPECT_EQ(list.count, 79);
}

// Values that are not digits are stored as they stand, and named.
TEST(DesktopPolicy, NamesValuesThatAreNotDigits)
{
    Board board;
    EmptyList list;
    const LoadReport report = loadedText("5\n4,4,10\n0,0,15\n0,1,-2\n0,2,0\n0,3,9\n", board, list);
    EXPECT_EQ(report.notDigits, (std::vector<std::string>{"odd.txt:2:1: value 10 is not a digit 1..9",
                                                          "odd.txt:3:1: value 15 is not a digit 1..9",
                                                          "odd.txt:4:1: value -2 is not a digit 1..9",
                                                          "odd.txt:5:1: value 0 is not a digit 1..9"}));
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(board.at(4, 4).getValue(), 10);
    EXPECT_EQ(board.at(0, 1).getValue(), -2);
    // An entry of value 0 makes its cell a given although the cell stays empty.
    EXPECT_TRUE(board.at(0, 2).isGiven());
    // Of the five entries only the one of value 0 leaves its cell empty, so four cells are filled
    // and 77 remain.
    EXPECT_EQ(list.count, 77);
}

TEST(DesktopPolicy, ManySkippedEntriesAreCountedNotListed)
{
    std::string text = "100\n";
    for (int i = 0; i < 100; ++i)
        text += "9,9,1\n";
    Board board;
    EmptyList list;
    TextInput input = TextInput::fromText(text);
    const LoadReport report = loadUnchecked(input, "many", board, list);
    ASSERT_EQ(report.skipped.size(), 6u);
    EXPECT_EQ(report.skipped[4], "many:6:1: the entry names no cell: its row 9 is outside 0..8; skipped");
    EXPECT_EQ(report.skipped[5], "many: 95 more entries name no cell; skipped");
}

TEST(DesktopPolicy, ClashesInEachKindOfUnit)
{
    struct Case {
        std::string cells;
        const char* clash;
    };
    std::string column(kCells, '.'), box(kCells, '.'), none = kEasy;
    // Cells 4 and 58 are rows 0 and 6 of one column and lie in different boxes, so only the column
    // can clash. The second is the 59th character of the line.
    column[4] = column[4 + 6 * kSize] = '7';
    // Cells 0 and 20 differ in both row and column, which leaves the box as the only unit they
    // share.
    box[0] = box[2 * kSize + 2] = '2';
    for (const Case& c : {Case{column, "p:1:59: two 7s in column 5"}, Case{box, "p:1:21: two 2s in box 1"},
                          Case{none, ""}}) {
        Board board;
        EmptyList list;
        TextInput input = TextInput::fromText(c.cells);
        EXPECT_EQ(loadUnchecked(input, "p", board, list).clash, c.clash);
    }
}

TEST(DesktopPolicy, FileThatIsNoPuzzleChangesNothing)
{
    Board board = testing::boardFrom(zeros(kEasy));
    EmptyList list;
    list.rebuild(board);
    // Fifty good cells come before the fault, so the load fails only after much of the line has
    // been read, and column 51 is where the x stands.
    TextInput input = TextInput::fromText(kEasy.substr(0, 50) + "x");
    const LoadReport report = loadUnchecked(input, "p", board, list);
    EXPECT_EQ(report.status, LoadStatus::NotAPuzzle);
    EXPECT_EQ(report.error, "p:1:51: 'x' is not a digit, '.' or '0'");
    // The list still has the 32 empty cells of the board set up before, as a failed load must not
    // touch it.
    EXPECT_EQ(list.count, 32);
    EXPECT_EQ(board[0].getValue(), 3);
}

TEST(ConsolePolicy, NamesTheFirstEntryTheRuleRefuses)
{
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Where a digit clashes in several units, one is named. The 3 put at cell 2 shares both row 1
    // and box 1 with the 3 at cell 0, and the row is reported; the 3 put at the start of the
    // second row shares column 1 and box 1 with it, and the column is reported. That second row
    // has another 3 further right, but it comes later and so is not the first entry refused. For
    // the short file the position is the end of the text, where the missing entries should begin.
    for (const Case& c : {
             Case{"clash in a line", withCell(kEasy, 2, '3'), "p:1:3: a 3 already stands in row 1"},
             Case{"clash in a grid", withCell(rowsOf(kEasy), 10, '3'), "p:2:1: a 3 already stands in column 1"},
             Case{"same cell twice", "2\n4,4,5\n4,4,5\n", "p:3:1: row 5, column 5 already holds 5"},
             Case{"box", "2\n0,0,5\n1,1,5\n", "p:3:1: a 5 already stands in box 1"},
             Case{"no cell", "1\n0,9,5\n", "p:2:1: the entry names no cell: its column 9 is outside 0..8"},
             Case{"short file", "3\n0,0,5\n",
                  "p:3:1: the text holds 1 of its 3 entries; the last one, repeated for the rest, breaks the rule"},
             Case{"not a puzzle", rowsOf(kEasy).substr(0, 30), "p:4:1: the grid ends after 3 rows"},
             Case{"value ten", "2\n0,0,5\n4,4,10\n", "p:3:1: value 10 is not a digit 1..9"},
             Case{"value fifteen", "1\n 4,4,15\n", "p:2:2: value 15 is not a digit 1..9"},
             Case{"negative value", "1\n4,4,-2\n", "p:2:1: value -2 is not a digit 1..9"},
             Case{"value zero", "1\n4,4,0\n", "p:2:1: value 0 is not a digit 1..9"},
         }) {
        PuzzleReader reader(TextInput::fromText(c.text));
        ValueBoard board{};
        EmptyList list;
        std::string problem;
        EXPECT_EQ(readConsolePuzzle(reader, "p", board, list, problem), ConsoleRead::Invalid) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

// The sample puzzles in other formats hold the same givens as their native
// files.
TEST(SampleFiles, OtherFormatsMatchTheNativeFiles)
{
    struct Pair {
        const char* file;
        const char* native;
        const char* format;
    };
    // The load takes the first puzzle of a text, so collection.txt matches data4_6.txt through its
    // first line alone.
    for (const Pair& p : {Pair{"easy-one-solution.sdk", "easy-one-solution.txt", "grid"},
                          Pair{"four-solutions.ss", "four-solutions.txt", "ss"},
                          Pair{"collection.txt", "data4_6.txt", "line"}}) {
        Board board, native;
        EmptyList list, nativeList;
        const LoadReport report = loadUnchecked(std::string(NONAGRID_DATA_DIR) + "/" + p.file, p.file, board, list);
        ASSERT_EQ(report.status, LoadStatus::Loaded) << report.error;
        EXPECT_EQ(report.format, p.format);
        // The native file goes through the same load as its counterpart, so the two boards can
        // differ only in what the files hold.
        ASSERT_EQ(loadUnchecked(std::string(NONAGRID_DATA_DIR) + "/" + p.native, p.native, native, nativeList).status,
                  LoadStatus::Loaded);
        for (int i = 0; i < kCells; ++i)
            ASSERT_EQ(board[i].getValue(), native[i].getValue()) << p.file << " cell " << i;
        EXPECT_EQ(list.count, nativeList.count);
    }
}

TEST(ScanNumber, ReadsAsPercentD)
{
    struct Case {
        const char* text;
        std::size_t start;
        NumberScan scan;
        int value;
        std::size_t end;
    };
    // The end column tells where the position must be left. After a number that was read it is
    // just past the digits: "  250ms" stops at 5. Without a number it is past the blanks but
    // before a sign, so " -x" stops at 1, and a number that is too large is left unread at its
    // first digit. A start past the end of the text, 9 in "12", gives no number and stays as it
    // is. The smallest int is written as a subtraction because 2147483648 by itself does not fit
    // an int.
    for (const Case& c : {Case{"  250ms", 0, NumberScan::Read, 250, 5}, Case{"+7", 0, NumberScan::Read, 7, 2},
                          Case{"x -12", 1, NumberScan::Read, -12, 5}, Case{" -x", 0, NumberScan::NoNumber, 0, 1},
                          Case{"   ", 0, NumberScan::NoNumber, 0, 3}, Case{"12", 9, NumberScan::NoNumber, 0, 9},
                          Case{"-2147483648", 0, NumberScan::Read, -2147483647 - 1, 11},
                          Case{" 2147483648", 0, NumberScan::TooLarge, 0, 1}}) {
        std::size_t pos = c.start;
        int value = 0;
        EXPECT_EQ(scanNumber(c.text, pos, value), c.scan) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

} // namespace
} // namespace nonagrid
