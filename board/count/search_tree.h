#pragma once

// The search tree drawn to scale: every choice the search makes (a digit at
// a list position) is a node whose width is the number of steps its subtree
// takes, and whose start is the step that places its digit. The root is the
// whole search, from step 0.
//
//   root            [0 ............................................ total)
//   depth 0   (c0,1)[1 ........ )(c0,2)[ ...... )(c0,5)[ ..... )  one step: the
//   depth 1      (c1,3)[ .. )(c1,4)[ ...                           withdrawal
//
// A node at cell c with digit d: its first step places d; then the search of
// the cells still empty runs to its own withdrawal; the step after the
// subtree changes cell c again. So a node's width is 1 plus the steps of the
// search below it, which a counter gives for the board with its path's
// digits as givens, in the same order (every order chooses from the board
// alone, so the search below is the search of that board). Subtrees too
// large to count in reasonable time get a width estimated from random
// probes, marked as an estimate.

#include "board.h"
#include "ordered_search.h"
#include "search_count.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nonagrid {

// The figures of one subtree's search below its node.
struct SubtreeFigures {
    long long steps = 0;              // the search below: 0 at the last position
    long long solutions = 0;
    long long firstSolutionStep = -1; // steps into the search below; -1: none or not known
    bool estimated = false;
};

struct TreeNode {
    int parent = -1;
    int depth = -1;            // the choice's depth: the number of cells filled before it; -1 for the root
    int cell = -1;             // the cell it fills
    int digit = 0;
    long long start = 0;       // the step that places the digit (0 for the root)
    long long width = 0;       // the steps of the subtree, this node's own step included
    long long solutions = 0;
    long long firstSolution = -1; // the step of its first solution, -1: none or not known
    bool estimated = false;    // width (or start) is an estimate
    // In the propagating order, the digits forced right after this node's
    // digit (the root's: before the first choice), before the next choice;
    // they are part of its subtree, not nodes of their own.
    int forced = 0;
    int firstChild = -1;       // children are contiguous; -1: not counted yet
    int childCount = 0;

    bool expanded() const { return firstChild >= 0; }
    bool holds(long long step) const { return step >= start && step < start + width; }
};

// Counts the search below a board's fixed prefix: the engine's list is the
// positions after it. The engine's own steps are 0.
using SubtreeCounter = std::function<SearchCount(const SearchEngine& below, const std::atomic<bool>* cancel)>;

// Counts of subtrees above which the estimate is taken instead, the order's
// row's (the row order's is kExactStepLimit).
long long exactStepLimit(SearchOrder order);

// The figures of the search of board over list (the cells still to fill):
// exact through count when its estimate is within exactLimit, else the
// estimate. False in cancelled when a set cancel stopped the count.
SubtreeFigures measureSubtree(const CellValues& board, const EmptyList& list, const SubtreeCounter& count,
                              const std::atomic<bool>* cancel, long long exactLimit = kExactStepLimit);
// The same in any order: the row order through count, the others counted
// by their own search on one thread; a negative exactLimit takes the
// order's own.
SubtreeFigures measureSubtree(SearchOrder order, const CellValues& board, const EmptyList& list,
                              const SubtreeCounter& count, const std::atomic<bool>* cancel, long long exactLimit = -1);

// The number of steps the search of board over list takes, estimated from
// probes random paths (Knuth's estimate: each probe multiplies the branching
// on its way down). Fixed by the board: the same board gives the same figure.
double estimateSteps(const CellValues& board, const EmptyList& list, int probes = 400);
// The same for the search in order, each choice where that order makes it.
double estimateSteps(SearchOrder order, const CellValues& board, const EmptyList& list, int probes = 400);

// What it takes to count a node's children, off the tree: the board with the
// node's path filled in, the listed cells still empty and the order.
struct ChildQuery {
    CellValues board{};
    EmptyList rest;
    SearchOrder order = SearchOrder::Row;
    bool exactParent = false; // the parent is exact: its children are counted exactly
};

// The figures of each digit the order allows at the cell it fills next,
// ascending.
struct ChildFigures {
    int cell = -1;
    int digit = 0;
    SubtreeFigures below;
    int forced = 0; // in the propagating order, the digits forced right after it
};
// Empty (and cancelled set) when cancel stopped it; progress is told the
// share done. The children of an estimated parent are counted exactly
// within exactLimit steps (a negative one: the order's own).
std::vector<ChildFigures> countChildren(const ChildQuery& query, const SubtreeCounter& count,
                                        const std::atomic<bool>* cancel, const std::function<void(double)>& progress,
                                        bool* cancelled = nullptr, long long exactLimit = -1);

// The default counter: countSearch on every core.
SearchCount countOnAllCores(const SearchEngine& below, const std::atomic<bool>* cancel);

class SearchTree {
public:
    // givens: the 81 cells as loaded (listed cells 0); list: the cells the
    // search fills, in order. The root is measured by whole.
    SearchTree(const CellValues& givens, const EmptyList& list, const SubtreeFigures& whole,
               SearchOrder order = SearchOrder::Row);

    const TreeNode& node(int i) const { return nodes[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(nodes.size()); }
    const EmptyList& list() const { return cells; }
    const CellValues& givens() const { return loaded; }
    SearchOrder order() const { return searchOrder; }
    // The whole search's steps (the root's width).
    long long total() const { return nodes.front().width; }

    // The query that counts node i's children.
    ChildQuery childQuery(int i) const;
    // Takes node i's children as counted. An estimated parent shares its
    // width out among them in proportion; an exact one places them step by
    // step. A node at the last position has no children.
    void adopt(int i, const std::vector<ChildFigures>& children);
    bool canExpand(int i) const
    {
        const TreeNode& n = node(i);
        return !stepped && !n.expanded() && n.depth + 1 < cells.count && n.width > 1;
    }

    // The tree of any order's search, taken by stepping a copy of search
    // once from step 0 to its end, every choice down to maxDepth exact; a
    // forced digit is no choice, but counted in the node it follows. No
    // tree when cancel stops it or the search passes maxSteps. Its nodes
    // are all there is: none is expanded further.
    static std::optional<SearchTree> byStepping(const OrderedSearch& search, int maxDepth, long long maxSteps,
                                                const std::atomic<bool>* cancel = nullptr);

    // The nodes whose subtree holds step, from depth 0 down, as far as the
    // tree is counted: at step s the board holds their digits at their
    // positions, and the next position is empty.
    std::vector<int> pathAt(long long step) const;
    // Whether step is known exactly in the tree's scale (no estimate on the
    // way to it).
    bool exactAt(long long step) const;
    // The step that shows the search's n-th solution (from 1), as far as
    // the exact counts tell it: going down through the subtrees that hold
    // it, it is the first solution of the first one that holds it first.
    // None where there is no n-th solution, where an estimate is on the way
    // or where the subtree that holds it is not counted further.
    std::optional<long long> solutionStep(long long n) const;

private:
    CellValues loaded{};
    EmptyList cells;
    SearchOrder searchOrder = SearchOrder::Row;
    std::vector<TreeNode> nodes;
    bool stepped = false;
};

} // namespace nonagrid
