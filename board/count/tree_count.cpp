#include "tree_count.h"

#include "digit_masks.h"
#include "node_count.h"
#include "ordered_search.h"
#include "search_facts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

namespace nonagrid {
namespace {

using Mask = DigitMask;

// The listed cells each list position shares a unit with: all of them, and
// those later in the list.
struct Peers {
    int count = 0;
    std::array<std::array<std::uint8_t, 20>, kCells> all{};
    std::array<std::uint8_t, kCells> allCount{};
    std::array<std::array<std::uint8_t, 20>, kCells> later{};
    std::array<std::uint8_t, kCells> laterCount{};
    std::array<Mask, kCells> start{}; // each position's digits with only the givens standing
    std::array<CellUnits, kCells> unitsOf{}; // each position's row, column and box
    UnitDigits givens{};

    Peers(const CellValues& values, const EmptyList& list) : count(list.count)
    {
        std::array<int, kCells> positionOf;
        positionOf.fill(-1);
        for (int p = 0; p < count; ++p)
            positionOf[list.entries[p]] = p;
        givens = digitsInUnits(values, list);
        for (int p = 0; p < count; ++p) {
            const int cell = list.entries[p];
            unitsOf[p] = kUnitsOfCell[cell];
            start[p] = static_cast<Mask>(~takenIn(givens, unitsOf[p]) & kAllDigits);
            for (const std::uint8_t peer : kPeersOfCell[cell]) {
                const int q = positionOf[peer];
                if (q < 0)
                    continue;
                all[p][allCount[p]++] = static_cast<std::uint8_t>(q);
                if (q > p)
                    later[p][laterCount[p]++] = static_cast<std::uint8_t>(q);
            }
            std::sort(later[p].begin(), later[p].begin() + laterCount[p]);
        }
    }
};

// The trees of the orders, each a search state that places and takes back
// digits with its masks kept up to date. choices() gives the list position
// the order works on next and the digits it tries there, ascending; place()
// returns what undo() needs.

// What the row order and fc keep: the digits standing in every unit, three
// bits flipped by each placement; a position's digits are read from its
// three units when the search reaches it.
class UnitTree {
public:
    explicit UnitTree(const Peers& peers, const UnitDigits& givens) : peers(&peers), standing(givens) {}

    int size() const { return peers->count; }
    int filled() const { return depth; }
    std::uint32_t place(int at, int digit)
    {
        flip(at, digit);
        ++depth;
        return 0;
    }
    void undo(int at, int digit, std::uint32_t)
    {
        flip(at, digit);
        --depth;
    }
    void note(int, int) {}
    // The digits standing in every unit, givens included.
    const UnitDigits& units() const { return standing; }

protected:
    Mask left(int p) const { return static_cast<Mask>(~takenIn(standing, peers->unitsOf[p]) & kAllDigits); }

    const Peers* peers;
    UnitDigits standing;
    int depth = 0;

private:
    void flip(int at, int digit) { toggleIn(standing, peers->unitsOf[at], digitBit(digit)); }
};

// The row order: the list's cells in turn, every digit the rule allows.
class RowTree : public UnitTree {
public:
    explicit RowTree(const Peers& peers) : UnitTree(peers, peers.givens) {}

    Mask choices(int& at) const
    {
        at = depth;
        return left(depth);
    }
};

// Forward checking: the row order's cells, but a digit is skipped when it
// is the last one left to a later cell it sees; at the start, nothing fits
// when a later cell has no digit at all.
class ForwardCheckTree : public UnitTree {
public:
    explicit ForwardCheckTree(const Peers& peers) : UnitTree(peers, peers.givens)
    {
        for (int q = 1; q < peers.count; ++q)
            dead = dead || peers.start[q] == 0;
    }

    Mask choices(int& at) const
    {
        at = depth;
        if (depth == 0 && dead)
            return 0;
        auto fit = left(depth);
        const auto& later = peers->later[depth];
        for (int i = 0; i < peers->laterCount[depth]; ++i) {
            const Mask l = left(later[i]);
            if ((l & (l - 1)) == 0)
                fit = static_cast<Mask>(fit & ~l);
        }
        return fit;
    }

private:
    bool dead = false;
};

// Fewest candidates first: the empty position with the fewest digits the
// rule allows, the first in the list among equals; each empty position's
// digits kept as the cells around it fill.
class FewestCandidatesTree {
public:
    explicit FewestCandidatesTree(const Peers& peers) : peers(&peers), left(peers.start)
    {
        for (int p = 0; p < peers.count; ++p)
            empty[p / 64] |= std::uint64_t{1} << (p % 64);
        for (int p = 0; p < peers.count; ++p)
            counts[p] = static_cast<std::uint8_t>(std::popcount(left[p]));
    }

