/*
 * Checks the puzzle generator and what it stands on: the random source, the solution counter,
 * range parsing and the measuring of search lengths. The solver and the generated puzzles are held
 * against slow, plain counterparts defined here, so that a fault in the tested code is not
 * repeated in its check. Helpers turn text or sample files into CellValues, literalSolutions
 * counts solutions by isValid alone, and expectGood joins that count with a separate measurement
 * of the search. Random inputs come from fixed seeds, apart from the freshSeed test, so a failure
 * can be run again.
 */
#include "fewest_candidates_solver.h"
#include "grids.h"
#include "literal_propagation.h"
#include "puzzle_file.h"
#include "puzzle_generator.h"
#include "random_source.h"
#include "search_engine.h"
#include "search_length.h"
#include "search_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

using testing::kCompleteGrid;
using testing::withHoles;

// Reads the first kCells characters, so the text must be at least that long. Both '.' and '0' give
// an empty cell, and other characters are not checked.
CellValues valuesFrom(const std::string& digits)
{
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] == '.' ? 0 : digits[i] - '0';
    return values;
}

CellValues sample(const char* name)
{
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A file
    // that fails to load is reported by name and the function still goes on to return whatever the
    // board holds.
    EXPECT_TRUE(loadPuzzle(std::string(NONAGRID_DATA_DIR) + "/" + name, board, list, diagnostics)) << name;
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = board[i].getValue();
    return values;
}

// Solutions by the rule itself, written apart from the solver under test:
// the cell with the fewest digits isValid allows, counting up to limit.
int literalSolutions(CellValues& board, int limit)
{
    int best = -1;
    // A cell allows at most nine digits, so 10 makes the first empty cell win the first
    // comparison.
    int fewest = 10;
    for (int i = 0; i < kCells; ++i) {
        if (board[i] != 0)
            continue;
        int n = 0;
        for (int d = 1; d <= 9; ++d)
            n += isValid(board, i / kSize, i % kSize, d);
        // Strictly less, so the earliest cell wins a tie. A cell that allows no digit gives 0 and
        // is chosen, and the loop below then finds nothing and returns 0.
        if (n < fewest) {
            fewest = n;
            best = i;
        }
    }
    // No empty cell is left, which counts as one solution. The digits already on the board are not
    // checked against each other here, so a caller whose givens may clash has to test for that
    // first.
    if (best < 0)
        return 1;
    int found = 0;
    for (int d = 1; d <= 9 && found < limit; ++d) {
        if (!isValid(board, best / kSize, best % kSize, d))
            continue;
        board[best] = d;
        // The recursion gets only what is left of the limit, so the total cannot pass it: with
        // limit 2 and one solution found, the next branch may add at most 1.
        found += literalSolutions(board, limit - found);
        // Emptied again before the next digit is tried, and so the caller gets its board back
        // unchanged after the count.
        board[best] = 0;
    }
    return found;
}

bool isCompleteValidGrid(const CellValues& grid)
{
    for (int unit = 0; unit < kSize; ++unit) {
        std::set<int> row, column, box;
        for (int k = 0; k < kSize; ++k) {
            row.insert(grid[unit * kSize + k]);
            column.insert(grid[k * kSize + unit]);
            // Boxes are numbered left to right, top to bottom. For unit 4 and k 5 the row is 3 + 1
            // = 4 and the column 3 + 2 = 5, which is cell 41, inside the middle box.
            box.insert(grid[((unit / 3) * 3 + k / 3) * kSize + (unit % 3) * 3 + k % 3]);
        }
        const std::set<int> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Nine cells can fill a set of nine digits only without a repeat, so this one comparison
        // catches duplicates, zeros and values out of range.
        if (row != digits || column != digits || box != digits)
            return false;
    }
    return true;
}

// ---- The random source ----

