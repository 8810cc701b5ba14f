#include "ordered_search.h"

#include "enumeration.h"
#include "grids.h"
#include "literal_propagation.h"
#include "literal_search.h"
#include "puzzle_file.h"
#include "search_engine.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

using testing::LiteralPropagation;
using testing::LiteralSearch;
using testing::State;
using testing::stateOf;

using testing::Loaded;

// A whole literal search: states[k] after k steps, the last exhausted;
// then the first step of the search begun again.
struct Recorded {
    Loaded loaded;
    std::vector<State> states;
    State restarted;
};

template <typename Literal>
void recordWith(Literal literal, Recorded& r)
{
    r.states.push_back(literal.state());
    do {
        literal.step();
        r.states.push_back(literal.state());
    } while (!r.states.back().exhausted);
    literal.step();
    r.restarted = literal.state();
}

Recorded record(SearchOrder order, const std::string& text)
{
    Recorded r;
    r.loaded = testing::loadText(text);
    if (order == SearchOrder::Propagate)
        recordWith(LiteralPropagation(r.loaded.values, r.loaded.list), r);
    else
        recordWith(LiteralSearch(order, r.loaded.values, r.loaded.list), r);
    return r;
}

struct OrderCase {
    SearchOrder order;
    std::string text;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << orderName(c.order) << " over a puzzle of " << c.text.size() << " bytes";
}

std::vector<OrderCase> orderCases()
{
    std::vector<OrderCase> cases;
    for (SearchOrder order : kSearchOrders)
        for (const std::string& text : testing::smallPuzzles())
            cases.push_back({order, text});
    for (std::string digits : testing::kPropagationPuzzles) {
        std::replace(digits.begin(), digits.end(), '.', '0');
        cases.push_back({SearchOrder::Propagate, testing::puzzleText(digits)});
    }
    return cases;
}

class OrderAgainstItsRule : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override
    {
        recorded = record(GetParam().order, GetParam().text);
        ASSERT_LT(recorded.states.size(), 2'000'000u) << "keep the recorded searches small";
        search = makeOrderedSearch(GetParam().order, recorded.loaded.values, recorded.loaded.list);
        ASSERT_EQ(search->order(), GetParam().order);
    }
    const std::vector<State>& states() const { return recorded.states; }
    long long lastStep() const { return static_cast<long long>(states().size()) - 1; }

    Recorded recorded;
    std::unique_ptr<OrderedSearch> search;
};

TEST_P(OrderAgainstItsRule, EveryStepAgrees)
{
    ASSERT_EQ(stateOf(*search), states()[0]);
    for (std::size_t k = 1; k < states().size(); ++k) {
        search->step();
        ASSERT_EQ(stateOf(*search), states()[k]) << "after step " << k;
    }
    search->step();
    EXPECT_EQ(stateOf(*search), recorded.restarted) << "an exhausted search starts again";
}

// A step names the one cell it changed, wherever the order took it; in
// prop, a step that goes on from a chosen cell also empties the forced
// cells after it.
TEST_P(OrderAgainstItsRule, AStepSaysWhatItChanged)
{
    const bool takesBack = GetParam().order == SearchOrder::Propagate;
    for (std::size_t k = 1; k < states().size(); ++k) {
        const StepChange change = search->stepShowingChange();
        ASSERT_GE(change.cell, 0);
        EXPECT_EQ(change.cell, states()[k - 1].current) << "step " << k;
        EXPECT_EQ(change.before, states()[k - 1].values[change.cell]) << "step " << k;
        EXPECT_EQ(change.after, states()[k].values[change.cell]) << "step " << k;
        for (int i = 0; i < kCells; ++i) {
            if (i != change.cell && !(takesBack && states()[k].values[i] == 0)) {
                ASSERT_EQ(states()[k].values[i], states()[k - 1].values[i]) << "step " << k << ", cell " << i;
            }
        }
    }
}