    int size() const { return peers->count; }
    int filled() const { return depth; }
    Mask choices(int& at) const
    {
        int best = -1, fewest = kSize + 1;
        for (int w = 0; w < 2 && fewest > 0; ++w)
            for (std::uint64_t bits = empty[w]; bits != 0; bits &= bits - 1) {
                const int p = 64 * w + std::countr_zero(bits);
                if (counts[p] < fewest) {
                    best = p;
                    fewest = counts[p];
                    if (fewest == 0)
                        break;
                }
            }
        at = best;
        return left[best];
    }
    std::uint32_t place(int at, int digit)
    {
        const auto bit = static_cast<Mask>(1u << digit);
        empty[at / 64] &= ~(std::uint64_t{1} << (at % 64));
        std::uint32_t changed = 0;
        for (int i = 0; i < peers->allCount[at]; ++i) {
            const int q = peers->all[at][i];
            if ((left[q] & bit) && (empty[q / 64] >> (q % 64) & 1)) {
                changed |= 1u << i;
                left[q] = static_cast<Mask>(left[q] & ~bit);
                --counts[q];
            }
        }
        ++depth;
        return changed;
    }
    void undo(int at, int digit, std::uint32_t changed)
    {
        const auto bit = static_cast<Mask>(1u << digit);
        for (; changed != 0; changed &= changed - 1) {
            const int q = peers->all[at][std::countr_zero(changed)];
            left[q] |= bit;
            ++counts[q];
        }
        empty[at / 64] |= std::uint64_t{1} << (at % 64);
        --depth;
    }
    void note(int, int) {}

private:
    const Peers* peers;
    std::array<Mask, kCells> left;
    std::array<std::uint8_t, kCells> counts{};
    std::array<std::uint64_t, 2> empty{};
    int depth = 0;
};

// What a count shares between its threads.
struct Shared {
    const std::atomic<bool>* cancel = nullptr;
    CountProgress* progress = nullptr;
    std::atomic<bool> stop{false};
    long long stepLimit = -1;             // stop once more steps than this are counted; -1: none
    std::atomic<long long> counted{0};    // steps counted, for the limit
    std::atomic<bool> overLimit{false};
    std::atomic<int> pending{0};          // subtrees handed out and not yet begun
    int wantPending = 1;
    int splitDepth = 0;                   // no subtree is handed out below this many filled cells

    bool stopped() const { return stop.load(std::memory_order_relaxed); }
};

// One thread's meter of the nodes it counts: every so often their steps go
// into the progress and the limit, and the cancel flag is looked at.
class alignas(64) Meter {
public:
    static constexpr unsigned kPeriod = 1u << 12;