TEST(RandomSource, MatchesThePublishedGenerators)
{
    // splitMix64 takes its state by reference, so it needs a variable and not a literal.
    std::uint64_t state = 0;
    EXPECT_EQ(splitMix64(state), 0xE220A8397B1DCDAFULL);
    RandomSource xoshiro(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    // The xoshiro256** output is rotl(s1 * 5, 7) * 9. With s1 = 2 that is 10 * 128 * 9 = 11520.
    // The state update then makes s1 zero, hence the 0 that follows.
    EXPECT_EQ(xoshiro.next(), 11520u);
    EXPECT_EQ(xoshiro.next(), 0u);
    EXPECT_EQ(xoshiro.next(), 1509978240u);
    EXPECT_EQ(xoshiro.next(), 1215971899390074240u);
}

// 70000 draws over 7 values give 10000 each on average, with a standard deviation of about 93, so
// 500 is a wide margin. The seed is fixed, so the counts do not change from run to run.
TEST(RandomSource, BoundedDrawsAreInRangeAndEven)
{
    RandomSource random(7);
    std::array<int, 7> seen{};
    for (int i = 0; i < 70000; ++i) {
        const auto value = random.below(7);
        ASSERT_LT(value, 7u);
        ++seen[value];
    }
    for (int n : seen)
        EXPECT_NEAR(n, 10000, 500);
    // A bound of 1 leaves 0 as the one possible value, and the loop after it tries a bound near
    // the top of the 32-bit range.
    EXPECT_EQ(random.below(1), 0u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(random.below(0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(RandomSource, ShuffleIsAPermutationAndReachesEveryOrder)
{
    RandomSource random(11);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items{1, 2, 3};
        random.shuffle(std::span<int>(items));
        ++orders[items];
    }
    // The map holds only orders that came up, so a missing one would not show as a count of 0
    // below. The size has to be checked first.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders) {
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{1, 2, 3}.begin()));
        EXPECT_NEAR(n, 1000, 150);
    }
}

// Equal seeds must agree at each draw, while different seeds need to differ just once in 100
// draws, since a single chance match would prove nothing.
TEST(RandomSource, TheSeedFixesTheSequence)
{
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, FreshSeedsDiffer)
{
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 8; ++i)
        seeds.insert(freshSeed());
    // A set drops repeats, so eight entries mean that no two seeds were equal.
    EXPECT_EQ(seeds.size(), 8u);
}

// ---- The fewest-candidates solver ----

struct SolutionCase {
    const char* what;
    CellValues values;
    int limit;
    // The count known in advance, or a negative number when only the literal count is to be
    // compared.
    int expected;
};

// GoogleTest calls this to show the parameter in its messages; the short name replaces a dump of
// the whole grid.
void PrintTo(const SolutionCase& c, std::ostream* out) { *out << c.what; }

class CountSolutions : public ::testing::TestWithParam<SolutionCase> {};

// A three-way check: the literal count against the figure in the table, where there is one, and
// then countSolutions against the literal count under the same limit.
TEST_P(CountSolutions, AgreesWithTheRule)
{
    const SolutionCase& c = GetParam();
    // literalSolutions writes to its board while it searches, so it works on a copy and the
    // parameter stays as given.
    CellValues copy = c.values;
    // The literal count stands for the rule wherever the givens keep it.
    const int expected = firstClash(copy) ? 0 : literalSolutions(copy, c.limit);
    if (c.expected >= 0) {
        EXPECT_EQ(expected, c.expected);
    }
    EXPECT_EQ(countSolutions(c.values, c.limit), expected);
}

// Most limits lie above the expected count, so they show that counting ends by itself. The empty
// board is the opposite case: its count must stop at 3. The clashing case has two 1s at the start
// of the first row and must give 0.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, CountSolutions,
    ::testing::Values(SolutionCase{"complete", valuesFrom(kCompleteGrid), 2, 1},
                      SolutionCase{"two holes", valuesFrom(withHoles({0, 40})), 2, 1},
                      // -1: as many as the rule allows.
                      SolutionCase{"first band empty", valuesFrom(withHoles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})), 1000, -1},
                      SolutionCase{"first column empty", valuesFrom(withHoles({0, 9, 18, 27, 36, 45, 54, 63, 72})), 1000, -1},
                      SolutionCase{"empty board stops at the limit", CellValues{}, 3, 3},
                      SolutionCase{"clashing givens", valuesFrom(std::string("11") + std::string(79, '0')), 2, 0},
                      SolutionCase{"four solutions", sample("four-solutions.txt"), 10, 4},
                      SolutionCase{"one solution", sample("easy-one-solution.txt"), 2, 1},
                      SolutionCase{"hard, one solution", sample("hard-one-solution.txt"), 2, 1},
                      SolutionCase{"no solution", sample("no-solution.txt"), 2, 0},
                      SolutionCase{"terminal sample", sample("data4_6.txt"), 10, 2}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest takes no spaces or punctuation in test names, so "hard, one solution" becomes
        // "hard__one_solution". Names in the table must stay distinct after this replacement.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// a and b share a seed and must give the same grid. Drawing from a once more must give a new one,