// Wherever the search has just reached an empty cell, the digits it says
// the order allows there are the ones its steps then place there, one after
// another, until the step that leaves it empty.
TEST_P(OrderAgainstItsRule, NextDigitsAreTheDigitsPlacedThere)
{
    const std::size_t looked = std::min<std::size_t>(states().size() - 1, 20'000);
    int asked = 0;
    for (std::size_t k = 0; k < looked; ++k, search->step()) {
        const int cell = states()[k].current;
        if (cell < 0 || states()[k].values[cell] != 0)
            continue;
        unsigned placed = 0;
        // The steps that work on the cell until it is empty again (in prop,
        // a forced digit is taken back at another cell).
        for (std::size_t j = k + 1; j < states().size(); ++j) {
            const int now = states()[j].values[cell];
            if (now == 0)
                break;
            if (states()[j - 1].current == cell)
                placed |= 1u << now;
        }
        ASSERT_EQ(search->nextDigits(), placed) << "at step " << k << ", cell " << cell;
        ++asked;
    }
    EXPECT_GT(asked, 0);
}

TEST_P(OrderAgainstItsRule, EveryStepBackUndoesItsStep)
{
    ASSERT_TRUE(search->toEnd());
    ASSERT_EQ(stateOf(*search), states().back());
    for (long long k = lastStep(); k > 0; --k) {
        ASSERT_TRUE(search->stepBack());
        ASSERT_EQ(stateOf(*search), states()[k - 1]) << "back to step " << k - 1;
    }
    EXPECT_FALSE(search->stepBack()) << "nothing before step 0";
    EXPECT_EQ(stateOf(*search), states()[0]);
}

// Steps back and forth in the middle of the search, as a user goes.
TEST_P(OrderAgainstItsRule, BackAndForthAnywhere)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coin(0, 2);
    long long k = 0;
    for (int i = 0; i < 4000 && k <= lastStep(); ++i) {
        if (coin(random) == 0 && k > 0) {
            ASSERT_TRUE(search->stepBack());
            --k;
        } else if (k < lastStep()) {
            search->step();
            ++k;
        }
        ASSERT_EQ(stateOf(*search), states()[k]) << "at step " << k;
    }
}

TEST_P(OrderAgainstItsRule, GoesToAnyStepForwardAndBack)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> any(0, lastStep());
    for (int i = 0; i < 200; ++i) {
        const long long k = any(random);
        ASSERT_TRUE(search->goToStep(k));
        ASSERT_EQ(stateOf(*search), states()[k]) << "step " << k;
    }
    ASSERT_TRUE(search->goToStep(lastStep() + 1000));
    EXPECT_EQ(stateOf(*search), states().back()) << "past the end: the end";
    ASSERT_TRUE(search->goToStep(0));
    EXPECT_EQ(stateOf(*search), states()[0]);
}

TEST_P(OrderAgainstItsRule, NextSolutionAndTheEndAgree)
{
    std::vector<State> solutions;
    for (std::size_t k = 1; k < states().size(); ++k)
        if (states()[k].solutions > states()[k - 1].solutions)
            solutions.push_back(states()[k]);
    for (const State& expected : solutions) {
        ASSERT_TRUE(search->nextSolution());
        ASSERT_EQ(stateOf(*search), expected);
    }
    ASSERT_TRUE(search->nextSolution());
    EXPECT_EQ(stateOf(*search), states().back()) << "after the last solution, the end";

    search->reset();
    ASSERT_TRUE(search->advance(lastStep() / 2));
    EXPECT_EQ(stateOf(*search), states()[lastStep() / 2]) << "a step limit";
    const auto copy = search->clone();
    ASSERT_TRUE(search->toEnd());
    EXPECT_EQ(stateOf(*search), states().back());
    EXPECT_EQ(stateOf(*copy), states()[lastStep() / 2]) << "a copy goes its own way";
}

TEST_P(OrderAgainstItsRule, ProgressGrowsToOne)
{
    double last = search->progress();
    EXPECT_EQ(last, 0.0);
    for (long long k = 1; k < lastStep(); ++k) {
        ASSERT_TRUE(search->goToStep(k));
        const double now = search->progress();
        EXPECT_GE(now, last - 1e-12) << "at step " << k; // sums of the same shares, added in another order
        EXPECT_LE(now, 1.0);
        last = now;
    }
    ASSERT_TRUE(search->toEnd());
    EXPECT_EQ(search->progress(), 1.0);
}