    void bind(Shared& shared) { this->shared = &shared; }
    long long nodes() const { return total + prefixes; }
    void node()
    {
        ++prefixes;
        if (++ticks == kPeriod)
            flush();
    }
    void solutions(long long n) { solved += n; }
    void flush()
    {
        ticks = 0;
        total += prefixes;
        const long long steps = 2 * prefixes + solved;
        prefixes = solved = 0;
        if (!shared)
            return;
        if (shared->progress)
            shared->progress->steps.fetch_add(steps, std::memory_order_relaxed);
        const long long total = shared->counted.fetch_add(steps, std::memory_order_relaxed) + steps;
        if (shared->stepLimit >= 0 && total > shared->stepLimit) {
            shared->overLimit = true;
            shared->stop = true;
        }
        if (isCancelled(shared->cancel))
            shared->stop = true;
    }
    bool stopped() const { return shared && shared->stopped(); }

private:
    Shared* shared = nullptr;
    long long total = 0; // nodes flushed
    long long prefixes = 0;
    long long solved = 0;
    unsigned ticks = 0;
};

// A task that has counted this many nodes hands out the subtrees it meets.
constexpr long long kLongTask = 1LL << 15;

// The subtree of a state with one empty cell left: each of its digits
// completes a solution.
SubtreeCount lastCell(Mask digits, Meter& meter)
{
    SubtreeCount count{1, 0, -1};
    if (digits != 0) {
        count.solutions = std::popcount(digits);
        count.beforeFirst = 1;
        meter.solutions(count.solutions);
    }
    return count;
}

// The subtree below the tree's state, counted on the caller's thread.
template <typename Tree>
SubtreeCount countBelow(Tree& tree, Meter& meter)
{
    SubtreeCount count{1, 0, -1};
    meter.node();
    if (meter.stopped())
        return count;
    int at = 0;
    Mask digits = tree.choices(at);
    if (tree.filled() + 1 == tree.size())
        return lastCell(digits, meter);
    for (; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint32_t changed = tree.place(at, d);
        count.append(countBelow(tree, meter));
        tree.undo(at, d, changed);
        if (meter.stopped())
            break;
    }
    return count;
}

// The same, handing subtrees out to the other threads while they run short
// of work. A subtree is handed out only from a task that has counted a
// good many nodes since it began, so that no time goes on handing out
// small ones; started: the meter's nodes when the task began. weight is the
// subtree's share of the whole, for the progress.
template <typename Tree>
SubtreeCount countSpread(Tree& tree, Shared& shared, std::vector<Meter>& meters, double weight, long long started)
{
    Meter& meter = meters[static_cast<std::size_t>(countingThread())];
    if (tree.filled() >= shared.splitDepth) {
        const SubtreeCount count = countBelow(tree, meter);
        if (shared.progress && !shared.stopped())
            addShare(shared.progress->covered, weight);
        return count;
    }
    SubtreeCount count{1, 0, -1};
    meter.node();
    if (meter.stopped())
        return count;
    int at = 0;
    Mask digits = tree.choices(at);
    const int n = std::popcount(digits);
    if (n == 0 || tree.filled() + 1 == tree.size()) {
        count = lastCell(digits, meter);
        if (shared.progress)
            addShare(shared.progress->covered, weight);
        return count;
    }
    const double part = weight / n;
    if (n > 1 && shared.wantPending > 0 && meter.nodes() - started > kLongTask &&
        shared.pending.load(std::memory_order_relaxed) < shared.wantPending) {
        std::array<SubtreeCount, kSize> parts{};
        int i = 0;
        for (; digits != 0; digits &= digits - 1, ++i) {
            Tree child = tree;
            child.place(at, std::countr_zero(digits));
            child.note(at, std::countr_zero(digits));
            shared.pending.fetch_add(1, std::memory_order_relaxed);
#pragma omp task default(none) firstprivate(child, i, part) shared(parts, shared, meters)
            {
                shared.pending.fetch_sub(1, std::memory_order_relaxed);
                // Worked on in this thread's own stack: the task's copy may
                // share a cache line with its sibling's.
                Tree own = child;
                const long long now = meters[static_cast<std::size_t>(countingThread())].nodes();
                parts[static_cast<std::size_t>(i)] = countSpread(own, shared, meters, part, now);
            }
        }
#pragma omp taskwait
        for (int k = 0; k < n; ++k)
            count.append(parts[static_cast<std::size_t>(k)]);
        return count;
    }
    for (; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint32_t changed = tree.place(at, d);
        tree.note(at, d);
        count.append(countSpread(tree, shared, meters, part, started));
        tree.undo(at, d, changed);
        if (shared.stopped())
            break;
    }
    return count;
}

SearchCount figuresOf(const SubtreeCount& count, int length, bool interrupted)
{
    SearchCount figures;
    figures.steps = std::max(0LL, count.steps());
    figures.solutions = count.solutions;
    figures.firstSolutionStep = count.beforeFirst >= 0 && !interrupted ? 2 * count.beforeFirst - length : -1;
    figures.interrupted = interrupted;
    return figures;
}

// How subtrees are handed out on threads.
void setUpSpread(Shared& shared, int threads, int longest)
{
    // Subtrees are handed out while fewer than this wait for a thread; on
    // one thread, never.
    shared.wantPending = threads > 1 ? 2 * threads : 0;
    // Below this depth a subtree is always counted where it stands: what
    // is left there is short, and handing it out would cost more.
    shared.splitDepth = std::max(1, longest - 6);
}

// The subtree below tree's state on up to threads threads.
template <typename Tree>
SubtreeCount countSpreadOver(const Tree& tree, int threads, Shared& shared)
{
    std::vector<Meter> meters(static_cast<std::size_t>(threads));
    for (Meter& meter : meters)
        meter.bind(shared);
    setUpSpread(shared, threads, tree.size());
    SubtreeCount count;
#pragma omp parallel num_threads(threads) default(none) shared(tree, count, meters, shared)
#pragma omp single
    {
        Tree own = tree;
        count = countSpread(own, shared, meters, 1.0, -kLongTask - 1);
    }
    for (Meter& meter : meters)
        meter.flush();
    return count;
}

// The searches of one order counted to their ends, all on one team of
// threads, each search's root handed out as a task of its own.
template <typename Tree>
std::vector<SearchCount> countAllToEnd(const std::vector<const Peers*>& peers, int threads, Shared& shared)
{
    std::vector<SubtreeCount> counts(peers.size());
    std::vector<Meter> meters(static_cast<std::size_t>(threads));
    for (Meter& meter : meters)
        meter.bind(shared);
    const double weight = 1.0 / static_cast<double>(std::max<std::size_t>(peers.size(), 1));
    // Subtrees are handed out while fewer than this wait for a thread; on
    // one thread, never.
    int longest = 0;
    for (const Peers* p : peers)
        longest = std::max(longest, p->count);
    setUpSpread(shared, threads, longest);
#pragma omp parallel num_threads(threads) default(none) shared(peers, counts, meters, shared, weight)
#pragma omp single
    for (std::size_t i = 0; i < peers.size(); ++i) {
#pragma omp task default(none) firstprivate(i) shared(peers, counts, meters, shared, weight)
        {
            if (peers[i]->count == 0) {
                counts[i] = SubtreeCount{0, 1, 0};
            } else {
                Tree tree(*peers[i]);
                counts[i] = countSpread(tree, shared, meters, weight,
                                        meters[static_cast<std::size_t>(countingThread())].nodes() - kLongTask - 1);
            }
        }
    }
    for (Meter& meter : meters)
        meter.flush();
    std::vector<SearchCount> figures;
    for (std::size_t i = 0; i < peers.size(); ++i) {
        if (peers[i]->count == 0) {
            figures.push_back(kCompleteBoardCount);
            if (shared.progress)
                ++shared.progress->searchesDone;
            continue;
        }
        figures.push_back(figuresOf(counts[i], peers[i]->count, shared.stopped()));
        if (shared.progress)
            ++shared.progress->searchesDone;
    }
    return figures;
}

std::vector<SearchCount> countAllToEnd(SearchOrder order, const std::vector<const Peers*>& peers, int threads,
                                       Shared& shared)
{
    switch (order) {
    case SearchOrder::ForwardCheck:
        return countAllToEnd<ForwardCheckTree>(peers, threads, shared);
    case SearchOrder::FewestCandidates:
        return countAllToEnd<FewestCandidatesTree>(peers, threads, shared);
    case SearchOrder::Row:
    case SearchOrder::Propagate: // never asked for: countsItsTree
        break;
    }
    return countAllToEnd<RowTree>(peers, threads, shared);
}

// ---------------------------------------------------------------------
// Counting to a step cap, exactly.

// A subtree's figures as a probe found them, or nothing when it was larger
// than the probe's size.
using Probe = std::optional<SubtreeCount>;

// Subtrees this small are walked step by step once the cap or the first
// solution is found in them.
constexpr long long kWalkedSize = 1LL << 20;

// The search's figures so far in a walk to the cap, and where it stands.
struct Walk {
    long long used = 0;   // steps taken
    long long budget = 0; // the cap
    long long solutions = 0;
    long long first = -1; // the step of the first solution
    CountProgress* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;
    bool stopAtFirst = false; // the walk ends at the first solution

