/*
 * Runs a search one step at a time and gathers its counts, first solution step and statistics in
 * one result. statisticsOf answers an empty list directly; otherwise it builds the search and
 * hands it to tallySteps under its concrete type. That loop compares a cell before and after each
 * step and passes the change to a StatisticsTally, which has to be built before the first step.
 */
#include "search_statistics.h"

#include "propagate_search.h"
#include "search_facts.h"

#include <algorithm>

namespace nonagrid {

SearchStatistics& SearchStatistics::merge(const SearchStatistics& other)
{
    placements += other.placements;
    backs += other.backs;
    forced += other.forced;
    deadEnds += other.deadEnds;
    // A peak, not a sum: parts that reached 12 and 9 filled cells merge to 12.
    deepest = std::max(deepest, other.deepest);
    for (std::size_t d = 0; d < placementsByDepth.size(); ++d)
        placementsByDepth[d] += other.placementsByDepth[d];
    return *this;
}

StatisticsTally::StatisticsTally(const OrderedSearch& search)
{
    figures.deadEnds = search.blocked() ? 1 : 0;
    figures.deepest = search.filledCount();
}

namespace {

// Steps search to its end or the cap, tallying; the search's own type, so
// that its calls are direct. False when cancelled.
template <typename Search>
bool tallySteps(Search& search, OrderStatistics& figures, long long cap, CountProgress* progress,
                const std::atomic<bool>* cancel)
{
    StatisticsTally tally(search);
    bool cancelled = false;
    for (unsigned rounds = 1; !search.exhausted() && search.stepCount() < cap; ++rounds) {
        const long long found = search.solutionCount();
        // The cell is noted before the step, since the step may move the search on to another. A
        // change from 3 to 5 then tallies as one placement, from 5 to 0 as a back.
        StepChange change{search.currentCell(), 0, 0};
        change.before = search.value(change.cell);
        search.step();
        change.after = search.value(change.cell);
        tally.add(search, change);
        if (search.solutionCount() > found && figures.firstSolutionStep < 0)
            figures.firstSolutionStep = search.stepCount();
        if (cancelCheckDue(rounds, kCancelCheckSteps)) {
            if (progress) {
                progress->covered = search.progress();
                progress->steps = search.stepCount();
            }
            if (isCancelled(cancel)) {
                cancelled = true;
                break;
            }
        }
    }
    figures.statistics = tally.statistics();
    figures.steps = search.stepCount();
    figures.solutions = search.solutionCount();
    figures.interrupted = cancelled;
    // A search that ends on the very step that reaches the cap is exhausted, so it does not count
    // as exceeded.
    figures.exceeded = !cancelled && !search.exhausted();
    // The last steps may fall between two checks, so the final state is written once more.
    if (progress) {
        progress->covered = search.exhausted() ? 1.0 : search.progress();
        progress->steps = search.stepCount();
    }
    return !cancelled;
}

} // namespace

OrderStatistics statisticsOf(SearchOrder order, const CellValues& values, const EmptyList& list, long long stepCap,
                             CountProgress* progress, const std::atomic<bool>* cancel)
{
    OrderStatistics figures;
    if (list.count == 0) {
        // Assigns the base part only; the statistics keep their zeros.
        static_cast<SearchCount&>(figures) = kCompleteBoardCount;
        return figures;
    }
    const auto search = makeOrderedSearch(order, values, list);
    if (auto* row = dynamic_cast<RowOrderSearch*>(search.get()))
        tallySteps(*row, figures, stepCap, progress, cancel);
    else if (auto* fc = dynamic_cast<ForwardCheckSearch*>(search.get()))
        tallySteps(*fc, figures, stepCap, progress, cancel);
    else if (auto* mrv = dynamic_cast<FewestCandidatesSearch*>(search.get()))
        tallySteps(*mrv, figures, stepCap, progress, cancel);
    else if (auto* prop = dynamic_cast<PropagateSearch*>(search.get()))
        tallySteps(*prop, figures, stepCap, progress, cancel);
    else
        tallySteps(*search, figures, stepCap, progress, cancel);
    return figures;
}

} // namespace nonagrid