// The row order judges its progress as the engine does, and both count the
// digit a search has come back to as done: standing again at the first
// listed cell with digit d, the share is the options up to d over all.
TEST(RowOrderProgress, AgreesWithTheEngineAndCountsTheDigitComeBackToAsDone)
{
    std::vector<int> holes;
    for (int i = 0; i < kCells; ++i)
        if (i / kSize == 0 || i % kSize == 0 || (i / kSize < 3 && i % kSize < 3))
            holes.push_back(i); // the first row, the first column and the first box
    std::string digits = testing::kCompleteGrid;
    for (int i : holes)
        digits[i] = '0';
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = digits[i] - '0';
    EmptyList list;
    list.rebuild(values);
    ASSERT_EQ(list.entries[0], 0);

    SearchEngine engine(values, list);
    RowOrderSearch row(values, list);
    int backAtTheFirstCell = 0;
    while (!engine.exhausted()) {
        engine.step();
        row.step();
        ASSERT_EQ(row.progress(), engine.progress()) << "at step " << engine.stepCount();
        const int digit = engine.values()[0];
        if (engine.position() == 0 && digit != 0 && !engine.exhausted()) {
            // Cell 0 sees no given: every digit is an option.
            EXPECT_DOUBLE_EQ(engine.progress(), digit / 9.0) << "at step " << engine.stepCount();
            ++backAtTheFirstCell;
        }
    }
    EXPECT_GT(backAtTheFirstCell, 0);
    EXPECT_EQ(engine.progress(), 1.0);
}

// What the terminal program's recursion shows at each call.
class CallRecorder : public EnumerationVisitor {
public:
    struct Call {
        CellValues values{};
        int solution = 0;
        std::vector<int> highlighted; // the cells the terminal's board walk would highlight
    };
    std::vector<Call> calls;

    bool visit(int, const ValueBoard& board, int count, const int* list, int solution) override
    {
        Call call;
        int i = 0;
        for (int index = 0; index < kCells; ++index) {
            const int v = board[index / kSize][index % kSize];
            call.values[index] = v;
            if (v > 0 && i < count && index == list[i]) {
                ++i;
                call.highlighted.push_back(index);
            }
        }
        call.solution = solution;
        calls.push_back(call);
        return true;
    }
};