    // One step: false when the cap came first, or the first solution when
    // it is all the walk is for.
    bool step(bool solution)
    {
        if (used == budget)
            return false;
        ++used;
        if (solution) {
            ++solutions;
            if (first < 0) {
                first = used;
                return !stopAtFirst;
            }
        }
        return true;
    }
    // The most steps a subtree is counted to before it is opened up.
    long long largestCount(int threads) const
    {
        const long long share = (budget - used) / (256 * static_cast<long long>(threads));
        return std::clamp(share, kWalkedSize, stopAtFirst ? 16 * kWalkedSize : 1LL << 40);
    }
    void show()
    {
        if (!progress)
            return;
        progress->steps.store(used, std::memory_order_relaxed);
        progress->covered.store(static_cast<double>(used) / static_cast<double>(budget), std::memory_order_relaxed);
    }
};

// Walks the subtree below tree's state step by step (its root's placement
// already taken), its root's withdrawal included. False when the cap or
// a cancel came first.
template <typename Tree>
bool walkSteps(Tree& tree, Walk& walk)
{
    if (cancelCheckDue(static_cast<unsigned long long>(walk.used), kCancelCheckSteps) && isCancelled(walk.cancel)) {
        walk.cancelled = true;
        return false;
    }
    int at = 0;
    for (Mask digits = tree.choices(at); digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const bool full = tree.filled() + 1 == tree.size();
        if (!walk.step(full))
            return false;
        if (full)
            continue;
        const std::uint32_t changed = tree.place(at, d);
        const bool on = walkSteps(tree, walk);
        tree.undo(at, d, changed);
        if (!on)
            return false;
    }
    return walk.step(false);
}

// What one step of a walk's plan is: a step of its own (a placement, a
// solution's or a withdrawal), or a whole subtree to count.
struct Planned {
    enum Kind : std::uint8_t { Step, Solution, Subtree } kind;
    int subtree = 0;
};

template <typename Tree>
void plan(Tree& tree, int levels, std::vector<Planned>& steps, std::vector<Tree>& subtrees)
{
    int at = 0;
    for (Mask digits = tree.choices(at); digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        if (tree.filled() + 1 == tree.size()) {
            steps.push_back({Planned::Solution});
            continue;
        }
        steps.push_back({Planned::Step});
        const std::uint32_t changed = tree.place(at, d);
        tree.note(at, d);
        if (levels == 1 || tree.filled() + 1 == tree.size()) {
            steps.push_back({Planned::Subtree, static_cast<int>(subtrees.size())});
            subtrees.push_back(tree);
        } else {
            plan(tree, levels - 1, steps, subtrees);
        }
        tree.undo(at, d, changed);
    }
    steps.push_back({Planned::Step});
}

// Counts subtrees up to a size each, on every thread; Counter is the
// order's own counter of one subtree.
template <typename Tree, typename Counter>
class CappedWalker {
public:
    CappedWalker(Counter& counter, int threads, Walk& walk) : counter(counter), threads(threads), walk(walk) {}

