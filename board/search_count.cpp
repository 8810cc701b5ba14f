#include "search_count.h"

#include "ordered_search.h"

#include <omp.h>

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

int threadsFor(int jobs) { return jobs > 0 ? jobs : omp_get_num_procs(); }

void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work)
{
#pragma omp parallel for schedule(dynamic, 1) num_threads(threadsFor(jobs))
    for (std::size_t i = 0; i < n; ++i)
        work(i);
}

namespace {

bool isCancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// How far one advance goes between two looks at its cancel flag and share.
constexpr long long kStretch = 1 << 24;

// advanceInStretches, its progress counted with a weight: the share of one
// search among several.
template <typename Search>
bool advanceWeighted(Search& engine, long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel,
                     CountProgress* progress, double weight)
{
    const long long from = engine.stepCount();
    auto share = [&] {
        double s = engine.progress();
        if (maxSteps != SearchEngine::kNoLimit && maxSteps > from)
            s = std::max(s, static_cast<double>(engine.stepCount() - from) / static_cast<double>(maxSteps - from));
        return s;
    };
    double shown = share();
    long long counted = from;
    while (!engine.exhausted() && engine.stepCount() < maxSteps && engine.solutionCount() < maxSolutions) {
        const long long stretch = engine.stepCount() > maxSteps - kStretch ? maxSteps : engine.stepCount() + kStretch;
        if (!engine.advance(stretch, maxSolutions, cancel) || isCancelled(cancel))
            return false;
        if (progress) {
            const double now = share();
            progress->covered += weight * (now - shown);
            progress->steps += engine.stepCount() - counted;
            shown = now;
            counted = engine.stepCount();
        }
    }
    return true;
}

// A subtree: the digits of the first cells, its share of the tree, and the
// steps of the cells above that come between the subtree before it and this.
struct Subtree {
    std::vector<std::uint8_t> digits;
    double weight = 1.0;
    long long lead = 0;
};

// The subtrees of one search, the steps of the cells visited above them, and
// of those steps, the ones after the last subtree.
struct Split {
    std::vector<Subtree> trees;
    int depth = 0;
    long long above = 0;
    long long tail = 0;
};

// Splits the tree level by level until there are at least wanted subtrees
// (or no level is left to split). Each cell visited above them costs its
// placements and its withdrawal; the subtrees count the rest. In the
// search's order a cell's first placement comes before its first subtree,
// each further placement before the next, and its withdrawal after its last.
Split split(const SearchEngine& base, std::size_t wanted)
{
    const int count = base.list().count;
    Split result;
    result.trees.push_back(Subtree{});
    while (result.depth < count - 1 && result.trees.size() < wanted && !result.trees.empty()) {
        std::vector<Subtree> below;
        SearchEngine probe = base;
        long long carry = 0; // steps waiting for the next subtree of this level
        for (const Subtree& tree : result.trees) {
            for (int p = 0; p < result.depth; ++p)
                probe.placeAt(p, tree.digits[p]);
            const unsigned candidates = probe.candidates(result.depth);
            const int k = std::popcount(candidates);
            result.above += k + 1;
            long long lead = tree.lead + carry + 1;
            for (unsigned c = candidates; c != 0; c &= c - 1) {
                Subtree child{tree.digits, tree.weight / k, lead};
                child.digits.push_back(static_cast<std::uint8_t>(std::countr_zero(c)));
                below.push_back(std::move(child));
                lead = 1;
            }
            carry = k == 0 ? tree.lead + carry + 1 : 1;
            for (int p = 0; p < result.depth; ++p)
                probe.placeAt(p, 0);
        }
        result.tail += carry;
        result.trees = std::move(below);
        ++result.depth;
    }
    return result;
}

// The engine at a subtree of a split: its prefix placed, its floor set.
SearchEngine subtreeEngine(const SearchEngine& base, const Split& s, const Subtree& tree)
{
    SearchEngine part = base;
    for (int p = 0; p < s.depth; ++p)
        part.placeAt(p, tree.digits[p]);
    part.setFloor(s.depth);
    return part;
}

constexpr SearchCount kCompleteBoard{0, 1, 0, false};

// Every search split and all their subtrees counted on the threads at once,
// so that a long search among short ones is shared out too.
std::vector<SearchCount> countSplit(const std::vector<SearchEngine>& engines, int jobs, CountProgress* progress,
                                    const std::atomic<bool>* cancel)
{
    const int threads = threadsFor(jobs);
    const std::size_t n = engines.size();
    std::vector<SearchCount> totals(n);
    const double share = 1.0 / static_cast<double>(n);
    const std::size_t wanted = std::max<std::size_t>(64, 256 * static_cast<std::size_t>(threads) / n);
    std::vector<SearchEngine> bases;
    std::vector<Split> splits;
    struct Task {
        std::size_t search;
        std::size_t tree;
    };
    std::vector<Task> tasks;
    auto remaining = std::make_unique<std::atomic<std::size_t>[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        SearchEngine base = engines[i];
        base.reset();
        Split s = base.list().count == 0 ? Split{} : split(base, wanted);
        if (base.list().count == 0) {
            totals[i] = kCompleteBoard;
            if (progress) {
                progress->covered += share;
                ++progress->searchesDone;
            }
        }
        totals[i].steps += s.above;
        if (progress)
            progress->steps += s.above;
        remaining[i] = s.trees.size();
        if (base.list().count != 0 && s.trees.empty() && progress) {
            progress->covered += share;
            ++progress->searchesDone;
        }
        for (std::size_t t = 0; t < s.trees.size(); ++t)
            tasks.push_back(Task{i, t});
        bases.push_back(std::move(base));
        splits.push_back(std::move(s));
    }

    std::vector<SearchCount> counted(tasks.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SearchCount& c = counted[i];
        if (isCancelled(cancel)) {
            c.interrupted = true;
            continue;
        }
        const Split& s = splits[tasks[i].search];
        const Subtree& tree = s.trees[tasks[i].tree];
        SearchEngine part = subtreeEngine(bases[tasks[i].search], s, tree);
        c.interrupted = !part.toEnd(cancel);
        c.steps = part.stepCount();
        c.solutions = part.solutionCount();
        if (progress) {
            progress->steps += c.steps;
            progress->covered += tree.weight * share;
            if (--remaining[tasks[i].search] == 0)
                ++progress->searchesDone;
        }
    }

    // Added up in the search's order, which also tells where the first
    // solution stands: the steps before its subtree, then its own steps up
    // to it, counted again in order for that one subtree.
    std::vector<long long> before(n, 0);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::size_t search = tasks[i].search;
        SearchCount& total = totals[search];
        const Split& s = splits[search];
        const Subtree& tree = s.trees[tasks[i].tree];
        before[search] += tree.lead;
        if (counted[i].interrupted)
            total.interrupted = true;
        if (counted[i].solutions > 0 && total.firstSolutionStep < 0 && !total.interrupted) {
            SearchEngine part = subtreeEngine(bases[search], s, tree);
            if (part.advance(SearchEngine::kNoLimit, 1, cancel) && !isCancelled(cancel))
                total.firstSolutionStep = before[search] + part.stepCount();
        }
        before[search] += counted[i].steps;
        total.steps += counted[i].steps;
        total.solutions += counted[i].solutions;
    }
    return totals;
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
        held[search].push_back(values);
        while (held[search].size() >= kHeld && search != head) {
            if (isCancelled(cancel))
                return false;
            turn.wait_for(lock, std::chrono::milliseconds(50));
        }
        return true;
    }

    void figures(std::size_t search, const SearchCount& figures)
    {
        std::lock_guard lock(mutex);
        finished[search] = figures;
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
            progress->covered += weight;
        return kCompleteBoard;
    }
    SearchCount figures;
    const long long limit = request.limit > 0 ? request.limit : SearchEngine::kNoLimit;
    while (!e.exhausted() && e.solutionCount() < limit) {
        const long long found = e.solutionCount();
        const bool stopAtNext = request.solutions || figures.firstSolutionStep < 0;
        if (!advanceWeighted(e, SearchEngine::kNoLimit, stopAtNext ? found + 1 : limit, cancel, progress, weight)) {
            figures.interrupted = true;
            break;
        }
        if (e.solutionCount() == found)
            continue;
        if (figures.firstSolutionStep < 0)
            figures.firstSolutionStep = e.stepCount();
        if (request.solutions && !handOver.solution(search, e.values())) {
            figures.interrupted = true;
            break;
        }
    }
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

std::vector<SearchCount> countSearches(const std::vector<SearchEngine>& engines, const CountRequest& request,
                                       const CountReceiver& receiver, CountProgress* progress,
                                       const std::atomic<bool>* cancel)
{
    const std::size_t n = engines.size();
    if (n == 0)
        return {};
    if (!request.solutions && request.limit <= 0 && request.order == SearchOrder::Row) {
        std::vector<SearchCount> totals = countSplit(engines, request.jobs, progress, cancel);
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
    CountRequest request;
    request.jobs = jobs;
    return countSearches({engine}, request, {}, progress, cancel).front();
}

} // namespace nonagrid