// The recursion in the same order: a call for every placement the order's
// search makes, on the board that placement left, the solutions numbered as
// they come, and the digits it placed the ones highlighted.
TEST_P(OrderAgainstItsRule, TheRecursionMakesTheSamePlacements)
{
    ValueBoard board{};
    EmptyList list;
    if (!readConsolePuzzle(GetParam().text, board, list))
        GTEST_SKIP() << "the terminal program refuses these givens";
    CallRecorder recorder;
    Enumeration enumeration(recorder, GetParam().order);
    ASSERT_TRUE(enumeration.countUp(list.count, list.entries.data(), board, 0));

    std::vector<const State*> placements{&states()[0]};
    for (std::size_t k = 1; k < states().size(); ++k)
        for (int i = 0; i < kCells; ++i)
            if (states()[k].values[i] > states()[k - 1].values[i])
                placements.push_back(&states()[k]);
    ASSERT_EQ(recorder.calls.size(), placements.size());
    for (std::size_t k = 0; k < placements.size(); ++k) {
        const auto& call = recorder.calls[k];
        ASSERT_EQ(call.values, placements[k]->values) << "call " << k;
        const bool completed = k > 0 && placements[k]->solutions > placements[k - 1]->solutions;
        EXPECT_EQ(call.solution, completed ? placements[k]->solutions : 0) << "call " << k;
        std::vector<int> placed;
        for (int p = 0; p < list.count; ++p)
            if (call.values[list.entries[p]] != 0)
                placed.push_back(list.entries[p]);
        ASSERT_EQ(call.highlighted, placed) << "call " << k;
    }
    EXPECT_EQ(enumeration.solCount, states().back().solutions);
    if (GetParam().order != SearchOrder::Propagate) { // prop goes on from a cell without a back
        EXPECT_EQ(states().back().steps, 2LL * enumeration.nCalls - 1 - enumeration.solCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, OrderAgainstItsRule, ::testing::ValuesIn(orderCases()), [](const auto& info) {
    // Thirteen small puzzles in each order, then those for prop alone.
    const std::size_t shared = kSearchOrders.size() * 13;
    return std::string(orderName(info.param.order)) + "_puzzle_" +
           std::to_string(info.index < shared ? info.index % 13 : 13 + info.index - shared);
});

TEST(SearchOrder, NamesRoundTrip)
{
    for (SearchOrder order : kSearchOrders)
        EXPECT_EQ(orderNamed(orderName(order)), order);
    EXPECT_EQ(orderName(SearchOrder::Row), "row");
    EXPECT_EQ(orderName(SearchOrder::ForwardCheck), "fc");
    EXPECT_EQ(orderName(SearchOrder::FewestCandidates), "mrv");
    for (const char* bad : {"", "ROW", "mrv ", "dlx"})
        EXPECT_FALSE(orderNamed(bad)) << bad;
}

class EveryOrder : public ::testing::TestWithParam<SearchOrder> {};

TEST_P(EveryOrder, NothingToFill)
{
    const ValueBoard board = testing::valueBoardFrom(testing::kCompleteGrid);
    EmptyList list;
    list.rebuild(board);
    const auto search = makeOrderedSearch(GetParam(), board, list);
    EXPECT_EQ(search->currentCell(), -1);
    search->step();
    EXPECT_TRUE(search->exhausted());
    EXPECT_EQ(search->stepCount(), 0);
    EXPECT_FALSE(search->stepBack());
    EXPECT_TRUE(search->toEnd());
    EXPECT_TRUE(search->nextSolution());
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(search->value(i), testing::kCompleteGrid[i] - '0');
}

// An empty board: far too long a search to finish, yet a set flag stops
// it, and it stays where it is after a step back and forth.
TEST_P(EveryOrder, AnEmptyBoardIsCancelled)
{
    const ValueBoard board{};
    EmptyList list;
    list.rebuild(board);
    const auto search = makeOrderedSearch(GetParam(), board, list);
    ASSERT_TRUE(search->goToStep(5'000'000));
    EXPECT_EQ(search->stepCount(), 5'000'000);
    EXPECT_LT(search->progress(), 1.0);
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(search->toEnd(&cancel));
    EXPECT_FALSE(search->exhausted());
    EXPECT_FALSE(search->nextSolution(&cancel) && search->solutionCount() == 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, EveryOrder, ::testing::ValuesIn(kSearchOrders),
                         [](const auto& info) { return std::string(orderName(info.param)); });

// The worst case of the row order: each order's figures.
struct WorstCase {
    SearchOrder order;
    long long firstSolution;
    long long end;
};

void PrintTo(const WorstCase& c, std::ostream* os) { *os << orderName(c.order); }

class WorstCaseFigures : public ::testing::TestWithParam<WorstCase> {};

TEST_P(WorstCaseFigures, AsPublished)
{
    const ValueBoard board = testing::valueBoardFrom(
        "000000000000003085001020000000507000004000100090000000500000073002010000000040009");
    EmptyList list;
    list.rebuild(board);
    const auto search = makeOrderedSearch(GetParam().order, board, list);
    ASSERT_TRUE(search->nextSolution());
    EXPECT_EQ(search->solutionCount(), 1);
    EXPECT_EQ(search->stepCount(), GetParam().firstSolution);
    ASSERT_TRUE(search->toEnd());
    EXPECT_TRUE(search->exhausted());
    EXPECT_EQ(search->solutionCount(), 1);
    EXPECT_EQ(search->stepCount(), GetParam().end);
}

// The terminal program's recursion by the fewest candidates over the same
// puzzle: one call for each placement and the first, so its totals give the
// same steps.
TEST(RecursionByOrder, FewestCandidatesOverTheWorstCase)
{
    ValueBoard board = testing::valueBoardFrom(
        "000000000000003085001020000000507000004000100090000000500000073002010000000040009");
    EmptyList list;
    list.rebuild(board);
    SolutionCollector collector;
    Enumeration enumeration(collector, SearchOrder::FewestCandidates);
    ASSERT_TRUE(enumeration.countUp(list.count, list.entries.data(), board, 0));
    EXPECT_EQ(enumeration.solCount, 1);
    EXPECT_EQ(2LL * enumeration.nCalls - 1 - enumeration.solCount, 146'964);
    ASSERT_EQ(collector.solutions.size(), 1u);
    const auto search = makeOrderedSearch(SearchOrder::FewestCandidates, board, list);
    ASSERT_TRUE(search->nextSolution());
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(search->value(i), collector.solutions[0][i / kSize][i % kSize]) << "the one solution";
}

INSTANTIATE_TEST_SUITE_P(Orders, WorstCaseFigures,
                         ::testing::Values(WorstCase{SearchOrder::ForwardCheck, 26'828'980, 26'847'880},
                                           WorstCase{SearchOrder::FewestCandidates, 90'470, 146'964},
                                           WorstCase{SearchOrder::Propagate, 64, 65}),
                         [](const auto& info) { return std::string(orderName(info.param.order)); });

} // namespace
} // namespace nonagrid
