/*
 * Holds SearchEngine to two other searches: the SearchStepper, state by state, and the recursion
 * of Enumeration, solution by solution. For each small puzzle a whole stepper run is recorded
 * first; the engine then steps, goes back, jumps and looks for solutions, and after each move its
 * State must equal the recorded one with the same step number. Separate tests cover a puzzle too
 * long to record, boards with nothing to fill, and the progress figure.
 */
#include "search_engine.h"

#include "enumeration.h"
#include "grids.h"
#include "puzzle_file.h"
#include "searches.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace nonagrid {
namespace {

using testing::QuietHost;

// What both searches are after a number of steps.
struct State {
    std::array<int, kCells> values{};
    int position = 0;
    long long steps = 0;
    long long solutions = 0;
    bool operator==(const State&) const = default;
};

// gtest finds this by argument lookup and uses it in failure messages, where the cells appear as
// 81 digits in a row.
void PrintTo(const State& s, std::ostream* os)
{
    *os << "position " << s.position << ", steps " << s.steps << ", solutions " << s.solutions << ", cells ";
    for (int v : s.values)
        *os << v;
}

State stateOf(const SearchEngine& engine)
{
    return State{engine.values(), engine.position(), engine.stepCount(), engine.solutionCount()};
}

// A whole search as the stepper makes it, every state from step 0 to the
// end, then the first step of the search begun again.
struct Recorded {
    Board board;
    EmptyList list;
    std::vector<State> states; // states[k]: after k steps; the last is exhausted
    State restarted;
};

Recorded recordStepper(const std::string& text)
{
    Recorded r;
    std::ostringstream diagnostics;
    EXPECT_TRUE(applyPuzzleText(text, r.board, r.list, diagnostics));
    QuietHost host;
    SearchStepper stepper(r.board, r.list, host);
    // Reads the cells from r.board, which the stepper changes as it goes, so a snapshot is valid
    // for the moment it is taken.
    auto snapshot = [&] {
        State s;
        for (int i = 0; i < kCells; ++i)
            s.values[i] = r.board[i].getValue();
        s.position = stepper.position;
        s.steps = stepper.stepCount;
        s.solutions = stepper.solutionCount;
        return s;
    };
    r.states.push_back(snapshot());
    // A negative position marks the end of the search. The test on list.count stops after a single
    // step when there is nothing to fill.
    do {
        stepper.step();
        r.states.push_back(snapshot());
    } while (stepper.position >= 0 && r.list.count > 0);
    // One step past the end begins the search anew. Its state is kept apart, so that states ends
    // with the exhausted one.
    stepper.step();
    r.restarted = snapshot();
    return r;
}

using testing::smallPuzzles;

class EngineAgainstStepper : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        recorded = recordStepper(GetParam());
        // With 4-byte ints a State takes 344 bytes, so 2'000'000 of them would need about 688 MB.
        // A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_LT(recorded.states.size(), 2'000'000u) << "keep the recorded searches small";
        // The recording has taken this board through the whole search and a step beyond, so the
        // loop below checks that the engine still starts from the loaded cells.
        engine = SearchEngine(recorded.board, recorded.list);
        // The board as the load left it: the recorded search has ended.
        for (int i = 0; i < kCells; ++i)
            ASSERT_EQ(engine.value(i), recorded.states.front().values[i]);
    }
    const std::vector<State>& states() const { return recorded.states; }
    // States are numbered from step 0: five states mean that the last step is 4.
    long long lastStep() const { return static_cast<long long>(states().size()) - 1; }

    Recorded recorded;
    SearchEngine engine;
};

TEST_P(EngineAgainstStepper, EveryStepAgrees)
{
    ASSERT_EQ(stateOf(engine), states()[0]);
    // Stops at the first difference, since later states build on it and would say nothing more.
    for (std::size_t k = 1; k < states().size(); ++k) {
        engine.step();
        ASSERT_EQ(stateOf(engine), states()[k]) << "after step " << k;
    }
    EXPECT_TRUE(engine.exhausted());
    engine.step();
    EXPECT_EQ(stateOf(engine), recorded.restarted) << "an exhausted search starts again";
}

TEST_P(EngineAgainstStepper, EveryStepBackUndoesItsStep)
{
    ASSERT_TRUE(engine.goToStep(lastStep()));
    ASSERT_EQ(stateOf(engine), states().back());
    for (long long k = lastStep(); k > 0; --k) {
        ASSERT_TRUE(engine.stepBack());
        ASSERT_EQ(stateOf(engine), states()[k - 1]) << "back to step " << k - 1;
    }
    EXPECT_FALSE(engine.stepBack()) << "nothing before step 0";
    EXPECT_EQ(stateOf(engine), states()[0]);
}

TEST_P(EngineAgainstStepper, GoesToAnyStepForwardAndBack)
{
    // The fixed seed repeats the same jumps on each run with a given standard library. The
    // distribution includes both bounds, so step 0 and the exhausted state can come up too.
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> any(0, lastStep());
    for (int i = 0; i < 200; ++i) {
        const long long k = any(random);
        ASSERT_TRUE(engine.goToStep(k));
        ASSERT_EQ(stateOf(engine), states()[k]) << "step " << k;
    }
    ASSERT_TRUE(engine.goToStep(lastStep() + 1000));
    EXPECT_EQ(stateOf(engine), states().back()) << "past the end: the end";
    ASSERT_TRUE(engine.goToStep(0));
    EXPECT_EQ(stateOf(engine), states()[0]);
}

