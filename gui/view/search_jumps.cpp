/*
 * Moves a search to its next solution, its end or a given step, and foretells how many steps such
 * a jump will count. The row order runs on a SearchEngine, which can step back or count its whole
 * tree without moving; other searches run on an OrderedSearch. The stepsCounted functions must
 * follow the routes the jumps take, so a change to a route needs a change there too.
 */
#include "search_jumps.h"

#include <algorithm>

namespace nonagrid {

namespace {

double share(long long done, long long whole) { return whole > 0 ? double(done) / double(whole) : 1.0; }

} // namespace

bool jumpToNextSolution(SearchEngine& engine, const std::atomic<bool>& cancel, CountProgress& progress)
{
    // The reset comes before solutionCount() is read below, so the goal is set from the restarted
    // search.
    if (engine.exhausted())
        engine.reset();
    return advanceInStretches(engine, SearchEngine::kNoLimit, engine.solutionCount() + 1, &cancel, &progress);
}

bool jumpToEnd(SearchEngine& engine, const std::atomic<bool>& cancel, CountProgress& progress)
{
    if (engine.exhausted())
        return true;
    // The end is the same wherever the search stands: count the whole
    // search on every core, then stand there.
    const SearchCount count = countSearch(engine, 0, &progress, &cancel);
    // An interrupted count leaves the engine where it stood, as only standAtEnd() moves it.
    if (count.interrupted)
        return false;
    engine.standAtEnd(count.steps, count.solutions);
    return true;
}

bool jumpToStep(SearchEngine& engine, long long target, const std::atomic<bool>& cancel, CountProgress& progress)
{
    const long long from = engine.stepCount();
    switch (cheaperRoute(from, target)) {
    case JumpRoute::Back:
        while (engine.stepCount() > target) {
            // The last stretch is cut off at target, so the loop cannot overshoot. A cancel is
            // noticed between stretches and leaves the engine part of the way back.
            const long long stop = std::max(target, engine.stepCount() - kStretch);
            while (engine.stepCount() > stop)
                engine.stepBack();
            if (cancel)
                return false;
            // Going from step 100 to 40, the share at step 70 is 30 / 60, or 0.5.
            progress.covered = share(from - engine.stepCount(), from - target);
        }
        return true;
    case JumpRoute::FromStart:
        engine.reset();
        break;
    case JumpRoute::Forward:
        break;
    }
    return advanceInStretches(engine, target, SearchEngine::kNoLimit, &cancel, &progress);
}

bool jumpToNextSolution(OrderedSearch& search, const std::atomic<bool>& cancel, CountProgress& progress)
{
    if (search.exhausted())
        search.reset();
    return advanceInStretches(search, OrderedSearch::kNoLimit, search.solutionCount() + 1, &cancel, &progress);
}

bool jumpToEnd(OrderedSearch& search, const std::atomic<bool>& cancel, CountProgress& progress)
{
    return advanceInStretches(search, OrderedSearch::kNoLimit, OrderedSearch::kNoLimit, &cancel, &progress);
}

bool jumpToStep(OrderedSearch& search, long long target, const std::atomic<bool>& cancel, CountProgress& progress)
{
    // Cancel is looked at once more, so that one arriving as the search reaches target still gives
    // false.
    if (target < search.stepCount())
        return search.goToStep(target, &cancel) && !cancel;
    if (search.exhausted())
        return true; // past the end is the end
    return advanceInStretches(search, target, OrderedSearch::kNoLimit, &cancel, &progress);
}

long long stepsCountedToEnd(SearchOrder order, long long from, long long total)
{
    // With 500 steps in all and 200 done, the row order counts 500, since its jump counts the
    // whole search; another order counts 300.
    return order == SearchOrder::Row ? total : std::max(0LL, total - from);
}

long long stepsCountedToStep(SearchOrder order, long long from, long long target)
{
    if (target >= from)
        return target - from;
    return order == SearchOrder::Row && cheaperRoute(from, target) == JumpRoute::FromStart ? target : -1;
}

long long stepsCountedToNextSolution(const SearchTree& tree, long long from, long long found, bool atEnd)
{
    // Matches the reset that jumpToNextSolution makes on an exhausted search.
    if (atEnd)
        from = found = 0;
    if (tree.node(0).estimated)
        return -1;
    // No solution is left, so the jump runs to the end.
    if (found >= tree.node(0).solutions)
        return std::max(0LL, tree.total() - from);
    const std::optional<long long> step = tree.solutionStep(found + 1);
    return step ? *step - from : -1;
}

} // namespace nonagrid