// so the grid depends on how far the source has advanced and not on the seed alone.
TEST(RandomCompleteGrid, IsValidAndFixedByTheSeed)
{
    RandomSource a(5), b(5), c(6);
    const CellValues first = randomCompleteGrid(a);
    EXPECT_TRUE(isCompleteValidGrid(first));
    EXPECT_EQ(first, randomCompleteGrid(b));
    const CellValues other = randomCompleteGrid(c);
    EXPECT_TRUE(isCompleteValidGrid(other));
    EXPECT_NE(first, other);
    EXPECT_NE(first, randomCompleteGrid(a)); // the next grid of the same source
}

// ---- Ranges and lengths ----

struct RangeText {
    const char* text;
    // Empty when the text must be refused.
    std::optional<StepRange> expected;
};

void PrintTo(const RangeText& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseStepRange : public ::testing::TestWithParam<RangeText> {};

TEST_P(ParseStepRange, ReadsBothEndsOrNothing)
{
    EXPECT_EQ(parseStepRange(GetParam().text), GetParam().expected) << GetParam().text;
}

constexpr long long kOpen = StepRange::kOpen;

// A missing lower end reads as 0 and a missing upper end as kOpen, and equal ends are allowed.
// Refused are a text without the dots, ends in reverse order, signs, spaces, extra dots, a third
// number, letters, and a number too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseStepRange,
    ::testing::Values(RangeText{"..2000", StepRange{0, 2000}}, RangeText{"100000..", StepRange{100000, kOpen}},
                      RangeText{"2000..100000", StepRange{2000, 100000}}, RangeText{"..", StepRange{0, kOpen}},
                      RangeText{"7..7", StepRange{7, 7}}, RangeText{"", std::nullopt},
                      RangeText{"2000", std::nullopt}, RangeText{"9..8", std::nullopt},
                      RangeText{"-1..5", std::nullopt}, RangeText{"1...5", std::nullopt},
                      RangeText{"1..2..3", std::nullopt}, RangeText{" 1..2", std::nullopt},
                      RangeText{"a..b", std::nullopt}, RangeText{"1..99999999999999999999", std::nullopt}));

// The cap is inclusive: a search of 93 steps is measured exactly with cap 93, but with cap 92 it
// gives kMoreThanCap. A null cancel pointer means the measurement cannot be cancelled.
TEST(RowOrderLength, IsTheDesktopCountCutAtTheCap)
{
    RowOrderLength row;
    const CellValues puzzle = sample("data4_6.txt"); // 93 steps to the end
    EXPECT_EQ(row.stepsToEnd(puzzle, 93, nullptr), 93);
    EXPECT_EQ(row.stepsToEnd(puzzle, kOpen, nullptr), 93);
    EXPECT_EQ(row.stepsToEnd(puzzle, 92, nullptr), SearchLength::kMoreThanCap);
    EXPECT_EQ(row.stepsToEnd(puzzle, 0, nullptr), SearchLength::kMoreThanCap);
    // The flag is set before the call, so kCancelled has to come back instead of a length, even
    // with no cap to stop the search.
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(row.stepsToEnd(sample("hard-one-solution.txt"), kOpen, &cancel), SearchLength::kCancelled);
}

// Every order's search cut at the cap the same way; the row order's
// figure is the one RowOrderLength gives.
TEST(OrderedSearchLength, IsThatOrdersCountCutAtTheCap)
{
    const CellValues puzzle = sample("data4_6.txt");
    struct Case {
        SearchOrder order;
        long long steps;
    };
    // One puzzle takes 93, 65 or 43 steps depending on the order, so a length that ran the wrong
    // order would miss its figure. The caps tried are the exact count, none, one less, and 0.
    for (const Case& c : {Case{SearchOrder::Row, 93}, Case{SearchOrder::ForwardCheck, 65},
                          Case{SearchOrder::FewestCandidates, 43}}) {
        OrderedSearchLength length(c.order);
        EXPECT_EQ(length.stepsToEnd(puzzle, c.steps, nullptr), c.steps);
        EXPECT_EQ(length.stepsToEnd(puzzle, kOpen, nullptr), c.steps);
        EXPECT_EQ(length.stepsToEnd(puzzle, c.steps - 1, nullptr), SearchLength::kMoreThanCap);
        EXPECT_EQ(length.stepsToEnd(puzzle, 0, nullptr), SearchLength::kMoreThanCap);
        const std::atomic<bool> cancel{true};
        EXPECT_EQ(length.stepsToEnd(sample("hard-one-solution.txt"), kOpen, &cancel), SearchLength::kCancelled);
    }
}

