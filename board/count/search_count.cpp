/*
 * Counts a batch of searches along one of two paths. When neither solutions nor a limit are
 * wanted, the batch goes to the tree counters, and the receiver gets the figures once all totals
 * are in. Otherwise each search runs step by step on one thread, in stretches between which
 * progress and the cancel flag are looked at, and its solutions and figures pass through a shared
 * hand-over object that restores the order of the searches. That object's mutex guards its turn
 * and held solutions and serializes the calls to the receiver.
 */
#include "search_count.h"

#include "node_count.h"
#include "ordered_search.h"
#include "search_facts.h"
#include "tree_count.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace nonagrid {

namespace {

// advanceInStretches, its progress counted with a weight: the share of one
// search among several.
template <typename Search>
bool advanceWeighted(Search& engine, long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel,
                     CountProgress* progress, double weight)
{
    const long long from = engine.stepCount();
    // The larger of two fractions: the engine's own progress and, under a real step limit, the
    // part of this call's steps already taken. From step 100 with maxSteps 300, step 150 gives at
    // least 0.25. The test against from keeps the divisor above zero.
    auto share = [&] {
        double s = engine.progress();
        if (maxSteps != SearchEngine::kNoLimit && maxSteps > from)
            s = std::max(s, static_cast<double>(engine.stepCount() - from) / static_cast<double>(maxSteps - from));
        return s;
    };
    // Starts from the share already reached, so an engine resumed midway adds only what this call
    // gains.
    double shown = share();
    long long counted = from;
    while (!engine.exhausted() && engine.stepCount() < maxSteps && engine.solutionCount() < maxSolutions) {
        // The limit is compared by subtraction because stepCount() + kStretch could overflow when
        // maxSteps is near the top of the range.
        const long long stretch = engine.stepCount() > maxSteps - kStretch ? maxSteps : engine.stepCount() + kStretch;
        if (!engine.advance(stretch, maxSolutions, cancel) || isCancelled(cancel))
            return false;
        if (progress) {
            const double now = share();
            // Only the gain since the last report is added, as other searches add to the same
            // total. With weight 0.25, going from 0.2 to 0.5 adds 0.075.
            addShare(progress->covered, weight * (now - shown));
            progress->steps += engine.stepCount() - counted;
            shown = now;
            counted = engine.stepCount();
        }
    }
    return true;
}

// Hands solutions and figures over in the order of the searches. The search
// whose turn it is hands over at once; the others hold theirs, their
// threads waiting once they hold kHeld, until their turn comes. The search
// whose turn it is has always begun, since the threads take the searches in
// order, so the waits end.
class OrderedHandOver {
public:
    static constexpr std::size_t kHeld = 4096;

    OrderedHandOver(std::size_t n, const CountReceiver& receiver, const std::atomic<bool>* cancel)
        : receiver(receiver), cancel(cancel), held(n), finished(n)
    {
    }

    // False when the count is cancelled while the solution waits.
    bool solution(std::size_t search, const CellValues& values)
    {
        std::unique_lock lock(mutex);
        if (search == head) {
            if (receiver.solution)
                receiver.solution(search, values);
            return true;
        }
        // The values are copied in before any waiting, so the solution that fills the store is
        // kept too and goes out with the rest when the turn comes.
        held[search].push_back(values);
        while (held[search].size() >= kHeld && search != head) {
            if (isCancelled(cancel))
                return false;
            // Setting the cancel flag does not notify the condition variable, so the wait is timed
            // and the flag is looked at again at least about every 50 ms.
            turn.wait_for(lock, std::chrono::milliseconds(50));
        }
        return true;
    }

