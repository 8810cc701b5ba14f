#include "order_count.h"

#include "tree_count.h"

namespace nonagrid {

OrderFigures countOrder(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                        long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    const OrderFigures figures = countTreeToStep(order, values, list, jobs, stepCap, progress, cancel);
    releaseCountMemory();
    return figures;
}

OrderStatistics countOrderStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                                     long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    const OrderStatistics figures = countTreeStatistics(order, values, list, jobs, stepCap, progress, cancel);
    releaseCountMemory();
    return figures;
}

} // namespace nonagrid