// ---- The generator ----

// The row order's whole search of a puzzle, or -1 once it passes cap.
long long engineSteps(const CellValues& puzzle, long long cap)
{
    EmptyList list;
    list.rebuild(puzzle);
    SearchEngine engine(puzzle, list);
    // Room for one step past the cap, so a search that ends just beyond it may be exhausted and
    // still too long. That is why the count is compared with cap again below. The cap must be
    // finite, as 1 is added to it.
    engine.advance(cap + 1);
    return engine.exhausted() && engine.stepCount() <= cap ? engine.stepCount() : -1;
}

// The propagating order's whole search of a puzzle by its rules written
// plainly, or -1 once it passes cap.
long long literalPropagationSteps(const CellValues& puzzle, long long cap)
{
    EmptyList list;
    list.rebuild(puzzle);
    testing::LiteralPropagation literal(puzzle, list);
    // Stops at the end of the search or at the first count above cap. Both can hold at once, so
    // the return tests the two conditions again.
    while (!literal.state().exhausted && literal.state().steps <= cap)
        literal.step();
    return literal.state().exhausted && literal.state().steps <= cap ? literal.state().steps : -1;
}

// What every generated puzzle must be, checked apart from the generator:
// stepsOf measures its search in the order it was made for.
void expectGood(const GeneratedPuzzle& made, const StepRange& range,
                long long (*stepsOf)(const CellValues&, long long) = engineSteps)
{
    // ASSERT leaves this function only; the calling test carries on with its next puzzle.
    ASSERT_EQ(made.outcome, GeneratedPuzzle::Outcome::Found);
    CellValues board = made.givens;
    // A limit of 2 is enough to tell a unique solution from several. The count runs on a copy, so
    // made.givens stays untouched for the measurements below.
    EXPECT_EQ(literalSolutions(board, 2), 1) << digitLine(made.givens);
    EXPECT_LT(std::count(made.givens.begin(), made.givens.end(), 0) , kCells);
    EXPECT_GT(std::count(made.givens.begin(), made.givens.end(), 0), 0);
    // With a finite upper end the generator must report the exact length, so the separate
    // measurement has to equal made.steps as well as lie in the range.
    if (range.max != kOpen) {
        const long long steps = stepsOf(made.givens, range.max);
        EXPECT_EQ(steps, made.steps);
        EXPECT_TRUE(range.contains(steps)) << steps;
    } else {
        // Not over before range.min steps.
        EXPECT_EQ(stepsOf(made.givens, range.min - 1), -1);
    }
}

struct Band {
    const char* name;
    StepRange range;
};

void PrintTo(const Band& band, std::ostream* out) { *out << band.name; }

class GenerateBand : public ::testing::TestWithParam<std::tuple<Band, std::uint64_t>> {};

TEST_P(GenerateBand, MakesUniquePuzzlesOfTheWantedLength)
{
    const auto& [band, seed] = GetParam();
    RowOrderLength row;
    PuzzleGenerator generator(seed, band.range, row);
    // The second puzzle comes from a generator that has already been used, so its later state is
    // tested too.
    for (int i = 0; i < 2; ++i)
        expectGood(generator.next(), band.range);
}

