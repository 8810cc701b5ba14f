#include "order_count.h"

#include "tree_count.h"

namespace nonagrid {

OrderFigures countOrder(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                        long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    if (countsItsTree(order) || list.count == 0) {
        // The tree's tally counts a placement for the empty prefix, which
        // is no step (stepsFromPrefixes): one short from the start, the
        // progress ends on the figure rather than one past it.
        if (progress && list.count > 0)
            progress->steps.fetch_sub(1, std::memory_order_relaxed);
        const OrderFigures figures = countTreeToStep(order, values, list, jobs, stepCap, progress, cancel);
        releaseCountMemory();
        return figures;
    }
    // An order with no counter of its tree is stepped, to its first
    // solution and on to the end or the cap.
    OrderFigures figures;
    const auto search = makeOrderedSearch(order, values, list);
    figures.interrupted = !advanceInStretches(*search, stepCap, 1, cancel, progress);
    if (!figures.interrupted && search->solutionCount() > 0)
        figures.firstSolutionStep = search->stepCount();
    figures.interrupted =
        figures.interrupted || !advanceInStretches(*search, stepCap, OrderedSearch::kNoLimit, cancel, progress);
    figures.steps = search->stepCount();
    figures.solutions = search->solutionCount();
    figures.exceeded = !figures.interrupted && !search->exhausted();
    return figures;
}

OrderStatistics countOrderStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int,
                                     long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    // Stepped on the caller's thread: the statistics need every step.
    return statisticsOf(order, values, list, stepCap, progress, cancel);
}

} // namespace nonagrid
