#include "tree_count.h"

#include "grids.h"
#include "literal_propagation.h"
#include "order_count.h"
#include "ordered_search.h"
#include "puzzle_file.h"
#include "search_statistics.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <sstream>

namespace nonagrid {
namespace {

using testing::engineFor;

// The order's own search stepped to its first solution and its end.
SearchCount stepped(SearchOrder order, const SearchEngine& engine)
{
    const auto search = makeOrderedSearch(order, engine.values(), engine.list());
    EXPECT_TRUE(search->nextSolution());
    const long long first = search->solutionCount() > 0 ? search->stepCount() : -1;
    EXPECT_TRUE(search->toEnd());
    return SearchCount{search->stepCount(), search->solutionCount(), first, false};
}

// Puzzles whose trees split unevenly: the samples and small random ones,
// prop's puzzles that take every road of its rules, and the complete grid
// with most of a band and scattered cells taken out, which has hundreds of
// solutions in subtrees of very different sizes.
std::vector<std::string> splitPuzzles()
{
    std::vector<std::string> texts = testing::smallPuzzles();
    for (const char* digits : testing::kPropagationPuzzles) {
        std::string text = digits;
        std::replace(text.begin(), text.end(), '.', '0');
        texts.push_back(testing::puzzleText(text));
    }
    // Two puzzles alike but for one cell opened below their open first
    // band: counted together, their states at the start of the band below
    // look alike, and the subtrees from there do not.
    const std::string apart = ".2........31..........31.7....7.64...56....983.2198..7214.8.9.....243.1.67....824";
    for (const std::string& digits : {apart, apart.substr(0, 53) + "." + apart.substr(54)}) {
        std::string text = digits;
        std::replace(text.begin(), text.end(), '.', '0');
        texts.push_back(testing::puzzleText(text));
    }
    std::mt19937 random(29);
    for (int round = 0; round < 3; ++round) {
        std::string digits = testing::kCompleteGrid;
        for (int i = 0; i < 24; ++i)
            digits[static_cast<std::size_t>(i)] = '0';
        std::uniform_int_distribution<int> cell(27, kCells - 1);
        for (int i = 0; i < 14 + 4 * round; ++i)
            digits[static_cast<std::size_t>(cell(random))] = '0';
        texts.push_back(testing::puzzleText(digits));
    }
    return texts;
}

struct JobsCase {
    SearchOrder order;
    int jobs; // 0: every core
};

void PrintTo(const JobsCase& c, std::ostream* os) { *os << orderName(c.order) << " on " << c.jobs << " threads"; }

std::vector<JobsCase> ordersAndThreads()
{
    std::vector<JobsCase> cases;
    for (const SearchOrder order : kSearchOrders)
        for (const int jobs : {1, 2, 3, 0})
            cases.push_back({order, jobs});
    return cases;
}

class TreeCount : public ::testing::TestWithParam<JobsCase> {};

// Counted on any number of threads, each puzzle's figures are its search's
// stepped: steps, solutions and the first solution's step.
TEST_P(TreeCount, EveryThreadCountAgreesWithTheSearch)
{
    std::vector<SearchEngine> engines;
    for (const std::string& text : splitPuzzles())
        engines.push_back(engineFor(text));
    // One puzzle at a time, its subtrees shared out, and all of them at
    // once, the puzzles shared out too.
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const SearchCount expected = stepped(GetParam().order, engines[i]);
        const SearchCount alone = countTreesToEnd(GetParam().order, {engines[i]}, GetParam().jobs).front();
        EXPECT_FALSE(alone.interrupted);
        EXPECT_EQ(alone.steps, expected.steps) << i;
        EXPECT_EQ(alone.solutions, expected.solutions) << i;
        EXPECT_EQ(alone.firstSolutionStep, expected.firstSolutionStep) << i;
    }
    const std::vector<SearchCount> together = countTreesToEnd(GetParam().order, engines, GetParam().jobs);
    ASSERT_EQ(together.size(), engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const SearchCount expected = stepped(GetParam().order, engines[i]);
        EXPECT_EQ(together[i].steps, expected.steps) << i;
        EXPECT_EQ(together[i].solutions, expected.solutions) << i;
        EXPECT_EQ(together[i].firstSolutionStep, expected.firstSolutionStep) << i;
    }
}

// The statistics summed over the subtrees counted on any number of threads
// are those of the search stepped, with the same figures.
TEST_P(TreeCount, StatisticsOnEveryThreadAgreeWithTheSearch)
{
    for (const std::string& text : splitPuzzles()) {
        const SearchEngine engine = engineFor(text);
        const OrderStatistics expected = statisticsOf(GetParam().order, engine.values(), engine.list());
        CountProgress progress;
        const OrderStatistics got =
            countTreeStatistics(GetParam().order, engine.values(), engine.list(), GetParam().jobs, kOrderStepCap,
                                &progress);
        EXPECT_FALSE(got.interrupted) << text;
        EXPECT_FALSE(got.exceeded) << text;
        EXPECT_EQ(got.steps, expected.steps) << text;
        EXPECT_EQ(got.solutions, expected.solutions) << text;
        EXPECT_EQ(got.firstSolutionStep, expected.firstSolutionStep) << text;
        EXPECT_EQ(got.statistics, expected.statistics) << text;
    }
}

// Past a cap, the statistics are those of the steps up to it, halfway
// through a search of many solutions.
TEST_P(TreeCount, StatisticsPastTheCapAreThoseUpToIt)
{
    const SearchEngine engine = engineFor(splitPuzzles().back());
    const OrderStatistics whole = statisticsOf(GetParam().order, engine.values(), engine.list());
    const long long cap = whole.steps / 2;
    ASSERT_GT(cap, 0);
    const OrderStatistics expected = statisticsOf(GetParam().order, engine.values(), engine.list(), cap);
    const OrderStatistics got =
        countTreeStatistics(GetParam().order, engine.values(), engine.list(), GetParam().jobs, cap);
    EXPECT_TRUE(got.exceeded);
    EXPECT_EQ(got.steps, cap);
    EXPECT_EQ(got.solutions, expected.solutions);
    EXPECT_EQ(got.firstSolutionStep, expected.firstSolutionStep);
    EXPECT_EQ(got.statistics, expected.statistics);
}

// The order's own search stepped to cap, a solution at a time up to the
// first.
OrderFigures steppedToCap(SearchOrder order, const SearchEngine& engine, long long cap)
{
    const auto search = makeOrderedSearch(order, engine.values(), engine.list());
    OrderFigures figures;
    EXPECT_TRUE(search->advance(cap, 1));
    if (search->solutionCount() > 0)
        figures.firstSolutionStep = search->stepCount();
    EXPECT_TRUE(search->advance(cap));
    figures.steps = search->stepCount();
    figures.solutions = search->solutionCount();
    figures.exceeded = !search->exhausted();
    return figures;
}

void expectSameFigures(const SearchCount& got, const SearchCount& expected, const std::string& at)
{
    EXPECT_FALSE(got.interrupted) << at;
    EXPECT_EQ(got.steps, expected.steps) << at;
    EXPECT_EQ(got.solutions, expected.solutions) << at;
    EXPECT_EQ(got.firstSolutionStep, expected.firstSolutionStep) << at;
}

// The figures and statistics of a count past stepCap against those of the
// search stepped there; and the figures of the count without statistics,
// walked to the cap rather than stepped however near it is, against both.
void expectStatisticsUpToTheCap(SearchOrder order, const SearchEngine& engine, int jobs, long long cap,
                                const std::string& where)
{
    const OrderStatistics expected = statisticsOf(order, engine.values(), engine.list(), cap);
    CountProgress progress;
    const OrderStatistics got = countTreeStatistics(order, engine.values(), engine.list(), jobs, cap, &progress);
    const std::string at = where + " capped at " + std::to_string(cap);
    expectSameFigures(got, expected, at);
    EXPECT_EQ(got.exceeded, expected.exceeded) << at;
    EXPECT_EQ(got.statistics, expected.statistics) << at;
    EXPECT_LE(progress.steps.load(), cap) << at;
    // Past the cap, the walk's figures shown are those it ends with.
    if (got.exceeded) {
        EXPECT_TRUE(progress.pastCap.load()) << at;
        EXPECT_EQ(progress.solutions.load(), got.solutions) << at;
        EXPECT_EQ(progress.firstSolutionStep.load(), got.firstSolutionStep) << at;
    }

    CountProgress walked;
    const OrderFigures figures = countTreeToStep(order, engine.values(), engine.list(), jobs, cap, &walked, nullptr, 0);
    const OrderFigures stepped = steppedToCap(order, engine, cap);
    expectSameFigures(stepped, expected, at + ", stepped");
    expectSameFigures(figures, stepped, at + ", walked");
    EXPECT_EQ(figures.exceeded, stepped.exceeded) << at;
    EXPECT_EQ(walked.steps.load(), figures.steps) << at;
    if (figures.exceeded) {
        EXPECT_TRUE(walked.pastCap.load()) << at;
        EXPECT_EQ(walked.solutions.load(), figures.solutions) << at;
        EXPECT_EQ(walked.firstSolutionStep.load(), figures.firstSolutionStep) << at;
    }
}

// Past a cap at any step of a small search, the statistics are those of the
// steps up to it: caps between a subtree's placements, at its solutions and
// dead ends, inside prop's forced digits. On one thread at every step, and
// on two at fewer: each cap starts teams of threads, which wait long for
// each other on a busy machine (the threads' own share of the walk is
// proved on larger searches below).
TEST(TreeCountCaps, StatisticsAtEveryCapAreThoseOfTheStepsUpToIt)
{
    for (const SearchOrder order : kSearchOrders)
        for (const std::string& text : splitPuzzles()) {
            const SearchEngine engine = engineFor(text);
            const long long steps = statisticsOf(order, engine.values(), engine.list()).steps;
            if (steps > 3000)
                continue;
            for (const auto& [jobs, caps] : {std::pair{1, 100LL}, std::pair{2, 15LL}})
                for (long long cap = 1; cap < steps; cap += std::max(1LL, steps / caps))
                    expectStatisticsUpToTheCap(order, engine, jobs, cap,
                                               std::string(orderName(order)) + " on " + std::to_string(jobs) +
                                                   " threads: " + text);
        }
}

// Past a cap that falls inside subtrees of every size, in a search of
// millions of steps and many solutions and on a board that never ends:
// whole subtrees taken where they lie within the cap, the one it falls in
// opened up, down to its steps.
TEST_P(TreeCount, StatisticsPastCapsInsideLargeSubtrees)
{
    // The complete grid with its first 43 cells out: 66,096 solutions, one
    // to twenty million steps in each order.
    std::string digits = testing::kCompleteGrid;
    std::fill(digits.begin(), digits.begin() + 43, '0');
    const SearchEngine many = engineFor(testing::puzzleText(digits));
    const long long steps = statisticsOf(GetParam().order, many.values(), many.list()).steps;
    ASSERT_GT(steps, 900'000);
    for (const long long cap : {steps / 7, steps / 2, steps - steps / 9})
        expectStatisticsUpToTheCap(GetParam().order, many, GetParam().jobs, cap, "43 cells out");

    const SearchEngine empty = engineFor(testing::puzzleText(std::string(kCells, '0')));
    for (const long long cap : {1'000LL, (1LL << 20) + 12'345, 3'000'000LL})
        expectStatisticsUpToTheCap(GetParam().order, empty, GetParam().jobs, cap, "the empty board");
}

// A first solution late in a search that passes the cap: the walk finds it
// among many subtrees counted whole; one just beyond the cap is not told.
// The walk's batches wait for each other, so on a machine whose cores are
// all busy a team of every core waits long: four threads stand for them.
TEST_P(TreeCount, ALateFirstSolutionWithinTheCap)
{
    const int jobs = GetParam().jobs == 0 ? 4 : GetParam().jobs;
    const SearchEngine engine = engineFor(*readPuzzleText(NONAGRID_DATA_DIR "/hard-one-solution.txt"));
    const SearchCount expected = stepped(GetParam().order, engine);
    ASSERT_GT(expected.firstSolutionStep, 0);
    ASSERT_LT(expected.firstSolutionStep, expected.steps);
    const long long between = (expected.firstSolutionStep + expected.steps) / 2;
    const OrderFigures within =
        countTreeToStep(GetParam().order, engine.values(), engine.list(), jobs, between, nullptr, nullptr, 0);
    EXPECT_TRUE(within.exceeded);
    EXPECT_EQ(within.firstSolutionStep, expected.firstSolutionStep);
    const OrderFigures before = countTreeToStep(GetParam().order, engine.values(), engine.list(), jobs,
                                                expected.firstSolutionStep - 1, nullptr, nullptr, 0);
    EXPECT_TRUE(before.exceeded);
    EXPECT_EQ(before.firstSolutionStep, -1);
}

// An empty board never ends: a cancel set once the count is under way on
// every thread stops it, marked interrupted, its progress shown on the way.
TEST_P(TreeCount, ACancelStopsTheCount)
{
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    std::vector<SearchEngine> engines{SearchEngine(empty, all)};
    CountProgress progress;
    std::atomic<bool> cancel{false};
    auto counting = std::async(std::launch::async, [&] {
        return countTreesToEnd(GetParam().order, engines, GetParam().jobs, &progress, &cancel).front();
    });
    while (progress.steps.load() == 0)
        std::this_thread::yield();
    cancel = true;
    // The threads look at the flag every few thousand nodes; the wait is
    // only a guard against a count that never looks.
    ASSERT_EQ(counting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(counting.get().interrupted);
}

// The same for the statistics' count.
TEST_P(TreeCount, ACancelStopsTheStatistics)
{
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    CountProgress progress;
    std::atomic<bool> cancel{false};
    auto counting = std::async(std::launch::async, [&] {
        return countTreeStatistics(GetParam().order, empty, all, GetParam().jobs, kOrderStepCap, &progress, &cancel);
    });
    while (progress.steps.load() == 0)
        std::this_thread::yield();
    cancel = true;
    ASSERT_EQ(counting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(counting.get().interrupted);
}

// Past a far cap, a cancel set once the count has reached the cap, when
// the walk to it is under way or about to begin, stops it, marked
// interrupted. Each order's cap is one its walk takes seconds to reach on
// one thread.
TEST_P(TreeCount, ACancelStopsTheWalkToAFarCap)
{
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    const long long cap = [order = GetParam().order] {
        switch (order) {
        case SearchOrder::Row: return 1'000'000'000LL;
        case SearchOrder::Propagate: return 30'000'000LL;
        default: return 100'000'000LL;
        }
    }();
    CountProgress progress;
    std::atomic<bool> cancel{false};
    auto counting = std::async(std::launch::async, [&] {
        return countTreeToStep(GetParam().order, empty, all, GetParam().jobs, cap, &progress, &cancel, 0);
    });
    while (progress.steps.load() < cap)
        std::this_thread::yield();
    cancel = true;
    ASSERT_EQ(counting.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const OrderFigures figures = counting.get();
    EXPECT_TRUE(figures.interrupted);
    EXPECT_FALSE(figures.exceeded);
}

INSTANTIATE_TEST_SUITE_P(OrdersAndThreads, TreeCount, ::testing::ValuesIn(ordersAndThreads()));

// Puzzles of the fewest-candidates orders whose trees are large enough for
// them to hand subtrees out to every thread: the row order's worst case
// with the 5 of row 2 taken out, tens of thousands of solutions in
// subtrees of very different sizes and long runs of positions tied on
// their counts; and the worst case less one given with four of its
// solutions' digits given, mrv's first solution two fifths of the way
// through its tree, after many subtrees have been handed out.
constexpr const char* kSplitChoosingPuzzles[] = {
    "..............3.8...1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
    "..............3.85....2.......5.7....54..91...9...1...5......73..2.1........4...9",
};

class ChoosingTreeCount : public ::testing::TestWithParam<JobsCase> {};

// On a tree split over the threads, the counts and the statistics are the
// search's stepped, with the list as loaded and with the list in another
// order: mrv takes the first in the list among positions of equal counts,
// prop the first cell row by row whatever the list's order. The progress
// ends with the whole tree covered.
TEST_P(ChoosingTreeCount, ASplitTreeAgreesWithTheSearchInAnyListOrder)
{
    const SearchOrder order = GetParam().order;
    const int jobs = GetParam().jobs;
    for (const char* digits : kSplitChoosingPuzzles) {
        testing::Loaded loaded = testing::loadDigits(digits);
        testing::Loaded scrambled = loaded;
        std::mt19937 random(7);
        std::shuffle(scrambled.list.entries.begin(), scrambled.list.entries.begin() + scrambled.list.count, random);
        std::vector<long long> steps;
        for (const testing::Loaded* puzzle : {&loaded, &scrambled}) {
            const OrderStatistics expected = statisticsOf(order, puzzle->values, puzzle->list);
            ASSERT_GT(expected.solutions, 1000) << digits;
            CountProgress progress;
            const SearchCount counted =
                countTreesToEnd(order, {SearchEngine(puzzle->values, puzzle->list)}, jobs, &progress).front();
            EXPECT_FALSE(counted.interrupted) << digits;
            EXPECT_NEAR(progress.covered.load(), 1.0, 1e-9) << digits;
            EXPECT_EQ(counted.steps, expected.steps) << digits;
            EXPECT_EQ(counted.solutions, expected.solutions) << digits;
            EXPECT_EQ(counted.firstSolutionStep, expected.firstSolutionStep) << digits;
            const OrderStatistics tallied = countTreeStatistics(order, puzzle->values, puzzle->list, jobs);
            EXPECT_EQ(tallied.steps, expected.steps) << digits;
            EXPECT_EQ(tallied.firstSolutionStep, expected.firstSolutionStep) << digits;
            EXPECT_EQ(tallied.statistics, expected.statistics) << digits;
            steps.push_back(expected.steps);
        }
        // The other order of the list makes mrv break its ties differently.
        if (order == SearchOrder::FewestCandidates) {
            EXPECT_NE(steps[0], steps[1]) << digits;
        }
    }
}

std::vector<JobsCase> choosingOrdersAndThreads()
{
    std::vector<JobsCase> cases;
    for (const SearchOrder order : {SearchOrder::FewestCandidates, SearchOrder::Propagate})
        for (const int jobs : {1, 2, 3, 0})
            cases.push_back({order, jobs});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OrdersAndThreads, ChoosingTreeCount, ::testing::ValuesIn(choosingOrdersAndThreads()));

// fc's trees large enough for every thread to take subtrees, whose states
// at a band's start repeat across the subtrees the threads count: the
// complete grid with its first band open and many cells below, thousands
// of solutions in a few million steps.
constexpr const char* kSharedMemoPuzzles[] = {
    "000000000000000000000000279100006430056000098000098060004080000000243010603010804",
    "000000000000000000000000279100006002700304000040190067200087003090240716073900020",
};

class SharedMemoTreeCount : public ::testing::TestWithParam<int> {};

// The threads share the whole subtrees they have counted: the figures are
// the search's stepped on any number of threads.
TEST_P(SharedMemoTreeCount, ForwardCheckOnEveryThreadAgreesWithTheSearch)
{
    for (const char* digits : kSharedMemoPuzzles) {
        const SearchEngine engine = engineFor(testing::puzzleText(digits));
        const SearchCount expected = stepped(SearchOrder::ForwardCheck, engine);
        ASSERT_GT(expected.solutions, 1000) << digits;
        CountProgress progress;
        const SearchCount counted = countTreesToEnd(SearchOrder::ForwardCheck, {engine}, GetParam(), &progress).front();
        EXPECT_FALSE(counted.interrupted) << digits;
        EXPECT_NEAR(progress.covered.load(), 1.0, 1e-9) << digits;
        EXPECT_EQ(counted.steps, expected.steps) << digits;
        EXPECT_EQ(counted.solutions, expected.solutions) << digits;
        EXPECT_EQ(counted.firstSolutionStep, expected.firstSolutionStep) << digits;
    }
}

// A count cancelled half-way, its threads stopped inside subtrees they
// had begun, leaves nothing a later count of the same puzzle takes for a
// whole subtree: that count's figures are exact.
TEST_P(SharedMemoTreeCount, ACountAfterOneCancelledHalfWayIsExact)
{
    const SearchEngine engine = engineFor(testing::puzzleText(kSharedMemoPuzzles[1]));
    const SearchCount whole = countTreesToEnd(SearchOrder::ForwardCheck, {engine}, 1).front();
    for (int round = 0; round < 3; ++round) {
        CountProgress progress;
        std::atomic<bool> cancel{false};
        auto counting = std::async(std::launch::async, [&] {
            return countTreesToEnd(SearchOrder::ForwardCheck, {engine}, GetParam(), &progress, &cancel).front();
        });
        while (progress.steps.load() < whole.steps / 2 &&
               counting.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        cancel = true;
        const SearchCount cancelled = counting.get();
        const SearchCount again = countTreesToEnd(SearchOrder::ForwardCheck, {engine}, GetParam()).front();
        EXPECT_EQ(again.steps, whole.steps) << round;
        EXPECT_EQ(again.solutions, whole.solutions) << round;
        EXPECT_EQ(again.firstSolutionStep, whole.firstSolutionStep) << round;
        if (cancelled.interrupted) {
            EXPECT_LT(cancelled.solutions, whole.solutions) << round;
            continue;
        }
        EXPECT_EQ(cancelled.steps, whole.steps) << round; // done before the cancel came
    }
}

// The long searches first and last among many short ones: while the short
// ones wait, a thread counts a long one alone, keeping its subtrees to
// itself, until the others run short of searches and take subtrees of it,
// sharing them from then on. Each search keeps its own figures, those of
// its count alone on one thread.
TEST_P(SharedMemoTreeCount, LongSearchesTakenUpByTheOthersLate)
{
    std::vector<SearchEngine> engines{engineFor(testing::puzzleText(kSharedMemoPuzzles[0]))};
    const std::vector<std::string> shortOnes = splitPuzzles();
    for (int round = 0; round < 3; ++round)
        for (const std::string& text : shortOnes)
            engines.push_back(engineFor(text));
    engines.push_back(engineFor(testing::puzzleText(kSharedMemoPuzzles[1])));
    std::vector<SearchCount> alone;
    for (std::size_t i = 0; i < shortOnes.size() + 1; ++i)
        alone.push_back(countTreesToEnd(SearchOrder::ForwardCheck, {engines[i]}, 1).front());
    alone.push_back(countTreesToEnd(SearchOrder::ForwardCheck, {engines.back()}, 1).front());
    // Search i's figures among those counted alone.
    auto aloneOf = [&](std::size_t i) {
        return i + 1 == engines.size() ? alone.back() : alone[i == 0 ? 0 : (i - 1) % shortOnes.size() + 1];
    };

    const std::vector<SearchCount> together = countTreesToEnd(SearchOrder::ForwardCheck, engines, GetParam());
    ASSERT_EQ(together.size(), engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const SearchCount expected = aloneOf(i);
        EXPECT_FALSE(together[i].interrupted) << i;
        EXPECT_EQ(together[i].steps, expected.steps) << i;
        EXPECT_EQ(together[i].solutions, expected.solutions) << i;
        EXPECT_EQ(together[i].firstSolutionStep, expected.firstSolutionStep) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, SharedMemoTreeCount, ::testing::Values(1, 2, 3, 0));

// prop's tree where its rules take their own roads: a board blocked as
// loaded, one that propagation alone blocks or fills, and a choice whose
// forced digits block the board, each against the search stepped.
TEST(PropagationTree, BoardsWithoutAChoiceAndBlockedChoices)
{
    struct Case {
        const char* digits;
        long long steps;
        long long solutions;
        long long first;
    };
    const Case cases[] = {
        // blocked as loaded: the end's back alone
        {testing::kPropagationPuzzles[0], 1, 0, -1},
        // the row order's worst case, which propagation alone solves
        {testing::kPropagationPuzzles[4], 65, 1, 64},
    };
    for (const Case& c : cases) {
        const SearchEngine engine = engineFor(testing::puzzleText([&] {
            std::string text = c.digits;
            std::replace(text.begin(), text.end(), '.', '0');
            return text;
        }()));
        for (const int jobs : {1, 0}) {
            const SearchCount got = countTreesToEnd(SearchOrder::Propagate, {engine}, jobs).front();
            EXPECT_EQ(got.steps, c.steps) << c.digits;
            EXPECT_EQ(got.solutions, c.solutions) << c.digits;
            EXPECT_EQ(got.firstSolutionStep, c.first) << c.digits;
        }
    }
}

} // namespace
} // namespace nonagrid