    // The subtree below tree's state (its placement taken), its
    // withdrawal included. False when the cap or a cancel came first.
    bool below(Tree& tree)
    {
        if (walk.used == walk.budget)
            return walk.step(false);
        // A plan of at least a few subtrees for each thread.
        std::vector<Planned> steps;
        std::vector<Tree> subtrees;
        const std::size_t wanted = 16 * static_cast<std::size_t>(threads);
        for (int levels = 1;; ++levels) {
            steps.clear();
            subtrees.clear();
            plan(tree, levels, steps, subtrees);
            if (subtrees.size() >= wanted || levels >= tree.size() - tree.filled() - 1 ||
                steps.size() > 64 * wanted)
                break;
        }
        // The subtrees are counted a batch at a time, in the walk's order,
        // each up to a size: one larger than that is opened up in turn,
        // the batch's later ones kept for when the walk comes to them.
        // After a large one the next is counted alone, on every thread, as
        // its neighbours are likely large too; the batches grow again as
        // the subtrees come out small.
        std::vector<Probe> probes(subtrees.size());
        std::size_t probed = 0;
        std::size_t batch = 1;
        for (const Planned& step : steps) {
            if (step.kind != Planned::Subtree) {
                if (!walk.step(step.kind == Planned::Solution))
                    return false;
                continue;
            }
            const auto at = static_cast<std::size_t>(step.subtree);
            if (at >= probed) {
                const long long size = walk.largestCount(threads);
                const std::size_t end = std::min(subtrees.size(), at + batch);
                counter.count(subtrees, at, end, size, walk.cancel, probes);
                probed = end;
                if (isCancelled(walk.cancel)) {
                    walk.cancelled = true;
                    return false;
                }
            }
            const Probe& probe = probes[at];
            Tree& subtree = subtrees[at];
            batch = probe ? std::min(2 * batch, 4 * static_cast<std::size_t>(threads)) : 1;
            if (probe) {
                const long long cost = probe->steps();
                const bool wantFirst = walk.first < 0 && probe->solutions > 0;
                if (walk.used + cost <= walk.budget && (!wantFirst || probe->beforeFirst >= 0)) {
                    if (wantFirst) {
                        walk.first = walk.used + 2 * probe->beforeFirst - (subtree.size() - subtree.filled());
                        if (walk.stopAtFirst)
                            return false;
                    }
                    walk.used += cost;
                    walk.solutions += probe->solutions;
                    walk.show();
                    continue;
                }
                if (cost <= kWalkedSize) {
                    if (!walkSteps(subtree, walk))
                        return false;
                    continue;
                }
            }
            if (!below(subtree))
                return false;
        }
        walk.show();
        return true;
    }

private:
    Counter& counter;
    int threads;
    Walk& walk;
};

// The fc and mrv orders' subtrees counted by their own trees.
template <typename Tree>
struct TreeCounter {
    int threads = 1;