    void figures(std::size_t search, const SearchCount& figures)
    {
        std::lock_guard lock(mutex);
        finished[search] = figures;
        // One call can release several searches. If search 2 finishes first, its figures stay
        // here; when search 1 ends at the head, its figures go out, then the held solutions and
        // figures of search 2. A new head that is still running has its held solutions flushed,
        // then the loop breaks and it hands over directly.
        while (head < finished.size() && !closed) {
            for (const CellValues& values : held[head])
                if (receiver.solution)
                    receiver.solution(head, values);
            held[head].clear();
            held[head].shrink_to_fit();
            if (!finished[head])
                break;
            if (receiver.figures)
                receiver.figures(head, *finished[head]);
            closed = finished[head]->interrupted; // nothing after an interrupted search
            ++head;
        }
        // All waiters are woken because each waits for a different search to become the head;
        // waking just one could pick a thread whose turn has not come.
        turn.notify_all();
    }

private:
    const CountReceiver& receiver;
    const std::atomic<bool>* cancel;
    std::mutex mutex;
    std::condition_variable turn;
    std::size_t head = 0;
    bool closed = false;
    std::vector<std::vector<CellValues>> held;
    // Empty until the search has ended, which is how the hand-over tells a running search from a
    // finished one.
    std::vector<std::optional<SearchCount>> finished;
};

// One search in the search's order, stopping at each solution when they are
// wanted (and at the first, to tell where it stands). e stands at step 0.
template <typename Search>
SearchCount countInOrder(Search& e, const CountRequest& request, std::size_t search, OrderedHandOver& handOver,
                         CountProgress* progress, double weight, const std::atomic<bool>* cancel)
{
    if (e.list().count == 0) {
        if (request.solutions && !handOver.solution(search, e.values()))
            return SearchCount{0, 1, 0, true};
        if (progress)
            addShare(progress->covered, weight);
        return kCompleteBoardCount;
    }
    SearchCount figures;
    const long long limit = request.limit > 0 ? request.limit : SearchEngine::kNoLimit;
    while (!e.exhausted() && e.solutionCount() < limit) {
        const long long found = e.solutionCount();
        // With limit 3 and no solutions wanted, the first call stops at solution 1 to record its
        // step, and the next runs straight on to solution 3.
        const bool stopAtNext = request.solutions || figures.firstSolutionStep < 0;
        if (!advanceWeighted(e, SearchEngine::kNoLimit, stopAtNext ? found + 1 : limit, cancel, progress, weight)) {
            figures.interrupted = true;
            break;
        }
        // No new solution means the search ran out, so the loop condition ends it. A search
        // without solutions thus keeps its negative firstSolutionStep.
        if (e.solutionCount() == found)
            continue;
        if (figures.firstSolutionStep < 0)
            figures.firstSolutionStep = e.stepCount();
        if (request.solutions && !handOver.solution(search, e.values())) {
            figures.interrupted = true;
            break;
        }
    }
    // Read after the loop on every way out, so an interrupted search still reports the steps and
    // solutions it reached.
    figures.steps = e.stepCount();
    figures.solutions = e.solutionCount();
    return figures;
}

// The search of engine's puzzle in the request's order, from step 0.
SearchCount countInOrderOf(const SearchEngine& engine, const CountRequest& request, std::size_t search,
                           OrderedHandOver& handOver, CountProgress* progress, double weight,
                           const std::atomic<bool>* cancel)
{
    SearchEngine e = engine;
    // The reset must come before the ordered search is built, since that one takes its starting
    // board and list from e.
    e.reset();
    if (request.order == SearchOrder::Row)
        return countInOrder(e, request, search, handOver, progress, weight, cancel);
    const auto ordered = makeOrderedSearch(request.order, e.values(), e.list());
    return countInOrder(*ordered, request, search, handOver, progress, weight, cancel);
}

} // namespace

bool advanceInStretches(SearchEngine& engine, long long maxSteps, long long maxSolutions,
                        const std::atomic<bool>* cancel, CountProgress* progress)
{
    return advanceWeighted(engine, maxSteps, maxSolutions, cancel, progress, 1.0);
}

bool advanceInStretches(OrderedSearch& search, long long maxSteps, long long maxSolutions,
                        const std::atomic<bool>* cancel, CountProgress* progress)
{
    return advanceWeighted(search, maxSteps, maxSolutions, cancel, progress, 1.0);
}

std::vector<SearchCount> countSearches(const std::vector<SearchEngine>& engines, const CountRequest& request,
                                       const CountReceiver& receiver, CountProgress* progress,
                                       const std::atomic<bool>* cancel)
{
    const std::size_t n = engines.size();
    if (n == 0)
        return {};
    if (!request.solutions && request.limit <= 0) {
        std::vector<SearchCount> totals = request.order == SearchOrder::Row
                                              ? countNodesToEnd(engines, request.jobs, progress, cancel)
                                              : countTreesToEnd(request.order, engines, request.jobs, progress, cancel);
        if (receiver.figures)
            for (std::size_t i = 0; i < n; ++i) {
                receiver.figures(i, totals[i]);
                if (totals[i].interrupted)
                    break;
            }
        return totals;
    }
    std::vector<SearchCount> totals(n);
    OrderedHandOver handOver(n, receiver, cancel);
    const double weight = 1.0 / static_cast<double>(n);
    // No more threads than searches, as a search is not split here. Each task writes only its own
    // element of the presized totals, so they need no lock.
    forEachParallel(n, std::min<int>(threadsFor(request.jobs), static_cast<int>(n)), [&](std::size_t i) {
        if (isCancelled(cancel))
            totals[i].interrupted = true; // not begun: nothing of it is known
        else
            totals[i] = countInOrderOf(engines[i], request, i, handOver, progress, weight, cancel);
        if (progress) {
            ++progress->searchesDone;
        }
        handOver.figures(i, totals[i]);
    });
    return totals;
}

SearchCount countSearch(const SearchEngine& engine, int jobs, CountProgress* progress, const std::atomic<bool>* cancel)
{
    // The request's defaults, no limit and no solutions in row order, lead to the tree count,
    // where jobs can be shared within the single search.
    CountRequest request;
    request.jobs = jobs;
    return countSearches({engine}, request, {}, progress, cancel).front();
}

} // namespace nonagrid
