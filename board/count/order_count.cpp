#include "order_count.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nonagrid {

namespace {

// Advances search in stretches until its end or the cap, noting the first
// solution's step on the way. False when cancelled.
bool walk(OrderedSearch& search, OrderFigures& figures, long long cap, CountProgress* progress,
          const std::atomic<bool>* cancel)
{
    if (!advanceInStretches(search, cap, 1, cancel, progress))
        return false;
    if (search.solutionCount() > 0)
        figures.firstSolutionStep = search.stepCount();
    return advanceInStretches(search, cap, OrderedSearch::kNoLimit, cancel, progress);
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
    if (list.count == 0) {
        static_cast<SearchCount&>(figures) = kCompleteBoardCount;
        return figures;
    }
    const auto search = makeOrderedSearch(order, values, list);
    if (!orderRow(order).countsOnEveryCore || threadsFor(jobs) == 1) {
        figures.interrupted = !walk(*search, figures, stepCap, progress, cancel);
        figures.steps = search->stepCount();
        figures.solutions = search->solutionCount();
        figures.exceeded = !figures.interrupted && !search->exhausted();
        return figures;
    }
    // On every core; the count tells where the first solution stands too.
    CountProgress own;
    bool capped = false;
    const SearchCount count =
        countCapped(SearchEngine(values, list), jobs, stepCap, progress ? *progress : own, cancel, capped);
    static_cast<SearchCount&>(figures) = count;
    figures.exceeded = capped;
    figures.interrupted = count.interrupted && !capped;
    return figures;
}

} // namespace nonagrid