    void count(const std::vector<Tree>& subtrees, std::size_t begin, std::size_t end, long long size,
               const std::atomic<bool>* cancel, std::vector<Probe>& probes)
    {
        if (end - begin == 1 && threads > 1) {
            // One subtree on every thread.
            Shared shared;
            shared.cancel = cancel;
            shared.stepLimit = size;
            const SubtreeCount count = countSpreadOver(subtrees[begin], threads, shared);
            if (!shared.stopped())
                probes[begin] = count;
            return;
        }
        const auto from = static_cast<long long>(begin), to = static_cast<long long>(end);
        // No more threads than subtrees: a team's start and end cost
        // each thread, and a batch is often a single subtree.
        [[maybe_unused]] const int team = static_cast<int>(std::min<long long>(threads, to - from));
#pragma omp parallel for schedule(dynamic, 1) num_threads(team) default(none) \
    shared(subtrees, size, cancel, probes, from, to)
        for (long long i = from; i < to; ++i) {
            Shared shared;
            shared.cancel = cancel;
            shared.stepLimit = size;
            Meter meter;
            meter.bind(shared);
            Tree tree = subtrees[static_cast<std::size_t>(i)];
            const SubtreeCount count = countBelow(tree, meter);
            meter.flush();
            if (!shared.stopped())
                probes[static_cast<std::size_t>(i)] = count;
        }
    }
};

// The row order's subtrees counted run by run (node_count.h), each thread
// keeping its counter, and so its caches, from one batch to the next.
struct RowCounter {
    int threads = 1;
    const SearchEngine* engine = nullptr;
    std::vector<std::unique_ptr<RowSubtreeCounter>> counters;

