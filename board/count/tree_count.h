#pragma once

// Counting a search in any order from the shape of its tree, without
// stepping it. To the end, every order's steps follow from its tree alone
// (stepsFromPrefixes, count_figures.h), its prefixes those the order's own
// rule lets it reach. The tree is walked with the order's own candidate
// masks kept up to date at each placement, so that nothing is scanned
// again at a node: for fc, each later cell's remaining digits; for mrv and
// prop, each empty cell's digits and their count.
//
// prop's tree is that of its choices: a node is a board that calls for a
// choice, the forced digits that follow a choice are placed on the way to
// the next node, and a full or blocked board is a leaf. Each choice's digit
// is a step, each forced digit another and each choice's back one more, so
// that its steps are 2 * (the nodes) + solutions + forced digits + blocked
// boards - 1, and one more where no choice is made at all (the end's back).
//
// A count to the end splits the tree into subtrees by its first choices as
// the threads run short of work (OpenMP tasks, stolen by idle threads), so
// that an uneven tree keeps every core busy; the sums are the same on any
// number of threads.
//
// A count that passes a step cap stops there. Its figures at the cap are
// then found by a walk in the search's order, subtrees counted whole on
// every core where they lie within the cap and opened up where it falls in
// them: the solutions and the first solution's step of exactly the first
// stepCap steps, the same on every run and on any number of threads.

#include "board.h"
#include "search_count.h"
#include "search_statistics.h"
#include "search_engine.h"
#include "search_order.h"

#include <atomic>
#include <vector>

namespace nonagrid {

// The figures of one subtree: its consistent prefixes short of a full list
// (its own root included; in prop, its states that call for a choice), its
// solutions, the steps it takes beyond those the shape of its tree gives
// (prop's forced digits, and the step it stops at a blocked board), and
// the step of its first solution counted from its state, after the
// placement that led to it (-1: no solution, or not told). Its steps from
// that state to its end: 2 * prefixes + solutions + extra - 1.
struct SubtreeCount {
    long long prefixes = 0;
    long long solutions = 0;
    long long extra = 0;
    long long firstStep = -1;

    // The next sibling subtree in the walk's order, counted apart.
    void append(const SubtreeCount& next)
    {
        if (firstStep < 0 && solutions == 0 && next.firstStep >= 0)
            firstStep = 2 * prefixes + extra - 1 + next.firstStep;
        prefixes += next.prefixes;
        solutions += next.solutions;
        extra += next.extra;
    }
    long long steps() const { return stepsFromPrefixes(prefixes, solutions) + extra; }
};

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
// steps, exceeded: steps is then stepCap, and solutions and
// firstSolutionStep those of its first stepCap steps, the same as stepping
// it there on any number of threads. The progress's steps end at the
// figure given. A set cancel stops the count: its figures are then marked
// interrupted.
// Up to steppedCap, a search that passes the cap is stepped again to it;
// past it, walked to it.
inline constexpr long long kSteppedCap = 1LL << 26;
OrderFigures countTreeToStep(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                             long long stepCap, CountProgress* progress = nullptr,
                             const std::atomic<bool>* cancel = nullptr, long long steppedCap = kSteppedCap);

// The figures of the search of values over list in order with its
// statistics (search_statistics.h), counted from its tree to its end on up
// to jobs threads and summed over the subtrees: the same as stepping it
// (statisticsOf) on any number of threads. A search that takes more than
// stepCap steps is then walked to the cap in its order, as the first
// solution is, without stepping it: the statistics, the solutions and the
// first solution's step of exactly its first stepCap steps, the same as
// statisticsOf's on any number of threads. A set cancel stops the count:
// its figures are then marked interrupted.
OrderStatistics countTreeStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                                    long long stepCap = kOrderStepCap, CountProgress* progress = nullptr,
                                    const std::atomic<bool>* cancel = nullptr);

} // namespace nonagrid
