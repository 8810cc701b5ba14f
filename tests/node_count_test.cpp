#include "node_count.h"

#include "grids.h"
#include "puzzle_file.h"
#include "search_count.h"
#include "ordered_search.h"
#include "search_engine.h"
#include "search_statistics.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace nonagrid {
namespace {

using testing::engineFor;

// The stepping engine's figures at the end, or nothing when it does not
// get there within cap steps.
std::optional<SearchCount> engineToEnd(SearchEngine engine, long long cap)
{
    engine.reset();
    engine.advance(cap, 1);
    const long long first = engine.solutionCount() > 0 ? engine.stepCount() : -1;
    engine.advance(cap);
    if (!engine.exhausted())
        return std::nullopt;
    return SearchCount{engine.stepCount(), engine.solutionCount(), first, false};
}

void expectSame(const SearchCount& expected, const SearchCount& got)
{
    EXPECT_FALSE(got.interrupted);
    EXPECT_EQ(got.steps, expected.steps);
    EXPECT_EQ(got.solutions, expected.solutions);
    EXPECT_EQ(got.firstSolutionStep, expected.firstSolutionStep);
}

// The complete grid with cells taken out at random; every one a puzzle
// with at least one solution.
std::string randomPuzzle(std::mt19937& random, int holes, const std::string& grid = testing::kCompleteGrid)
{
    std::string digits = grid;
    std::vector<int> cells(kCells);
    for (int i = 0; i < kCells; ++i)
        cells[i] = i;
    std::shuffle(cells.begin(), cells.end(), random);
    for (int i = 0; i < holes; ++i)
        digits[cells[i]] = '.';
    return digits;
}

// The step count is a node count: twice the consistent proper prefixes,
// plus the solutions, minus one. Checked here on the stepper itself by
// counting the prefixes it stands on (the positions after each step).
TEST(NodeCount, StepsAreTwiceThePrefixesPlusSolutionsLessOne)
{
    std::mt19937 random(7);
    for (int n = 0; n < 40; ++n) {
        const std::string text = randomPuzzle(random, 30 + n % 25);
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        ASSERT_TRUE(applyPuzzleText(text, board, list, diagnostics));
        testing::QuietHost host;
        SearchStepper stepper(board, list, host);
        long long prefixes = 1; // the empty one
        do {
            const int before = stepper.position;
            stepper.step();
            // A placement that does not complete the list stands on a new prefix.
            if (stepper.position == before + 1)
                ++prefixes;
        } while (stepper.position >= 0);
        EXPECT_EQ(stepper.stepCount, 2 * prefixes + stepper.solutionCount - 1) << text;
    }
}

// Subtrees counted with their statistics one after another on one
// counter, its caches kept: roots in the middle of a row, at a row's start
// and at a band's start, the boards below each met again from roots at
// other depths, and with caches so small that they are cleared on the way.
// Each is its search stepped from its root, on the board with the root's
// digits placed, the depths moved down by the root's and its placement
// added.
TEST(NodeCount, SubtreeStatisticsAgreeWithTheirSearchesFromAnyRoot)
{
    // The complete grid with its first 43 cells out: a band of three open
    // rows and most of the next one, 66,096 solutions.
    std::string digits = testing::kCompleteGrid;
    std::fill(digits.begin(), digits.begin() + 43, '0');
    const SearchEngine engine = engineFor(testing::puzzleText(digits));
    const EmptyList& list = engine.list();

    // Roots on the way to solutions far apart in the search.
    std::vector<CellValues> solutions;
    const auto search = makeOrderedSearch(SearchOrder::Row, engine.values(), list);
    for (int n = 1; n <= 40'000; ++n) {
        ASSERT_TRUE(search->nextSolution());
        if (n == 1 || n == 9'000 || n == 40'000)
            solutions.push_back(search->values());
    }

    for (const std::size_t budget : {nodeCountBudget(1), std::size_t{48} << 10}) {
        RowSubtreeCounter counter(engine, budget, true);
        for (const CellValues& solution : solutions)
            for (const int depth : {30, 27, 9, 14, 36, 28, 5, 41, 27}) {
                CellValues board = engine.values();
                EmptyList below;
                for (int p = 0; p < list.count; ++p) {
                    if (p < depth)
                        board[list.entries[p]] = solution[list.entries[p]];
                    else
                        below.entries[below.count++] = list.entries[p];
                }
                const OrderStatistics stepped = statisticsOf(SearchOrder::Row, board, below);
                SearchStatistics expected;
                expected.placements = stepped.statistics.placements + 1;
                expected.backs = stepped.statistics.backs;
                expected.deadEnds = stepped.statistics.deadEnds;
                expected.deepest = std::max(depth, stepped.statistics.deepest + depth);
                expected.placementsByDepth[depth] = 1;
                for (int d = 1; d + depth <= kCells; ++d)
                    expected.placementsByDepth[d + depth] = stepped.statistics.placementsByDepth[d];

                SubtreeCount count;
                SearchStatistics statistics;
                const std::string where = "budget " + std::to_string(budget) + ", root of " + std::to_string(depth);
                ASSERT_TRUE(counter.count(depth, digitsInUnits(board, below), -1, nullptr, count, &statistics))
                    << where;
                EXPECT_EQ(count.steps(), stepped.steps) << where;
                EXPECT_EQ(count.solutions, stepped.solutions) << where;
                EXPECT_EQ(statistics, expected) << where;
            }
    }
}

// Subtrees counted without statistics from a root at every listed cell of
// rows of every length, one to nine listed cells, so that each row's
// fillings are counted from each of its cells on, its last cells among
// them, and the last row's fillings are counted whole for each length;
// with caches of the budget and with caches so small that they are
// cleared on the way. Each is the engine's search of the board with the
// root's digits placed.
TEST(NodeCount, SubtreesFromEveryCellOfRowsOfEveryLength)
{
    for (int shift = 0; shift < kSize; ++shift) {
        // Row r of the complete grid with (r + shift) % 9 + 1 cells out,
        // spread over the columns.
        std::string digits = testing::kCompleteGrid;
        for (int row = 0; row < kSize; ++row)
            for (int i = 0; i <= (row + shift) % kSize; ++i)
                digits[static_cast<std::size_t>(row * kSize + (i * 4 + row) % kSize)] = '0';
        const SearchEngine engine = engineFor(testing::puzzleText(digits));
        const EmptyList& list = engine.list();
        ASSERT_EQ(list.count, 45);

        for (const std::size_t budget : {nodeCountBudget(1), std::size_t{16} << 10}) {
            RowSubtreeCounter counter(engine, budget);
            for (int depth = 0; depth < list.count; ++depth) {
                CellValues board = engine.values();
                EmptyList below;
                for (int p = 0; p < list.count; ++p) {
                    if (p < depth)
                        board[list.entries[p]] = testing::kCompleteGrid[list.entries[p]] - '0';
                    else
                        below.entries[below.count++] = list.entries[p];
                }
                SearchEngine stepped(board, below);
                stepped.toEnd();
                SubtreeCount count;
                const std::string where = "shift " + std::to_string(shift) + ", budget " + std::to_string(budget) +
                                          ", root of " + std::to_string(depth);
                ASSERT_TRUE(counter.count(depth, digitsInUnits(board, below), -1, nullptr, count)) << where;
                EXPECT_EQ(count.steps(), stepped.stepCount()) << where;
                EXPECT_EQ(count.solutions, stepped.solutionCount()) << where;
            }
        }
        // The whole search, its last row's fillings counted as a run's.
        const auto expected = engineToEnd(engine, 100'000'000);
        ASSERT_TRUE(expected);
        expectSame(*expected, countNodesToEnd(engine, 1));
    }
}

// The candidates of a row's listed cells do not change while the search is
// inside that row: after every step that stays within a row, the masks of
// the row's cells at its first cell's visit are those left by the earlier
// rows alone, less the digits of the row placed so far.
TEST(NodeCount, ARowsCandidatesAreFixedAtItsFirstCell)
{
    const SearchEngine start = engineFor(
        "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9");
    SearchEngine engine = start;
    const EmptyList& list = engine.list();
    std::vector<unsigned> atRowStart(list.count);
    int checked = 0;
    for (int k = 0; k < 200000 && !engine.exhausted(); ++k, engine.step()) {
        const int p = engine.position();
        const int row = list.entries[p] / kSize;
        const bool rowStart = p == 0 || list.entries[p - 1] / kSize != row;
        if (rowStart && engine.value(list.entries[p]) == 0) {
            int q = p;
            for (; q < list.count && list.entries[q] / kSize == row; ++q)
                atRowStart[q] = engine.candidates(q);
        } else if (!rowStart && engine.value(list.entries[p]) == 0) {
            unsigned placed = 0;
            int first = p;
            while (first > 0 && list.entries[first - 1] / kSize == row)
                --first;
            for (int q = first; q < p; ++q)
                placed |= 1u << engine.value(list.entries[q]);
            EXPECT_EQ(engine.candidates(p), atRowStart[p] & ~placed);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// Equal figures to the stepping engine's at the end of the search.
class NodeCountAgainstEngine : public ::testing::TestWithParam<std::string> {};

TEST_P(NodeCountAgainstEngine, SameFiguresAtTheEnd)
{
    const SearchEngine engine = engineFor(GetParam());
    const auto expected = engineToEnd(engine, 2'000'000'000);
    ASSERT_TRUE(expected);
    for (int jobs : {1, 3})
        expectSame(*expected, countNodesToEnd(engine, jobs));
}

std::vector<std::string> samples()
{
    std::vector<std::string> texts;
    for (const char* name : {"data4_6.txt", "easy-one-solution.txt", "four-solutions.txt", "no-solution.txt",
                             "hard-one-solution.txt", "broken-rule.txt", "easy-one-solution.sdk",
                             "four-solutions.ss"}) {
        const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name);
        EXPECT_TRUE(text) << name;
        if (text)
            texts.push_back(*text);
    }
    return texts;
}

INSTANTIATE_TEST_SUITE_P(Samples, NodeCountAgainstEngine, ::testing::ValuesIn(samples()));

// Small boards where a row, a column or a box holds a stray value, a full
// row, a single hole, no holes at all.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NodeCountAgainstEngine,
    ::testing::Values(testing::withHoles({80}), testing::withHoles({0, 1}),
                      testing::withHoles({0, 1, 2, 3, 4, 5, 6, 7, 8}),
                      testing::withHoles({0, 9, 18, 27, 36, 45, 54, 63, 72}),
                      testing::withHoles({0, 1, 2, 9, 10, 11, 18, 19, 20, 30, 31, 32, 40}),
                      testing::withHoles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 40, 41})));

// Random puzzles, from nearly full to few givens; each counted by both.
TEST(NodeCount, RandomPuzzlesAgreeWithTheEngine)
{
    std::mt19937 random(2024);
    int compared = 0;
    for (int n = 0; n < 300; ++n) {
        const SearchEngine engine = engineFor(randomPuzzle(random, 20 + n % 40));
        const auto expected = engineToEnd(engine, 20'000'000);
        if (!expected)
            continue;
        ++compared;
        expectSame(*expected, countNodesToEnd(engine, 1 + n % 4));
    }
    EXPECT_GT(compared, 250);
}

// Boards with few givens whose search ends under a step cap, counted with
// caches so small that they fill and are cleared again and again.
TEST(NodeCount, FewGivensUnderAStepCapWithATinyCache)
{
    std::mt19937 random(99);
    int compared = 0;
    for (int n = 0; n < 200 && compared < 12; ++n) {
        const SearchEngine engine = engineFor(randomPuzzle(random, 58 + n % 6));
        const auto expected = engineToEnd(engine, 10'000'000);
        if (!expected)
            continue;
        ++compared;
        for (std::size_t budget : {std::size_t{4096}, kNodeCountBudget})
            expectSame(*expected, countNodesToEnd(engine, 2, nullptr, nullptr, budget));
    }
    EXPECT_GE(compared, 12);
}

// Puzzles of holes empty cells whose search takes at least minSteps steps,
// up to 10^8, until there are n, with the engine's figures.
void longSearches(std::mt19937& random, int holes, std::size_t n, long long minSteps,
                  std::vector<SearchEngine>& engines, std::vector<SearchCount>& figures)
{
    while (engines.size() < n) {
        SearchEngine engine = engineFor(randomPuzzle(random, holes));
        const auto counted = engineToEnd(engine, 100'000'000);
        if (!counted || counted->steps < minSteps)
            continue;
        engines.push_back(engine);
        figures.push_back(*counted);
    }
}

// A collection counted at once gives each puzzle its own figures, for any
// number of threads, the same as the engine's.
TEST(NodeCount, ACollectionOfHardPuzzlesAgreesWithTheEngine)
{
    std::mt19937 random(5);
    std::vector<SearchEngine> engines;
    std::vector<SearchCount> expected;
    longSearches(random, 56, 12, 100'000, engines, expected);
    for (int jobs : {1, 4, 0}) {
        const auto counted = countNodesToEnd(engines, jobs);
        ASSERT_EQ(counted.size(), engines.size());
        for (std::size_t i = 0; i < engines.size(); ++i)
            expectSame(expected[i], counted[i]);
    }
}

// Many short searches with a few long ones among them, at the start, in
// the middle and at the end, and a complete board: every thread takes
// searches of its own and then helps with the long ones left, and each
// search keeps its own figures whatever the number of threads.
TEST(NodeCount, AFewLongSearchesAmongManyShortOnes)
{
    std::mt19937 random(23);
    std::vector<SearchEngine> longOnes;
    std::vector<SearchCount> longExpected;
    longSearches(random, 57, 3, 1'000'000, longOnes, longExpected);
    std::vector<SearchEngine> engines;
    std::vector<SearchCount> expected;
    for (int n = 0; n < 40; ++n) {
        if (n == 0 || n == 20 || n == 39) {
            engines.push_back(longOnes[static_cast<std::size_t>(n % 3)]);
            expected.push_back(longExpected[static_cast<std::size_t>(n % 3)]);
            continue;
        }
        if (n == 7) {
            engines.push_back(engineFor(testing::kCompleteGrid));
            expected.push_back(kCompleteBoardCount);
            continue;
        }
        engines.push_back(engineFor(randomPuzzle(random, 40 + n % 10)));
        const auto counted = engineToEnd(engines.back(), 10'000'000);
        ASSERT_TRUE(counted);
        expected.push_back(*counted);
    }
    // A complete board shows no steps.
    long long steps = 0;
    for (const SearchCount& figures : expected)
        steps += figures.steps > 0 ? figures.steps + 1 : 0;

    for (int jobs : {1, 2, 3, 0}) {
        SCOPED_TRACE(jobs);
        CountProgress progress;
        const auto counted = countNodesToEnd(engines, jobs, &progress);
        ASSERT_EQ(counted.size(), engines.size());
        for (std::size_t i = 0; i < engines.size(); ++i) {
            SCOPED_TRACE(i);
            expectSame(expected[i], counted[i]);
        }
        EXPECT_EQ(progress.searchesDone.load(), static_cast<long long>(engines.size()));
        EXPECT_NEAR(progress.covered.load(), 1.0, 1e-9);
        EXPECT_EQ(progress.steps.load(), steps);
    }
}

// A search that never ends, first in a collection, holds up only the
// thread that took it: the others count the rest and then join it, and a
// cancel stops them all, the rest's figures complete.
TEST(NodeCount, ASearchThatNeverEndsHoldsUpNoOther)
{
    std::mt19937 random(31);
    std::vector<SearchEngine> engines{engineFor(std::string(kCells, '.'))};
    std::vector<SearchCount> expected{SearchCount{}};
    while (engines.size() < 25) {
        engines.push_back(engineFor(randomPuzzle(random, 50)));
        const auto counted = engineToEnd(engines.back(), 10'000'000);
        ASSERT_TRUE(counted);
        expected.push_back(*counted);
    }
    for (int jobs : {2, 3, 0}) {
        SCOPED_TRACE(jobs);
        std::atomic<bool> cancel{false};
        CountProgress progress;
        std::thread stopper([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (progress.searchesDone.load() < static_cast<long long>(engines.size()) - 1 &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel = true;
        });
        const auto counted = countNodesToEnd(engines, jobs, &progress, &cancel);
        stopper.join();
        ASSERT_EQ(counted.size(), engines.size());
        EXPECT_TRUE(counted[0].interrupted);
        EXPECT_GT(counted[0].steps, 0);
        for (std::size_t i = 1; i < engines.size(); ++i) {
            SCOPED_TRACE(i);
            expectSame(expected[i], counted[i]);
        }
    }
}

// A step limit gives a count up soon after it is passed, on any number of
// threads; a search that ends below it keeps its exact figures.
TEST(NodeCount, AStepLimitGivesUpOnlyPastIt)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
    ASSERT_TRUE(text);
    const SearchEngine hard = engineFor(*text);
    const SearchCount whole = countNodesToEnd(hard, 1);
    const SearchEngine empty = engineFor(std::string(kCells, '.'));
    for (int jobs : {1, 2, 3, 0}) {
        SCOPED_TRACE(jobs);
        expectSame(whole, countNodesToEnd(hard, jobs, nullptr, nullptr, kNodeCountBudget, whole.steps + 1));
        const SearchCount stopped = countNodesToEnd(empty, jobs, nullptr, nullptr, kNodeCountBudget, 50'000'000);
        EXPECT_TRUE(stopped.interrupted);
        EXPECT_GT(stopped.steps, 0);
    }
}

// The one solution in the last of the split's subtrees, which are of very
// different sizes: every one before it is counted first, on any number
// of threads.
TEST(NodeCount, AgreesWithTheSplitEngineCount)
{
    const SearchEngine engine = engineFor(
        "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9");
    for (int jobs : {1, 2, 3, 0}) {
        SCOPED_TRACE(jobs);
        const SearchCount counted = countNodesToEnd(engine, jobs);
        EXPECT_EQ(counted.steps, 138'414'452);
        EXPECT_EQ(counted.solutions, 1);
        EXPECT_FALSE(counted.interrupted);
        EXPECT_EQ(counted.firstSolutionStep, 138'350'568);
    }
}

// Puzzles alike above their last band, that band empty but for one given:
// the same digit in the same column, in one of the band's three rows. At
// the band's start the columns' masks, cut down to the digits the cells
// below may take, are the same in all of them, while the subtrees below
// differ: what the threads keep of whole subtrees serves its own search
// only.
TEST(NodeCount, SearchesAlikeAboveTheirLastBandKeepTheirOwnFigures)
{
    std::mt19937 random(41);
    std::string top = testing::kCompleteGrid;
    std::vector<int> upper(54);
    for (int i = 0; i < 54; ++i)
        upper[i] = i;
    std::shuffle(upper.begin(), upper.end(), random);
    for (int i = 0; i < 32; ++i)
        top[upper[i]] = '.';
    std::vector<SearchEngine> engines;
    std::vector<SearchCount> expected;
    for (int column : {0, 4}) {
        for (int row = 6; row < kSize; ++row) {
            std::string text = top;
            for (int cell = 54; cell < kCells; ++cell)
                text[cell] = '.';
            text[row * kSize + column] = testing::kCompleteGrid[54 + column];
            engines.push_back(engineFor(text));
            const auto counted = engineToEnd(engines.back(), 100'000'000);
            ASSERT_TRUE(counted);
            expected.push_back(*counted);
        }
    }
    for (int jobs : {1, 2, 3, 0}) {
        SCOPED_TRACE(jobs);
        const auto counted = countNodesToEnd(engines, jobs);
        ASSERT_EQ(counted.size(), engines.size());
        for (std::size_t i = 0; i < engines.size(); ++i) {
            SCOPED_TRACE(i);
            expectSame(expected[i], counted[i]);
        }
    }
}

TEST(NodeCount, NothingToFill)
{
    const SearchEngine engine = engineFor(testing::kCompleteGrid);
    const SearchCount counted = countNodesToEnd(engine, 1);
    EXPECT_EQ(counted.steps, 0);
    EXPECT_EQ(counted.solutions, 1);
    EXPECT_EQ(counted.firstSolutionStep, 0);
    EXPECT_TRUE(countNodesToEnd(std::vector<SearchEngine>{}, 2).empty());
}

// The engine's own position does not matter: the count is from step 0.
TEST(NodeCount, CountsFromStepZeroWhereverTheEngineStands)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/four-solutions.txt");
    ASSERT_TRUE(text);
    SearchEngine engine = engineFor(*text);
    const SearchCount fromStart = countNodesToEnd(engine, 1);
    engine.advance(37);
    ASSERT_FALSE(engine.exhausted());
    const SearchCount fromMiddle = countNodesToEnd(engine, 1);
    EXPECT_EQ(fromMiddle.steps, fromStart.steps);
    EXPECT_EQ(fromMiddle.solutions, fromStart.solutions);
}

// An empty board never ends: a cancel stops it, marked incomplete, with the
// progress it made reported on the way.
TEST(NodeCount, CancelStopsABoardWithoutGivens)
{
    const SearchEngine engine = engineFor(std::string(kCells, '.'));
    for (int jobs : {1, 4}) {
        std::atomic<bool> cancel{false};
        CountProgress progress;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        const SearchCount counted = countNodesToEnd(engine, jobs, &progress, &cancel);
        stopper.join();
        EXPECT_TRUE(counted.interrupted);
        EXPECT_GT(counted.steps, 0);
        EXPECT_GT(progress.steps.load(), 0);
        EXPECT_LT(progress.covered.load(), 1.0);
    }
}

TEST(NodeCount, ProgressCoversTheWholeSearch)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
    ASSERT_TRUE(text);
    CountProgress progress;
    const SearchCount counted = countNodesToEnd(engineFor(*text), 4, &progress);
    EXPECT_NEAR(progress.covered.load(), 1.0, 1e-9);
    EXPECT_EQ(progress.steps.load(), counted.steps + 1);
}

} // namespace
} // namespace nonagrid
