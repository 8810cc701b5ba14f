#include "order_count.h"

#include "tree_count.h"

namespace nonagrid {
namespace {

// The tree's tally counts a placement for the empty prefix, which is no
// step (stepsFromPrefixes): one short from the start, the progress ends on
// the figure rather than one past it.
void startProgress(CountProgress* progress, const EmptyList& list)
{
    if (progress && list.count > 0)
        progress->steps.fetch_sub(1, std::memory_order_relaxed);
}

} // namespace

OrderFigures countOrder(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                        long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    startProgress(progress, list);
    const OrderFigures figures = countTreeToStep(order, values, list, jobs, stepCap, progress, cancel);
    releaseCountMemory();
    return figures;
}

OrderStatistics countOrderStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                                     long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    startProgress(progress, list);
    const OrderStatistics figures = countTreeStatistics(order, values, list, jobs, stepCap, progress, cancel);
    releaseCountMemory();
    return figures;
}

} // namespace nonagrid
