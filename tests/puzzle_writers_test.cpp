#include "puzzle_formats.h"
#include "puzzle_writers.h"
#include "grids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <tuple>

namespace nonagrid {
namespace {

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
    PuzzleReader reader(TextInput::fromText(text));
    CollectedEntries collected;
    ParseResult result;
    EXPECT_TRUE(reader.next(collected, result));
    EXPECT_FALSE(result) << describe("written", *result) << "\n" << text;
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
    const std::string text = writePuzzle(givens, *writeFormatNamed(name));
    const auto [format, values] = readBack(text);
    EXPECT_EQ(values, givens) << text;
    EXPECT_EQ(format, name) << text;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, Writers,
                         ::testing::Combine(::testing::Values("line", "grid", "ss", "native"),
                                            ::testing::ValuesIn(kPuzzles)));

TEST(Writers, WriteEachLayoutExactly)
{
    const CellValues givens = valuesOf(kPuzzles[0]);
    EXPECT_EQ(writePuzzle(givens, WriteFormat::Line), std::string(kPuzzles[0]) + "\n");
    const std::string grid = writePuzzle(givens, WriteFormat::Grid);
    EXPECT_EQ(grid.substr(0, 20), "36.78.4.9\n.41326..5\n");
    EXPECT_EQ(grid.size(), 90u);
    const std::string native = writePuzzle(valuesOf(std::string("53") + std::string(38, '.') + "7" +
                                                    std::string(39, '.') + "9"),
                                           WriteFormat::Native);
    EXPECT_EQ(native, "4\n0,0,5\n0,1,3\n4,4,7\n8,8,9\n");
}

// The ss writer's layout is that of the sample file.
TEST(Writers, SimpleSudokuAsTheSampleFile)
{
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

} // namespace
} // namespace nonagrid