// Four bands with two seeds each make eight tests, named like "narrow_seed7".
INSTANTIATE_TEST_SUITE_P(Bands, GenerateBand,
                         ::testing::Combine(::testing::Values(Band{"short", {0, 2000}},
                                                              Band{"medium", {2000, 100000}},
                                                              Band{"long", {100000, 10'000'000}},
                                                              Band{"narrow", {5000, 6000}}),
                                            ::testing::Values(1u, 7u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// In the propagating order, measured as both programs measure it (the
// order's row: its length and its budget): unique puzzles whose whole
// propagating search is in the band, the same for the same seed.
class GenerateInPropagation : public ::testing::TestWithParam<std::tuple<Band, std::uint64_t>> {};

TEST_P(GenerateInPropagation, MakesUniquePuzzlesOfThatOrdersLength)
{
    const auto& [band, seed] = GetParam();
    const OrderRow& prop = orderRow(SearchOrder::Propagate);
    // Each call builds a new length and a new generator, so nothing left from the first run can
    // make the second one agree. The bindings are captured as named copies, since not all
    // compilers accept structured bindings in a plain [&] capture.
    auto made = [&, band = band, seed = seed] {
        const std::unique_ptr<SearchLength> length = prop.makeLength();
        PuzzleGenerator generator(seed, band.range, *length, generationBudget(prop.order));
        std::vector<GeneratedPuzzle> puzzles;
        for (int i = 0; i < 2; ++i)
            puzzles.push_back(generator.next());
        return puzzles;
    };
    const std::vector<GeneratedPuzzle> first = made();
    // Measured with the plainly written propagation instead of the row engine, because the band
    // refers to steps of this order.
    for (const GeneratedPuzzle& puzzle : first)
        expectGood(puzzle, band.range, literalPropagationSteps);
    const std::vector<GeneratedPuzzle> again = made();
    // The loop indexes again by the size of first, so unequal sizes must end the test here.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(digitLine(again[i].givens), digitLine(first[i].givens)) << "puzzle " << i;
}

INSTANTIATE_TEST_SUITE_P(Bands, GenerateInPropagation,
                         ::testing::Combine(::testing::Values(Band{"short", {0, 2000}},
                                                              Band{"no_choice", {0, 60}},
                                                              Band{"with_choices", {120, 400}}),
                                            ::testing::Values(1u, 7u)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(PuzzleGenerator, VeryLongSearchesAreAtLeastTheirLowerEnd)
{
    RowOrderLength row;
    const StepRange range{10'000'000, kOpen};
    PuzzleGenerator generator(3, range, row);
    const GeneratedPuzzle made = generator.next();
    expectGood(made, range);
    // With an open upper end a found puzzle carries no exact length, and -1 stands in its place.
    EXPECT_EQ(made.steps, -1);
}

// Starts a new generator on each call, so two calls with the same seed and range must return the
// same lines, and a smaller n must return the beginning of the longer list.
std::vector<std::string> lines(std::uint64_t seed, const StepRange& range, int n)
{
    RowOrderLength row;
    PuzzleGenerator generator(seed, range, row);
    std::vector<std::string> made;
    for (int i = 0; i < n; ++i) {
        const GeneratedPuzzle p = generator.next();
        EXPECT_EQ(p.outcome, GeneratedPuzzle::Outcome::Found);
        made.push_back(digitLine(p.givens));
    }
    return made;
}

TEST(PuzzleGenerator, TheSeedAloneFixesThePuzzles)
{
    const StepRange range{0, 2000};
    const auto first = lines(7, range, 5);
    EXPECT_EQ(first, lines(7, range, 5));
    // Pinned: the same on every machine. The puzzles' properties are
    // checked apart above and here.
    EXPECT_EQ(first[0], "207600090060004000300109207004003520008070400900200000402000800000000000000000010");
    for (const std::string& line : first) {
        CellValues board{};
        for (int i = 0; i < kCells; ++i)
            board[i] = line[i] - '0';
        EXPECT_EQ(literalSolutions(board, 2), 1);
        // literalSolutions has emptied the cells it filled, so board is still the puzzle when its
        // search is measured.
        EXPECT_TRUE(range.contains(engineSteps(board, range.max)));
    }
    // The five puzzles of one seed must differ from each other, and below none of them may turn up
    // under the neighbouring seed.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());
    const auto other = lines(8, range, 5);
    for (const std::string& line : other)
        EXPECT_EQ(std::count(first.begin(), first.end(), line), 0) << line;
    // A seed's first puzzle is the one that seed names alone.
    EXPECT_EQ(lines(7, range, 1)[0], first[0]);
}

struct ImpossibleCase {
    const char* name;
    StepRange range;
    GenerationBudget budget;
};

void PrintTo(const ImpossibleCase& c, std::ostream* out) { *out << c.name; }

class ImpossibleRange : public ::testing::TestWithParam<ImpossibleCase> {};

// The generator must give up with OutOfBudget and stay within the attempts and search steps it was
// allowed. Progress must never go backwards and must finish at exactly 1.0.
TEST_P(ImpossibleRange, IsReportedAfterABoundedEffort)
{
    const ImpossibleCase& c = GetParam();
    RowOrderLength row;
    PuzzleGenerator generator(1, c.range, row, c.budget);
    GenerationProgress last;
    int reports = 0;
    const GeneratedPuzzle made = generator.next([&](const GenerationProgress& p) {
        EXPECT_GE(p.spent, last.spent);
        last = p;
        ++reports;
    });
    EXPECT_EQ(made.outcome, GeneratedPuzzle::Outcome::OutOfBudget);
    EXPECT_LE(made.attempts, c.budget.attempts);
    EXPECT_LE(last.searchSteps, c.budget.searchSteps);
    // Without a report, last would keep its initial values and the checks on it would say nothing
    // about the generator.
    EXPECT_GT(reports, 0);
    EXPECT_DOUBLE_EQ(last.spent, 1.0);
}

// The cases run out in different ways: the first two through 20 attempts, the next two through
// 3,000,000 search steps, the last through time. The steps budget is tried with an open and with a
// finite upper end.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ImpossibleRange,
    ::testing::Values(
        // A search with one solution is always an even number of steps.
        ImpossibleCase{"odd", {3, 3}, {20, 20'000'000'000, 0}},
        // Every puzzle has an empty cell: at least two steps.
        ImpossibleCase{"below_two", {0, 1}, {20, 20'000'000'000, 0}},
        // Searches longer than any puzzle's, cut off by the steps measured.
        ImpossibleCase{"beyond_the_steps_budget", {1'000'000'000'000, kOpen}, {1000, 3'000'000, 0}},
        ImpossibleCase{"bounded_beyond_the_steps_budget", {1'000'000'000'000, 2'000'000'000'000}, {1000, 3'000'000, 0}},
        // A range that could be met, given no time at all.
        ImpossibleCase{"out_of_time", {0, 2000}, {1000, 20'000'000'000, 1e-9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Any order plugs in: here one whose length is 100 steps per empty cell,
// which also says when it was asked past its cap.
class HundredPerCell : public SearchLength {
public:
    long long stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel) override
    {
        // Counted before the cancel check, so a call that ends in kCancelled is included in asked.
        ++asked;
        // Sets the flag from inside a measurement, which puts the cancellation at an exact call.
        // With cancelAfter at 0 this never happens.
        if (cancelAfter > 0 && asked >= cancelAfter)
            flag.store(true);
        // Looks at the pointer passed in, not at flag itself, so the cancellation takes effect
        // only if the caller hands over the address of flag.
        if (cancel != nullptr && cancel->load())
            return kCancelled;
        const long long steps = 100 * std::count(values.begin(), values.end(), 0);
        // The cap is inclusive here too: 35 empty cells give 3500, which is returned for cap 3500
        // and becomes kMoreThanCap for 3499.
        return steps > cap ? kMoreThanCap : steps;
    }
    int asked = 0;
    int cancelAfter = 0;
    std::atomic<bool> flag{false};
};

TEST(PuzzleGenerator, AsksTheOrderItIsGiven)
{
    HundredPerCell length;
    // At 100 steps per empty cell this range asks for 30 to 35 empty cells, so the result shows
    // whether the generator followed the length it was given.
    const StepRange range{3000, 3500};
    PuzzleGenerator generator(9, range, length);
    const GeneratedPuzzle made = generator.next();
    ASSERT_EQ(made.outcome, GeneratedPuzzle::Outcome::Found);
    const auto empty = std::count(made.givens.begin(), made.givens.end(), 0);
    EXPECT_EQ(made.steps, 100 * empty);
    EXPECT_TRUE(range.contains(made.steps));
    CellValues board = made.givens;
    EXPECT_EQ(literalSolutions(board, 2), 1);
    EXPECT_GT(length.asked, 0);
}

// The fifth measurement sets the flag and returns kCancelled, and asked must still be 5
// afterwards. The second half sets the flag before the start, where not even one attempt may be
// counted.
TEST(PuzzleGenerator, Cancels)
{
    HundredPerCell length;
    length.cancelAfter = 5;
    PuzzleGenerator generator(9, StepRange{0, 100000}, length);
    // The empty braces pass no progress callback, and the flag is the one that length sets itself.
    const GeneratedPuzzle made = generator.next({}, &length.flag);
    EXPECT_EQ(made.outcome, GeneratedPuzzle::Outcome::Cancelled);
    EXPECT_EQ(length.asked, 5); // nothing more is measured once cancelled

    RowOrderLength row;
    const std::atomic<bool> already{true};
    PuzzleGenerator before(9, StepRange{0, 2000}, row);
    const GeneratedPuzzle none = before.next({}, &already);
    EXPECT_EQ(none.outcome, GeneratedPuzzle::Outcome::Cancelled);
    EXPECT_EQ(none.attempts, 0);
}

} // namespace
} // namespace nonagrid
