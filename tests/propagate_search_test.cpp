#include "propagate_search.h"

#include "literal_propagation.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace nonagrid {
namespace {

using testing::LiteralPropagation;

using testing::Loaded;
using testing::loadDigits;

std::vector<std::string> propagationCases()
{
    std::vector<std::string> digits(testing::kPropagationPuzzles.begin(), testing::kPropagationPuzzles.end());
    for (const std::string& text : testing::smallPuzzles()) {
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        if (applyPuzzleText(text, board, list, diagnostics))
            digits.push_back(digitLine(board));
    }
    return digits;
}

class PropagationAgainstItsRule : public ::testing::TestWithParam<std::string> {};

// Beside the cells the searches' every state shares, what only prop tells:
// which digits were forced, how many cells are filled, whether the board is
// blocked, and which digit the next step forces and why.
TEST_P(PropagationAgainstItsRule, ForcedDigitsAndWhyAgree)
{
    const Loaded loaded = loadDigits(GetParam());
    LiteralPropagation literal(loaded.values, loaded.list);
    PropagateSearch search(loaded.values, loaded.list);
    long long forcedSeen = 0;
    for (long long k = 0;; ++k) {
        ASSERT_EQ(testing::stateOf(search), literal.state()) << "step " << k;
        for (int cell = 0; cell < kCells; ++cell)
            ASSERT_EQ(search.forcedAt(cell), literal.forcedAt(cell)) << "step " << k << ", cell " << cell;
        ASSERT_EQ(search.filledCount(), literal.filled()) << "step " << k;
        ASSERT_EQ(search.blocked(), literal.blockedNow()) << "step " << k;
        LiteralPropagation::Forced expected;
        const bool forcing = literal.nextForced(expected);
        const std::optional<Forcing> told = search.nextForcing();
        ASSERT_EQ(told.has_value(), forcing) << "step " << k;
        if (forcing) {
            ++forcedSeen;
            const Forcing want{expected.cell, expected.digit,
                               expected.onlyCell ? ForcingKind::OnlyCell : ForcingKind::OnlyDigit, expected.unit};
            ASSERT_EQ(*told, want) << "step " << k;
        }
        if (search.exhausted())
            break;
        search.step();
        literal.step();
    }
    EXPECT_EQ(search.filledCount(), 0) << "over: the board as loaded";
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PropagationAgainstItsRule, ::testing::ValuesIn(propagationCases()));

// The worst case of the row order falls to propagation alone: 64 forced
// digits, among them hidden singles, the last one the solution.
TEST(Propagation, TheWorstCaseNeedsNoChoice)
{
    const Loaded loaded = loadDigits(testing::kPropagationPuzzles[4]);
    PropagateSearch search(loaded.values, loaded.list);
    int hidden = 0;
    for (int k = 1; k <= 64; ++k) {
        const auto forcing = search.nextForcing();
        ASSERT_TRUE(forcing) << "step " << k;
        hidden += forcing->kind == ForcingKind::OnlyCell;
        search.step();
        EXPECT_EQ(search.choiceCount(), 0);
        EXPECT_TRUE(search.forcedAt(forcing->cell));
        EXPECT_EQ(search.solutionCount(), k == 64 ? 1 : 0) << "step " << k;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_FALSE(search.nextForcing()) << "a full board forces nothing";
    search.step();
    EXPECT_TRUE(search.exhausted());
    EXPECT_EQ(search.stepCount(), 65);
    EXPECT_EQ(search.values(), loaded.values) << "the back takes back every forced digit";
}

// A few hand-made boards: what is forced first, and why.
TEST(Propagation, TheFirstForcedDigit)
{
    struct Case {
        const char* name;
        std::string digits;
        Forcing first;
    };
    const std::string empty(kCells, '.');
    auto with = [&](std::initializer_list<std::pair<int, char>> givens) {
        std::string d = empty;
        for (auto [cell, digit] : givens)
            d[cell] = digit;
        return d;
    };
    const Case cases[] = {
        // Row 0 holds 1..8: its last cell allows 9 only.
        {"naked single", with({{0, '1'}, {1, '2'}, {2, '3'}, {3, '4'}, {4, '5'}, {5, '6'}, {6, '7'}, {7, '8'}}),
         Forcing{8, 9, ForcingKind::OnlyDigit, -1}},
        // 5 in rows 1 and 2 and in columns 1 and 2, and in the two boxes
        // beside box 0: row 0, column 0 and box 0 each allow it in (0,0)
        // alone, and the rows come first.
        {"hidden single", with({{9 + 4, '5'}, {18 + 7, '5'}, {27 + 1, '5'}, {63 + 2, '5'}}),
         Forcing{0, 5, ForcingKind::OnlyCell, 0}},
        // The same with 1..4 in the rest of row 0: (0,0) allows 5 alone
        // among its digits too, and a naked single comes first.
        {"naked before hidden",
         with({{9 + 4, '5'}, {18 + 7, '5'}, {27 + 1, '5'}, {63 + 2, '5'}, {3, '1'}, {4, '2'}, {5, '3'}, {6, '4'},
               {7, '6'}, {8, '7'}, {1, '8'}, {2, '9'}}),
         Forcing{0, 5, ForcingKind::OnlyDigit, -1}},
    };
    for (const Case& c : cases) {
        const Loaded loaded = loadDigits(c.digits);
        LiteralPropagation literal(loaded.values, loaded.list);
        LiteralPropagation::Forced expected;
        ASSERT_TRUE(literal.nextForced(expected)) << c.name;
        EXPECT_EQ(expected.cell, c.first.cell) << c.name << ": the literal rules";
        PropagateSearch search(loaded.values, loaded.list);
        EXPECT_EQ(search.nextForcing(), c.first) << c.name;
        EXPECT_EQ(search.currentCell(), c.first.cell) << c.name;
        EXPECT_EQ(search.nextDigits(), 1u << c.first.digit) << c.name;
    }
}

} // namespace
} // namespace nonagrid
