#include "order_count.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nonagrid {

namespace {

// Advances search in stretches until its end, the cap, or the first
// solution when untilFirst is set, noting the first solution's step and
// the progress after each stretch. False when cancelled.
bool walk(OrderedSearch& search, OrderFigures& figures, long long cap, bool untilFirst, CountProgress* progress,
          const std::atomic<bool>* cancel)
{
    constexpr long long kStretch = 1 << 22;
    while (!search.exhausted() && search.stepCount() < cap) {
        const bool first = search.solutionCount() == 0;
        if (!search.advance(std::min(cap, search.stepCount() + kStretch),
                            first ? 1 : OrderedSearch::kNoLimit, cancel))
            return false;
        if (first && search.solutionCount() > 0) {
            figures.firstSolution = search.stepCount();
            if (untilFirst)
                break;
        }
        if (progress && !untilFirst) {
            progress->covered = search.progress();
            progress->steps = search.stepCount();
        }
    }
    return true;
}

// The row order's count on several threads, stopped at the cap: a watch
// sets the count's own cancel flag once the steps counted reach it.
SearchCount countCapped(const SearchEngine& engine, int jobs, long long cap, CountProgress& progress,
                        const std::atomic<bool>* cancel, bool& capped)
{
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::thread watch([&] {
        while (!done) {
            if (cancel && *cancel)
                stop = true;
            if (progress.steps >= cap) {
                capped = true;
                stop = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const SearchCount count = countSearch(engine, jobs, &progress, &stop);
    done = true;
    watch.join();
    return count;
}

} // namespace

OrderFigures countOrder(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                        long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    OrderFigures figures;
    if (list.count == 0)
        return figures; // nothing to search: no step, as a step on such a list
    const auto search = makeOrderedSearch(order, values, list);
    if (order != SearchOrder::Row || threadsFor(jobs) == 1) {
        figures.complete = walk(*search, figures, stepCap, false, progress, cancel);
        figures.steps = search->stepCount();
        figures.solutions = search->solutionCount();
        figures.exceeded = figures.complete && !search->exhausted();
        return figures;
    }
    // The first solution on this thread, then the whole count on every core.
    figures.complete = walk(*search, figures, stepCap, true, nullptr, cancel);
    if (!figures.complete || figures.firstSolution == 0) {
        // Cancelled, or no solution before the end or the cap.
        figures.steps = search->stepCount();
        figures.exceeded = figures.complete && !search->exhausted();
        return figures;
    }
    CountProgress own;
    bool capped = false;
    const SearchCount count = countCapped(static_cast<const RowOrderSearch&>(*search).engine(), jobs, stepCap,
                                          progress ? *progress : own, cancel, capped);
    figures.steps = count.steps;
    figures.solutions = count.solutions;
    figures.exceeded = capped;
    figures.complete = count.complete || capped;
    return figures;
}

} // namespace nonagrid