    void count(const std::vector<RowTree>& subtrees, std::size_t begin, std::size_t end, long long size,
               const std::atomic<bool>* cancel, std::vector<Probe>& probes)
    {
        counters.resize(static_cast<std::size_t>(threads));
        const auto from = static_cast<long long>(begin), to = static_cast<long long>(end);
        // No more threads than subtrees: a team's start and end cost
        // each thread, and a batch is often a single subtree.
        [[maybe_unused]] const int team = static_cast<int>(std::min<long long>(threads, to - from));
#pragma omp parallel for schedule(dynamic, 1) num_threads(team) default(none) \
    shared(subtrees, size, cancel, probes, from, to)
        for (long long i = from; i < to; ++i) {
            auto& counter = counters[static_cast<std::size_t>(countingThread())];
            if (!counter)
                counter = std::make_unique<RowSubtreeCounter>(*engine);
            const RowTree& tree = subtrees[static_cast<std::size_t>(i)];
            SubtreeCount count;
            if (counter->count(tree.filled(), tree.units(), size, cancel, count))
                probes[static_cast<std::size_t>(i)] = count;
        }
    }
};

template <typename Tree, typename Counter>
bool walkToCap(const Peers& peers, Counter& counter, int threads, Walk& walk)
{
    Tree root(peers);
    CappedWalker<Tree, Counter> walker(counter, threads, walk);
    return walker.below(root);
}

} // namespace

bool countsItsTree(SearchOrder order)
{
    switch (order) {
    case SearchOrder::Row:
    case SearchOrder::ForwardCheck:
    case SearchOrder::FewestCandidates:
        return true;
    case SearchOrder::Propagate:
        break; // stepped
    }
    return false;
}

std::vector<SearchCount> countTreesToEnd(SearchOrder order, const std::vector<SearchEngine>& engines, int jobs,
                                         CountProgress* progress, const std::atomic<bool>* cancel)
{
    std::vector<std::unique_ptr<Peers>> owned;
    std::vector<const Peers*> peers;
    for (const SearchEngine& engine : engines) {
        owned.push_back(std::make_unique<Peers>(engine.values(), engine.list()));
        peers.push_back(owned.back().get());
    }
    Shared shared;
    shared.cancel = cancel;
    shared.progress = progress;
    return countAllToEnd(order, peers, threadsFor(jobs), shared);
}

OrderFigures countTreeToStep(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                             long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel,
                             long long steppedCap)
{
    OrderFigures figures;
    if (list.count == 0) {
        static_cast<SearchCount&>(figures) = kCompleteBoardCount;
        return figures;
    }
    const int threads = threadsFor(jobs);
    const SearchEngine engine(values, list);
    const Peers peers(values, list);

    // Counted to the end, or given up soon after the cap: the partial
    // figures are then those the threads had counted when they stopped.
    Shared shared;
    shared.cancel = cancel;
    shared.progress = progress;
    shared.stepLimit = stepCap;
    SearchCount counted;
    bool over = false;
    if (order == SearchOrder::Row) {
        CountProgress own;
        CountProgress& shown = progress ? *progress : own;
        const long long before = shown.steps;
        counted = countNodesToEnd(engine, threads, &shown, cancel, kNodeCountBudget, before + stepCap);
        over = counted.interrupted && !isCancelled(cancel);
    } else {
        counted = countAllToEnd(order, {&peers}, threads, shared).front();
        over = shared.overLimit;
    }
    over = over || counted.steps > stepCap;
    if (!over || isCancelled(cancel)) {
        static_cast<SearchCount&>(figures) = counted;
        figures.interrupted = counted.interrupted || isCancelled(cancel);
        return figures;
    }
    if (stepCap <= steppedCap) {
        // A near cap is stepped to: every figure at the cap exactly.
        const auto search = makeOrderedSearch(order, values, list);
        const bool done = search->advance(stepCap, 1, cancel) &&
                          (search->solutionCount() > 0 ? (figures.firstSolutionStep = search->stepCount(), true)
                                                       : true) &&
                          search->advance(stepCap, OrderedSearch::kNoLimit, cancel);
        figures.steps = search->stepCount();
        figures.solutions = search->solutionCount();
        figures.interrupted = !done;
        figures.exceeded = done && !search->exhausted();
        if (progress)
            progress->steps = figures.steps;
        return figures;
    }
    figures.exceeded = true;
    figures.solutionsTimed = true;
    figures.steps = stepCap;
    figures.solutions = counted.solutions;
    if (progress)
        progress->steps = stepCap;

    // The first solution's step, where it comes within the cap: a walk in
    // the search's order, its subtrees counted on every core.
    Walk walk;
    walk.budget = stepCap;
    walk.cancel = cancel;
    walk.stopAtFirst = true;
    switch (order) {
    case SearchOrder::Row: {
        RowCounter counter{threads, &engine, {}};
        walkToCap<RowTree>(peers, counter, threads, walk);
        break;
    }
    case SearchOrder::ForwardCheck: {
        TreeCounter<ForwardCheckTree> counter{threads};
        walkToCap<ForwardCheckTree>(peers, counter, threads, walk);
        break;
    }
    case SearchOrder::FewestCandidates: {
        TreeCounter<FewestCandidatesTree> counter{threads};
        walkToCap<FewestCandidatesTree>(peers, counter, threads, walk);
        break;
    }
    case SearchOrder::Propagate: // never asked for: countsItsTree
        break;
    }
    figures.firstSolutionStep = walk.first;
    figures.interrupted = walk.cancelled;
    return figures;
}

} // namespace nonagrid
