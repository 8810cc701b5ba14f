#include "search_tree.h"

#include "grids.h"
#include "literal_propagation.h"
#include "propagate_search.h"
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace nonagrid {
namespace {

struct Puzzle {
    CellValues givens{};
    EmptyList list;
};

Puzzle puzzleFrom(const std::string& text)
{
    ValueBoard board{};
    Puzzle puzzle;
    EXPECT_TRUE(readConsolePuzzle(text, board, puzzle.list));
    puzzle.givens = valuesOf(board);
    return puzzle;
}

Puzzle sample(const std::string& name)
{
    return puzzleFrom(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name));
}

Puzzle holes(std::initializer_list<int> cells) { return puzzleFrom(testing::puzzleText(testing::withHoles(cells))); }

// One thread: the tests' subtrees are small, and there are many.
SearchCount countOnOneThread(const SearchEngine& below, const std::atomic<bool>* cancel)
{
    return countSearch(below, 1, nullptr, cancel);
}

// The tree of puzzle's search in order, measured and expanded wherever it
// can be, depth by depth, down to maxDepth.
SearchTree expandedTree(const Puzzle& puzzle, int maxDepth, long long exactLimit = kExactStepLimit,
                        SearchOrder order = SearchOrder::Row)
{
    SearchTree tree(puzzle.givens, puzzle.list,
                    measureSubtree(order, puzzle.givens, puzzle.list, countOnOneThread, nullptr, exactLimit), order);
    for (int i = 0; i < tree.size(); ++i)
        if (tree.canExpand(i) && tree.node(i).depth < maxDepth)
            tree.adopt(i, countChildren(tree.childQuery(i), countOnOneThread, nullptr, {}));
    return tree;
}

struct TreeCase {
    const char* name;
    Puzzle puzzle;
};

class SearchTreeAgainstEngine : public ::testing::TestWithParam<TreeCase> {};

// At every step of the whole search, the nodes holding the step are the
// digits the engine's board holds, position by position, and the position
// after them is empty: the widths and starts are the engine's own steps.
TEST_P(SearchTreeAgainstEngine, EveryStepStandsInItsPath)
{
    const Puzzle& puzzle = GetParam().puzzle;
    const SearchTree tree = expandedTree(puzzle, kCells);
    SearchEngine engine(puzzle.givens, puzzle.list);
    ASSERT_TRUE(engine.toEnd());
    EXPECT_EQ(tree.total(), engine.stepCount());
    EXPECT_EQ(tree.node(0).solutions, engine.solutionCount());
    EXPECT_FALSE(tree.node(0).estimated);
    engine.reset();
    long long solutionsSeen = 0;
    for (long long step = 0; step <= tree.total(); ++step) {
        ASSERT_EQ(engine.stepCount(), step);
        const std::vector<int> path = tree.pathAt(step);
        for (std::size_t k = 0; k < path.size(); ++k) {
            const TreeNode& n = tree.node(path[k]);
            ASSERT_EQ(n.depth, static_cast<int>(k));
            ASSERT_EQ(engine.value(puzzle.list.entries[k]), n.digit) << "step " << step << " depth " << k;
            ASSERT_FALSE(n.estimated);
        }
        if (path.size() < static_cast<std::size_t>(puzzle.list.count)) {
            ASSERT_EQ(engine.value(puzzle.list.entries[path.size()]), 0) << "step " << step;
        }
        if (engine.solutionCount() > solutionsSeen) {
            // A solution: the path reaches the last cell, and the node there
            // is its own first solution.
            ASSERT_EQ(path.size(), static_cast<std::size_t>(puzzle.list.count));
            EXPECT_EQ(tree.node(path.back()).firstSolution, step);
            solutionsSeen = engine.solutionCount();
        }
        EXPECT_TRUE(tree.exactAt(step));
        engine.step();
    }
}

// A node's start is the first step of its subtree: the step before it does
// not yet hold the digit.
TEST_P(SearchTreeAgainstEngine, EachNodeStartsWhereItsDigitIsPlaced)
{
    const Puzzle& puzzle = GetParam().puzzle;
    const SearchTree tree = expandedTree(puzzle, 3);
    for (int i = 1; i < tree.size(); ++i) {
        const TreeNode& n = tree.node(i);
        const int cell = puzzle.list.entries[n.depth];
        SearchEngine engine(puzzle.givens, puzzle.list);
        ASSERT_TRUE(engine.goToStep(n.start));
        EXPECT_EQ(engine.value(cell), n.digit) << "node " << i;
        EXPECT_EQ(engine.position(), std::min(n.depth + 1, puzzle.list.count - 1));
        ASSERT_TRUE(engine.goToStep(n.start - 1));
        EXPECT_NE(engine.value(cell), n.digit) << "node " << i;
        // The subtree's children fill its width: its own step, theirs, and
        // the withdrawal of the position below.
        if (n.expanded() && n.childCount > 0) {
            long long sum = 0;
            for (int c = n.firstChild; c < n.firstChild + n.childCount; ++c)
                sum += tree.node(c).width;
            EXPECT_EQ(sum + 2, n.width) << "node " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, SearchTreeAgainstEngine,
                         ::testing::Values(TreeCase{"data4_6", sample("data4_6.txt")},
                                           TreeCase{"four_solutions", sample("four-solutions.txt")},
                                           TreeCase{"no_solution", sample("no-solution.txt")},
                                           TreeCase{"easy", sample("easy-one-solution.txt")},
                                           TreeCase{"first_row_open", holes({0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 40})},
                                           TreeCase{"one_hole", holes({40})}),
                         [](const auto& info) { return std::string(info.param.name); });

// Above the limit a subtree is estimated, marked so, and its children share
// its width out among them.
TEST(SearchTreeEstimate, EstimatedSubtreesAreMarkedAndFitTheirParent)
{
    const Puzzle puzzle = sample("easy-one-solution.txt");
    SearchEngine engine(puzzle.givens, puzzle.list);
    ASSERT_TRUE(engine.toEnd());
    const double estimate = estimateSteps(puzzle.givens, puzzle.list);
    EXPECT_GT(estimate, engine.stepCount() / 3.0);
    EXPECT_LT(estimate, engine.stepCount() * 3.0);
    EXPECT_EQ(estimate, estimateSteps(puzzle.givens, puzzle.list)); // fixed by the board

    const SearchTree tree = expandedTree(puzzle, 1, 0);
    EXPECT_TRUE(tree.node(0).estimated);
    const TreeNode& root = tree.node(0);
    ASSERT_TRUE(root.expanded());
    for (int c = root.firstChild; c < root.firstChild + root.childCount; ++c) {
        const TreeNode& child = tree.node(c);
        EXPECT_TRUE(child.estimated);
        EXPECT_GE(child.start, root.start);
        EXPECT_LE(child.start + child.width, root.start + root.width + 1);
        EXPECT_FALSE(tree.exactAt(child.start));
    }
}

// A board with no givens is never counted: its width comes at once, as an
// estimate, and so do its first choices'.
TEST(SearchTreeEstimate, AnEmptyBoardIsEstimatedAtOnce)
{
    Puzzle empty;
    empty.list.rebuild(empty.givens);
    const SubtreeFigures whole = measureSubtree(empty.givens, empty.list, countOnAllCores, nullptr);
    EXPECT_TRUE(whole.estimated);
    EXPECT_GT(whole.steps, 1'000'000'000'000LL);
    SearchTree tree(empty.givens, empty.list, whole);
    tree.adopt(0, countChildren(tree.childQuery(0), countOnAllCores, nullptr, {}));
    EXPECT_EQ(tree.node(0).childCount, 9);
    // Nine estimates near the range of the counters still share the root's
    // width out: in order, each a ninth or so, none outside it.
    long long end = 1;
    for (int c = 1; c <= 9; ++c) {
        const TreeNode& child = tree.node(c);
        EXPECT_TRUE(child.estimated);
        EXPECT_GE(child.start, end - 1) << c;
        EXPECT_GT(child.width, whole.steps / 30) << c;
        EXPECT_LE(child.start + child.width, whole.steps + 1) << c;
        end = child.start + child.width;
    }
}

TEST(SearchTreeCount, ACancelledCountGivesNoChildren)
{
    const Puzzle puzzle = sample("easy-one-solution.txt");
    SearchTree tree(puzzle.givens, puzzle.list, measureSubtree(puzzle.givens, puzzle.list, countOnAllCores, nullptr));
    std::atomic<bool> cancel{true};
    bool cancelled = false;
    EXPECT_TRUE(countChildren(tree.childQuery(0), countOnAllCores, &cancel, {}, &cancelled).empty());
    EXPECT_TRUE(cancelled);
}

// A complete board has nothing to search: no steps, its own solution.
TEST(SearchTreeCount, ACompleteBoardHasNoChoices)
{
    const Puzzle puzzle = puzzleFrom(testing::puzzleText(testing::kCompleteGrid));
    const SearchTree tree(puzzle.givens, puzzle.list,
                          measureSubtree(puzzle.givens, puzzle.list, countOnAllCores, nullptr));
    EXPECT_EQ(tree.total(), 0);
    EXPECT_FALSE(tree.canExpand(0));
    EXPECT_TRUE(tree.pathAt(0).empty());
}

} // namespace
} // namespace nonagrid

namespace nonagrid {
namespace {

struct SteppedCase {
    const char* name;
    SearchOrder order;
    const char* file;
};

// Each order over the samples; "band" is the complete grid with its first
// three rows open, 192 solutions.
const SteppedCase kOrderCases[] = {
    {"row_data4_6", SearchOrder::Row, "data4_6.txt"},
    {"row_four_solutions", SearchOrder::Row, "four-solutions.txt"},
    {"row_no_solution", SearchOrder::Row, "no-solution.txt"},
    {"row_band", SearchOrder::Row, "band"},
    {"fc_data4_6", SearchOrder::ForwardCheck, "data4_6.txt"},
    {"fc_four_solutions", SearchOrder::ForwardCheck, "four-solutions.txt"},
    {"fc_no_solution", SearchOrder::ForwardCheck, "no-solution.txt"},
    {"fc_band", SearchOrder::ForwardCheck, "band"},
    {"mrv_data4_6", SearchOrder::FewestCandidates, "data4_6.txt"},
    {"mrv_four_solutions", SearchOrder::FewestCandidates, "four-solutions.txt"},
    {"mrv_easy", SearchOrder::FewestCandidates, "easy-one-solution.txt"},
    {"mrv_band", SearchOrder::FewestCandidates, "band"},
    {"prop_data4_6", SearchOrder::Propagate, "data4_6.txt"},
    {"prop_four_solutions", SearchOrder::Propagate, "four-solutions.txt"},
    {"prop_no_solution", SearchOrder::Propagate, "no-solution.txt"},
    {"prop_band", SearchOrder::Propagate, "band"},
};

Puzzle casePuzzle(const SteppedCase& c)
{
    return std::string(c.file) == "band" ? holes({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                  14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})
                                         : sample(c.file);
}

class SteppedTree : public ::testing::TestWithParam<SteppedCase> {};
class EveryOrderEstimate : public ::testing::TestWithParam<SearchOrder> {};

// The tree taken by stepping any order's search: at every step the path's
// choices are the digits its cells hold, and each choice's start is the
// step that placed its digit.
TEST_P(SteppedTree, EveryStepStandsInItsPath)
{
    const Puzzle puzzle = casePuzzle(GetParam());
    const auto search = makeOrderedSearch(GetParam().order, puzzle.givens, puzzle.list);
    const std::optional<SearchTree> tree = SearchTree::byStepping(*search, kCells, 1'000'000'000);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(search->toEnd());
    EXPECT_EQ(tree->total(), search->stepCount());
    EXPECT_EQ(tree->node(0).solutions, search->solutionCount());
    search->reset();
    for (long long step = 0; step <= tree->total(); ++step) {
        ASSERT_EQ(search->stepCount(), step);
        const std::vector<int> path = tree->pathAt(step);
        // Every digit standing is a node on the path but the forced ones.
        int chosen = 0;
        for (int p = 0; p < puzzle.list.count; ++p) {
            const int cell = puzzle.list.entries[p];
            chosen += search->value(cell) != 0 && !search->forcedAt(cell);
        }
        ASSERT_EQ(static_cast<int>(path.size()), chosen) << "step " << step;
        for (int n : path) {
            ASSERT_EQ(search->value(tree->node(n).cell), tree->node(n).digit) << "step " << step;
            ASSERT_LE(tree->node(n).start, step);
        }
        if (!path.empty() && tree->node(path.back()).start == step && step > 0) {
            const std::unique_ptr<OrderedSearch> before = search->clone();
            ASSERT_TRUE(before->goToStep(step - 1));
            EXPECT_NE(before->value(tree->node(path.back()).cell), tree->node(path.back()).digit);
        }
        search->step();
    }
}

// For the row order it is the counted tree, node for node.
TEST(SteppedTreeRow, IsTheCountedTree)
{
    const Puzzle puzzle = sample("four-solutions.txt");
    const SearchTree counted = expandedTree(puzzle, kCells);
    const auto search = makeOrderedSearch(SearchOrder::Row, puzzle.givens, puzzle.list);
    const std::optional<SearchTree> stepped = SearchTree::byStepping(*search, kCells, 1'000'000'000);
    ASSERT_TRUE(stepped);
    ASSERT_EQ(stepped->total(), counted.total());
    for (long long step = 0; step <= counted.total(); ++step) {
        const std::vector<int> a = counted.pathAt(step);
        const std::vector<int> b = stepped->pathAt(step);
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(counted.node(a[k]).start, stepped->node(b[k]).start);
            EXPECT_EQ(counted.node(a[k]).width, stepped->node(b[k]).width);
            EXPECT_EQ(counted.node(a[k]).firstSolution, stepped->node(b[k]).firstSolution);
        }
    }
}

// In every order the tree counted child by child, each subtree as the search
// of its board, is the tree the whole search steps through, node for node.
TEST_P(SteppedTree, IsTheCountedTree)
{
    const Puzzle puzzle = casePuzzle(GetParam());
    const SearchTree counted = expandedTree(puzzle, kCells, kExactStepLimit, GetParam().order);
    const auto search = makeOrderedSearch(GetParam().order, puzzle.givens, puzzle.list);
    const std::optional<SearchTree> stepped = SearchTree::byStepping(*search, kCells, 1'000'000'000);
    ASSERT_TRUE(stepped);
    ASSERT_EQ(counted.size(), stepped->size());
    for (int i = 0; i < counted.size(); ++i) {
        const TreeNode& a = counted.node(i);
        const TreeNode& b = stepped->node(i);
        EXPECT_EQ(a.parent, b.parent) << "node " << i;
        EXPECT_EQ(a.cell, b.cell) << "node " << i;
        EXPECT_EQ(a.digit, b.digit) << "node " << i;
        EXPECT_EQ(a.start, b.start) << "node " << i;
        EXPECT_EQ(a.width, b.width) << "node " << i;
        EXPECT_EQ(a.solutions, b.solutions) << "node " << i;
        EXPECT_EQ(a.firstSolution, b.firstSolution) << "node " << i;
        EXPECT_EQ(a.forced, b.forced) << "node " << i;
        EXPECT_FALSE(a.estimated) << "node " << i;
    }
}

// An empty board in any order: estimated at once, and its estimated
// children share out their parent's width, each where the order chooses.
TEST_P(EveryOrderEstimate, AnEmptyBoardIsEstimatedAtOnce)
{
    Puzzle empty;
    empty.list.rebuild(empty.givens);
    const SearchOrder order = GetParam();
    const SubtreeFigures whole = measureSubtree(order, empty.givens, empty.list, countOnAllCores, nullptr);
    EXPECT_TRUE(whole.estimated);
    EXPECT_GT(whole.steps, 1'000'000'000'000LL);
    SearchTree tree(empty.givens, empty.list, whole, order);
    tree.adopt(0, countChildren(tree.childQuery(0), countOnAllCores, nullptr, {}));
    ASSERT_EQ(tree.node(0).childCount, 9);
    long long covered = 1;
    for (int c = tree.node(0).firstChild; c < tree.node(0).firstChild + 9; ++c) {
        EXPECT_TRUE(tree.node(c).estimated);
        EXPECT_EQ(tree.node(c).cell, 0) << "every order begins at the first cell of an empty board";
        EXPECT_EQ(tree.node(c).start, covered);
        covered += tree.node(c).width;
    }
    // Shared out in double near the counters' range: whole up to rounding.
    EXPECT_NEAR(static_cast<double>(covered), static_cast<double>(tree.total()), 1e-9 * tree.total());
    // One level down the orders part: mrv takes a cell of fewest digits
    // (one in the first cell's units), fc and row the next listed cell.
    const int first = tree.node(0).firstChild;
    ASSERT_TRUE(tree.canExpand(first));
    tree.adopt(first, countChildren(tree.childQuery(first), countOnAllCores, nullptr, {}));
    ASSERT_EQ(tree.node(first).childCount, 8);
    EXPECT_EQ(tree.node(tree.node(first).firstChild).cell, 1);
    EXPECT_EQ(tree.node(tree.node(first).firstChild).digit, 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, EveryOrderEstimate, ::testing::ValuesIn(kSearchOrders),
                         [](const auto& info) { return std::string(orderName(info.param)); });

// An estimated parent's children are counted exactly within the order's
// limit, or within a smaller one a caller gives (the web edition counts on
// one thread); past that limit they are estimates.
TEST(ChildCounts, AnEstimatedParentsChildrenAreExactWithinTheLimitGiven)
{
    const Puzzle puzzle = sample("four-solutions.txt");
    const SubtreeFigures exact = measureSubtree(puzzle.givens, puzzle.list, countOnOneThread, nullptr);
    ASSERT_FALSE(exact.estimated);
    const SearchTree tree(puzzle.givens, puzzle.list,
                          measureSubtree(puzzle.givens, puzzle.list, countOnOneThread, nullptr, 1));
    ASSERT_TRUE(tree.node(0).estimated);
    const ChildQuery query = tree.childQuery(0);
    ASSERT_FALSE(query.exactParent);

    const std::vector<ChildFigures> own = countChildren(query, countOnOneThread, nullptr, {});
    ASSERT_FALSE(own.empty());
    long long covered = 0;
    for (const ChildFigures& child : own) {
        EXPECT_FALSE(child.below.estimated) << "digit " << child.digit;
        covered += 1 + child.below.steps;
    }
    EXPECT_EQ(covered, exact.steps - 1) << "the children cover the whole search but its last withdrawal";

    const std::vector<ChildFigures> capped = countChildren(query, countOnOneThread, nullptr, {}, nullptr, 1);
    ASSERT_EQ(capped.size(), own.size());
    int estimated = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(capped[i].digit, own[i].digit);
        if (own[i].below.steps >= 10) {
            EXPECT_TRUE(capped[i].below.estimated) << "digit " << own[i].digit;
        }
        estimated += capped[i].below.estimated ? 1 : 0;
    }
    EXPECT_GT(estimated, 0);
}

// Too long a search gives no tree by stepping: the map counts it instead.
TEST(SteppedTreeRow, StopsAtItsStepLimit)
{
    Puzzle empty;
    empty.list.rebuild(empty.givens);
    const auto search = makeOrderedSearch(SearchOrder::ForwardCheck, empty.givens, empty.list);
    EXPECT_FALSE(SearchTree::byStepping(*search, 4, 10'000));
}

INSTANTIATE_TEST_SUITE_P(Orders, SteppedTree, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the propagating order a node is a choice, a band the choices at one
// depth: the forced digits after a choice are inside its subtree, counted
// in it, and take no band of their own. At every step the path is the
// search's chosen cells with their digits.
class SteppedPropagationTree : public ::testing::TestWithParam<const char*> {};

TEST_P(SteppedPropagationTree, HasABandForEachChoice)
{
    std::string digits = GetParam();
    std::replace(digits.begin(), digits.end(), '.', '0');
    const Puzzle puzzle = puzzleFrom(testing::puzzleText(digits));
    PropagateSearch search(puzzle.givens, puzzle.list);
    const std::optional<SearchTree> tree = SearchTree::byStepping(search, kCells, 1'000'000'000);
    ASSERT_TRUE(tree);
    std::vector<int> forcedIn(static_cast<std::size_t>(tree->size()));
    for (long long step = 0;; ++step) {
        ASSERT_EQ(search.stepCount(), step);
        const std::vector<int> path = tree->pathAt(step);
        ASSERT_EQ(static_cast<int>(path.size()), search.choiceCount()) << "step " << step;
        for (int k = 0; k < search.choiceCount(); ++k) {
            const TreeNode& node = tree->node(path[static_cast<std::size_t>(k)]);
            ASSERT_EQ(node.cell, search.chosenCell(k)) << "step " << step;
            ASSERT_EQ(node.digit, search.value(node.cell)) << "step " << step;
            ASSERT_EQ(node.depth, k) << "step " << step;
        }
        if (search.exhausted())
            break;
        const StepChange change = search.stepShowingChange();
        if (change.after != 0 && search.forcedAt(change.cell)) {
            const std::vector<int> holders = tree->pathAt(step + 1);
            ++forcedIn[holders.empty() ? 0 : static_cast<std::size_t>(holders.back())];
        }
    }
    EXPECT_EQ(tree->total(), search.stepCount());
    EXPECT_EQ(tree->node(0).solutions, search.solutionCount());
    for (int i = 0; i < tree->size(); ++i)
        EXPECT_EQ(tree->node(i).forced, forcedIn[static_cast<std::size_t>(i)]) << "node " << i;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SteppedPropagationTree, ::testing::ValuesIn(testing::kPropagationPuzzles));

// The step of a solution, as the counted tree tells it, is the step the
// search shows that solution at, in every order and however far the tree
// is counted or stepped; the root alone tells the first, the tree counted
// whole tells every one, and none is told past the last.
class SolutionSteps : public ::testing::TestWithParam<SteppedCase> {};

TEST_P(SolutionSteps, AreWhereTheSearchShowsThem)
{
    const SearchOrder order = GetParam().order;
    const Puzzle puzzle = casePuzzle(GetParam());
    const auto search = makeOrderedSearch(order, puzzle.givens, puzzle.list);
    std::vector<long long> shown;
    while (!search->exhausted()) {
        search->step();
        if (search->solutionCount() > static_cast<long long>(shown.size()))
            shown.push_back(search->stepCount());
    }
    const long long solutions = static_cast<long long>(shown.size());
    const auto told = [&](const SearchTree& tree, const std::string& counted) {
        long long known = 0;
        for (long long n = 0; n <= solutions + 1; ++n) {
            const std::optional<long long> step = tree.solutionStep(n);
            if (n < 1 || n > solutions) {
                EXPECT_FALSE(step) << counted << ", solution " << n;
            } else if (step) {
                EXPECT_EQ(*step, shown[static_cast<std::size_t>(n - 1)]) << counted << ", solution " << n;
                ++known;
            }
        }
        return known;
    };
    EXPECT_EQ(told(expandedTree(puzzle, -1, kExactStepLimit, order), "the root alone"), std::min(solutions, 1LL));
    for (int depth : {1, 2, 3})
        told(expandedTree(puzzle, depth, kExactStepLimit, order), "counted to depth " + std::to_string(depth));
    EXPECT_EQ(told(expandedTree(puzzle, kCells, kExactStepLimit, order), "counted whole"), solutions);
    for (int depth : {1, 2}) {
        const std::optional<SearchTree> stepped = SearchTree::byStepping(*search, depth, 1'000'000'000);
        ASSERT_TRUE(stepped);
        told(*stepped, "stepped to depth " + std::to_string(depth));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, SolutionSteps, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An estimate tells no solution's step.
TEST(SolutionSteps, AnEstimatedTreeTellsNone)
{
    Puzzle empty;
    empty.list.rebuild(empty.givens);
    const SearchTree tree = expandedTree(empty, 1);
    ASSERT_TRUE(tree.node(0).estimated);
    for (long long n : {1LL, 2LL, 1000LL})
        EXPECT_FALSE(tree.solutionStep(n)) << n;
}

} // namespace
} // namespace nonagrid
