#pragma once

// A puzzle's whole search in one order, counted for a comparison of the
// orders: the steps to the end, the step of the first solution and the
// solutions, with a cap on the steps, progress and cancel, on every core
// in every order (tree_count.h).

#include "count_figures.h"
#include "ordered_search.h"
#include "search_count.h"
#include "search_statistics.h"

#include <atomic>

namespace nonagrid {

// The search of values over list in order from step 0 to its end, on up to
// jobs threads (0: all cores), stopped once more than stepCap steps are
// counted, with the figures of the steps up to the cap (countTreeToStep in
// tree_count.h). A board with no empty cell is its own one solution, as
// countSearches counts it. progress, when given, is kept up to date for
// another thread; a set cancel flag stops the count soon after.
OrderFigures countOrder(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs = 0,
                        long long stepCap = kOrderStepCap, CountProgress* progress = nullptr,
                        const std::atomic<bool>* cancel = nullptr);

// As countOrder, with the statistics of the same steps (search_statistics.h).
// Past the cap they are those of the steps up to it, as the solutions are.
OrderStatistics countOrderStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs = 0,
                                     long long stepCap = kOrderStepCap, CountProgress* progress = nullptr,
                                     const std::atomic<bool>* cancel = nullptr);

} // namespace nonagrid
