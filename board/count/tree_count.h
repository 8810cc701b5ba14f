#pragma once

// Counting a search in any order from the shape of its tree, without
// stepping it. To the end, every order's steps follow from its tree alone
// (stepsFromPrefixes, count_figures.h), its prefixes those the order's own
// rule lets it reach, and the first solution stands at step 2 * (the prefixes before it in the
// order's walk) - the list's length. The tree is walked with the order's
// own candidate masks kept up to date at each placement, so that nothing
// is scanned again at a node: for fc, each later cell's remaining digits;
// for mrv, each empty cell's digits and their count.
//
// A count to the end splits the tree into subtrees by its first choices as
// the threads run short of work (OpenMP tasks, stolen by idle threads), so
// that an uneven tree keeps every core busy; the sums are the same on any
// number of threads.
//
// A count that passes a step cap stops there. Its first solution's step is
// then found by a walk in the search's order, subtrees counted whole on
// every core where they come before it and opened up where it lies in
// them: the same step on every run. The solutions counted by then are the
// threads' when they stopped, and so depend on timing.

#include "board.h"
#include "search_count.h"
#include "search_engine.h"
#include "search_order.h"

#include <atomic>
#include <vector>

namespace nonagrid {

// The figures of one subtree: its consistent prefixes short of a full list
// (its own root included), its solutions, and how many of those prefixes
// the walk meets before its first solution (-1: no solution, or not told).
struct SubtreeCount {
    long long prefixes = 0;
    long long solutions = 0;
    long long beforeFirst = -1;

    // The next sibling subtree in the walk's order, counted apart.
    void append(const SubtreeCount& next)
    {
        if (beforeFirst < 0 && next.solutions > 0 && next.beforeFirst >= 0)
            beforeFirst = prefixes + next.beforeFirst;
        prefixes += next.prefixes;
        solutions += next.solutions;
    }
    long long steps() const { return stepsFromPrefixes(prefixes, solutions); }
};

// Whether the order's tree is counted here (every order but those added
// without a tree of their own, which are stepped).
bool countsItsTree(SearchOrder order);

// The whole search of each engine's puzzle in order, from step 0 to its
// end, on up to jobs threads (0: every core), the searches and their
// subtrees sharing the threads. The same figures on any number of threads.
// A board with no empty cell is its own one solution, at step 0. A set
// cancel stops the count: its figures are then marked interrupted.
std::vector<SearchCount> countTreesToEnd(SearchOrder order, const std::vector<SearchEngine>& engines, int jobs,
                                         CountProgress* progress = nullptr,
                                         const std::atomic<bool>* cancel = nullptr);

// The figures of the search of values over list in order at its end,
// counted on up to jobs threads, or, when it takes more than stepCap
// steps, exceeded: steps is then stepCap, firstSolutionStep the first
// solution's step if it comes within the cap (the same on every run), and
// solutions those counted when the threads stopped, a figure that depends
// on timing and on the threads. The progress's steps end at the figure
// given.
// Up to steppedCap, a search that passes the cap is stepped again to it,
// and every figure is then exact.
inline constexpr long long kSteppedCap = 1LL << 26;
OrderFigures countTreeToStep(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                             long long stepCap, CountProgress* progress = nullptr,
                             const std::atomic<bool>* cancel = nullptr, long long steppedCap = kSteppedCap);

} // namespace nonagrid
