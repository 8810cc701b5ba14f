/*
 * Checks that picking puzzle n through a CollectionIndex gives what reading the whole text in
 * order gives. The index is built from the text first; read then uses a Reopen function, which
 * returns an input set to a given puzzle start. The expected side is a PuzzleReader run from the
 * first byte, and both sides are turned into one string of error, entries and line numbers before
 * they are compared. Further tests cover progress, cancelling and reading from a file.
 */
#include "collection_index.h"
#include "test_folder.h"
#include "puzzle_writers.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace nonagrid {
namespace {

// Puzzle n of a made-up collection: a given or two that move with n, and
// every seventh puzzle broken.
std::string puzzleLine(int n)
{
    std::string cells(kCells, '.');
    cells[n % kCells] = static_cast<char>('1' + n % 9);
    // Puzzle 10 gets a '2' at cell 10; puzzle 7 gets an '8' at cell 7 and an 'x' at cell 52, since
    // (7 * 7 + 3) % 81 = 52. For n = 13 both positions are 13, so the dot replaces the digit and
    // no given is left.
    cells[(n * 7 + 3) % kCells] = n % 7 == 0 ? 'x' : '.';
    return cells;
}

std::string gridOf(const std::string& line)
{
    std::string text;
    for (int r = 0; r < kSize; ++r)
        text += line.substr(r * kSize, kSize) + "\n";
    return text;
}

// A puzzle as read: its error, then each entry with the line it stands on.
std::string shown(const ParseResult& result, const CollectedEntries& collected)
{
    // A result that holds a value is an error. Entries are added even then, so what was collected
    // before the error is compared as well; the name c is the same for both sides.
    std::string seen = result ? describe("c", *result) : "";
    for (const auto& placed : collected.entries)
        seen += " " + std::to_string(placed.entry.row * kSize + placed.entry.column) + "=" +
                std::to_string(placed.entry.value) + "@" + std::to_string(placed.at.line);
    return seen;
}

// Every puzzle read in order.
std::vector<std::string> inOrder(const std::string& text)
{
    std::vector<std::string> read;
    PuzzleReader reader(TextInput::fromText(text));
    for (;;) {
        CollectedEntries collected;
        ParseResult result;
        if (!reader.next(collected, result))
            return read;
        read.push_back(shown(result, collected));
    }
}

CollectionIndex::Reopen reopenText(const std::string& text)
{
    return [text](const PuzzleStart& start) {
        TextInput input = TextInput::fromText(std::string_view(text).substr(start.offset));
        // The input holds only the tail of the text, so it is told the offset and position of its
        // first byte; otherwise lines would be counted afresh from the cut and the numbers after @
        // would differ.
        input.resumeAt(start.offset, start.at);
        return std::optional<TextInput>(std::move(input));
    };
}

struct IndexCase {
    const char* name;
    std::string text;
};

class Indexed : public ::testing::TestWithParam<IndexCase> {};

// Puzzle N read through the index is puzzle N read in order, entries,
// positions and errors alike, in any order of N.
TEST_P(Indexed, ReadsEachPuzzleAsReadingInOrder)
{
    const std::string& text = GetParam().text;
    const std::vector<std::string> expected = inOrder(text);
    const std::optional<CollectionIndex> index = CollectionIndex::build(TextInput::fromText(text));
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), static_cast<int>(expected.size()));
    const CollectionIndex::Reopen reopen = reopenText(text);
    // Going down from the last puzzle means no read follows the puzzle before it. Puzzles are
    // numbered from 1, the expected strings from 0.
    for (int n = index->size(); n >= 1; --n) {
        CollectedEntries collected;
        const ParseResult result = index->read(n, reopen, collected);
        EXPECT_EQ(shown(result, collected), expected[n - 1]) << "puzzle " << n;
        EXPECT_EQ(index->broken(n), result.has_value()) << "puzzle " << n;
    }
    CollectedEntries none;
    EXPECT_TRUE(index->read(index->size() + 1, reopen, none));
}

std::string lines(int n, const std::string& lineEnd)
{
    std::string text = "# made up\n";
    for (int i = 1; i <= n; ++i)
        text += (i % 5 == 0 ? "  " : "") + puzzleLine(i) + (i % 3 == 0 ? " rated" : "") + lineEnd;
    return text;
}

std::string grids(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += gridOf(puzzleLine(i)) + "\n";
    return text;
}

std::string ssLayouts(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i) {
        CellValues values{};
        const std::string line = puzzleLine(i);
        for (int c = 0; c < kCells; ++c)
            values[c] = line[c] == '.' || line[c] == 'x' ? 0 : line[c] - '0';
        text += writePuzzle(values, WriteFormat::Ss) + "\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Indexed,
    ::testing::Values(IndexCase{"lines", lines(300, "\n")}, IndexCase{"lines_crlf", lines(130, "\r\n")},
                      IndexCase{"lines_cr", lines(70, "\r")}, IndexCase{"grids", grids(140)},
                      IndexCase{"ss", ssLayouts(70)},
                      IndexCase{"ss_first_broken_at_its_first_byte", "\xFF|\n\n" + ssLayouts(3)}, IndexCase{"native", "2\n0,0,5\n8,8,9\n"},
                      IndexCase{"native_broken", "# no comments in native\n2\n0,0,5\n"}, IndexCase{"empty", ""},
                      IndexCase{"blank", "  \n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionIndex, ProgressIsToldAndCanCancel)
{
    std::string text;
    // Every multiple of 7 would carry an 'x', so puzzle 1 takes its place. At 82 bytes a line the
    // text is 3,280,000 bytes, long enough to expect the three progress calls asked for below.
    for (int i = 0; i < 40000; ++i)
        text += puzzleLine(i % 7 == 0 ? 1 : i) + "\n";
    std::vector<std::uint64_t> told;
    const auto index = CollectionIndex::build(TextInput::fromText(text), [&](std::uint64_t bytes) {
        told.push_back(bytes);
        return true;
    });
    ASSERT_TRUE(index);
    EXPECT_EQ(index->size(), 40000);
    ASSERT_GE(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), text.size());

    int calls = 0;
    // The callback returns true on its first call and false on its second; build then gives
    // nothing, and the count of 2 shows that it is not called again.
    EXPECT_FALSE(CollectionIndex::build(TextInput::fromText(text), [&](std::uint64_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

// On a file, a puzzle is read from near its start, not from the beginning.
TEST(CollectionIndex, ReadsAFileFromThePuzzlesStart)
{
    const auto path = testing::testFolder("nonagrid-index-");
    const std::string text = lines(1000, "\n");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file is opened; binary mode keeps the offsets equal to those in the string.
    std::ofstream(path, std::ios::binary) << text;
    const auto index = CollectionIndex::build(*TextInput::openFile(path.string()));
    ASSERT_TRUE(index);
    std::uint64_t furthestStart = 0;
    const CollectionIndex::Reopen file = CollectionIndex::reopenFile(path.string());
    CollectedEntries collected;
    const ParseResult result = index->read(999, [&](const PuzzleStart& start) {
        furthestStart = start.offset;
        return file(start);
    }, collected);
    // Puzzle 999 of 1000 starts in the last tenth of the text; a read that began at offset 0 would
    // fail here.
    EXPECT_GT(furthestStart, text.size() * 9 / 10);
    EXPECT_EQ(shown(result, collected), inOrder(text)[998]);
    std::filesystem::remove(path);
}

} // namespace
} // namespace nonagrid