// Each solution as the stepper shows it: the board and the counters at the
// step that completed it; then the end.
TEST_P(EngineAgainstStepper, NextSolutionAndTheEndAgree)
{
    // A solution is complete at the step where the counter rises above that of the state before,
    // hence the start at k = 1.
    std::vector<State> solutions;
    for (std::size_t k = 1; k < states().size(); ++k)
        if (states()[k].solutions > states()[k - 1].solutions)
            solutions.push_back(states()[k]);
    for (const State& expected : solutions) {
        ASSERT_TRUE(engine.nextSolution());
        ASSERT_EQ(stateOf(engine), expected);
    }
    // True although no solution was found: the return value alone does not tell a solution from
    // the end. exhausted() or the solution count does.
    ASSERT_TRUE(engine.nextSolution());
    EXPECT_EQ(stateOf(engine), states().back()) << "after the last solution, the end";

    // Without going back to the start, toEnd() would begin at the end and test nothing.
    engine.reset();
    ASSERT_TRUE(engine.toEnd());
    EXPECT_EQ(stateOf(engine), states().back());
}

// The same solutions in the same order as the terminal program's recursion.
TEST_P(EngineAgainstStepper, FindsTheRecursionsSolutions)
{
    ValueBoard board{};
    EmptyList list;
    if (!readConsolePuzzle(GetParam(), board, list))
        GTEST_SKIP() << "the terminal program refuses these givens";
    SolutionCollector collector;
    Enumeration enumeration(collector);
    ASSERT_TRUE(enumeration.countUp(list.count, list.entries.data(), board, 0));
    for (const ValueBoard& solution : collector.solutions) {
        ASSERT_TRUE(engine.nextSolution());
        for (int i = 0; i < kCells; ++i)
            ASSERT_EQ(engine.value(i), solution[i / kSize][i % kSize]);
    }
    ASSERT_TRUE(engine.nextSolution());
    EXPECT_TRUE(engine.exhausted());
    EXPECT_EQ(engine.solutionCount(), enumeration.solCount);
    // Read it as placements plus backs: nCalls - 1 placements, one for each call but the first,
    // and nCalls - solCount backs, one for each call that is not a solution. With 3 calls and 1
    // solution that is 2 + 2 = 2 * 3 - 1 - 1 = 4 steps.
    EXPECT_EQ(engine.stepCount(), 2LL * enumeration.nCalls - 1 - enumeration.solCount);
}

// Tests are named by index because a puzzle's text has characters that gtest does not allow in a
// name.
INSTANTIATE_TEST_SUITE_P(Puzzles, EngineAgainstStepper, ::testing::ValuesIn(smallPuzzles()),
                         [](const auto& info) { return "puzzle_" + std::to_string(info.index); });

// K steps forward and K back give the start again, from anywhere in a
// search far too large to record.
TEST(Engine, ForwardThenBackIsTheIdentity)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
    ASSERT_TRUE(text);
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    ASSERT_TRUE(applyPuzzleText(*text, board, list, diagnostics));
    SearchEngine engine(board, list);
    std::mt19937 random(3);
    // One engine serves all four starts, each reached from the one before. The search has to be
    // longer than 2'050'000 steps, the furthest this goes, since a step taken after the end would
    // begin it again.
    for (long long start : {0LL, 1LL, 12'345LL, 2'000'000LL}) {
        ASSERT_TRUE(engine.goToStep(start));
        const State before = stateOf(engine);
        const long long k = std::uniform_int_distribution<long long>(1, 50'000)(random);
        for (long long i = 0; i < k; ++i)
            engine.step();
        for (long long i = 0; i < k; ++i)
            ASSERT_TRUE(engine.stepBack());
        ASSERT_EQ(stateOf(engine), before) << "from step " << start << ", " << k << " steps";
    }
}

TEST(Engine, NothingToFill)
{
    // Both strings are full grids, so rebuild() lists no cell. A step then exhausts the search
    // without being counted, which leaves nothing for stepBack() to undo.
    for (const std::string& digits : {std::string(testing::kCompleteGrid), testing::withHoles({})}) {
        const ValueBoard board = testing::valueBoardFrom(digits);
        EmptyList list;
        list.rebuild(board);
        SearchEngine engine(board, list);
        EXPECT_EQ(engine.currentCell(), -1);
        engine.step();
        EXPECT_TRUE(engine.exhausted());
        EXPECT_EQ(engine.stepCount(), 0);
        EXPECT_FALSE(engine.stepBack());
        EXPECT_TRUE(engine.toEnd());
        EXPECT_TRUE(engine.nextSolution());
        for (int i = 0; i < kCells; ++i)
            EXPECT_EQ(engine.value(i), digits[i] - '0');
    }
}

// The share of the search left behind grows as the search goes on and is
// 1 at the end.
TEST(Engine, ProgressGrowsToOne)
{
    const auto text = readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/hard-one-solution.txt");
    ASSERT_TRUE(text);
    ValueBoard board{};
    EmptyList list;
    ASSERT_TRUE(readConsolePuzzle(*text, board, list));
    SearchEngine engine(board, list);
    double last = engine.progress();
    EXPECT_EQ(last, 0.0);
    // Looks at steps 1, 4, 16 and 64 million. Progress may stand still between two of them, but
    // must be above 0 by the last and below 1 while the search is unfinished.
    for (long long k = 1'000'000; k <= 64'000'000; k *= 4) {
        ASSERT_TRUE(engine.goToStep(k));
        const double now = engine.progress();
        EXPECT_GE(now, last) << "at step " << k;
        EXPECT_LT(now, 1.0);
        last = now;
    }
    EXPECT_GT(last, 0.0);
    // The flag is set before the call, so toEnd() gives up and returns false. Once it is cleared,
    // the same engine can go on to the end.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(engine.toEnd(&cancel)) << "a set flag stops it";
    cancel = false;
    ASSERT_TRUE(engine.toEnd(&cancel));
    EXPECT_EQ(engine.progress(), 1.0);
}

} // namespace
} // namespace nonagrid
