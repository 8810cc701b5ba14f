#include "search_count.h"

#include <omp.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace nonagrid {

namespace {

// A subtree: the digits of the first cells, and its share of the tree.
struct Subtree {
    std::vector<std::uint8_t> digits;
    double weight = 1.0;
};

} // namespace

int threadsFor(int jobs) { return jobs > 0 ? jobs : omp_get_num_procs(); }

void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work)
{
#pragma omp parallel for schedule(dynamic, 1) num_threads(threadsFor(jobs))
    for (std::size_t i = 0; i < n; ++i)
        work(i);
}

namespace {

// The subtrees of one search, and the steps of the cells visited above them.
struct Split {
    std::vector<Subtree> trees;
    int depth = 0;
    long long above = 0;
};

// Splits the tree level by level until there are at least wanted subtrees
// (or no level is left to split). Each cell visited above them costs its
// placements and its withdrawal; the subtrees count the rest.
Split split(const SearchEngine& base, std::size_t wanted)
{
    const int count = base.list().count;
    Split result;
    result.trees.push_back(Subtree{});
    while (result.depth < count - 1 && result.trees.size() < wanted && !result.trees.empty()) {
        std::vector<Subtree> below;
        SearchEngine probe = base;
        for (const Subtree& tree : result.trees) {
            for (int p = 0; p < result.depth; ++p)
                probe.placeAt(p, tree.digits[p]);
            const unsigned candidates = probe.candidates(result.depth);
            const int k = std::popcount(candidates);
            result.above += k + 1;
            for (unsigned c = candidates; c != 0; c &= c - 1) {
                Subtree child{tree.digits, tree.weight / k};
                child.digits.push_back(static_cast<std::uint8_t>(std::countr_zero(c)));
                below.push_back(std::move(child));
            }
            for (int p = 0; p < result.depth; ++p)
                probe.placeAt(p, 0);
        }
        result.trees = std::move(below);
        ++result.depth;
    }
    return result;
}

} // namespace

SearchCount countSearch(const SearchEngine& engine, int jobs, CountProgress* progress, const std::atomic<bool>* cancel)
{
    return countSearches({engine}, jobs, progress, cancel).front();
}

std::vector<SearchCount> countSearches(const std::vector<SearchEngine>& engines, int jobs, CountProgress* progress,
                                       const std::atomic<bool>* cancel)
{
    const int threads = threadsFor(jobs);
    std::vector<SearchCount> totals(engines.size());
    if (engines.empty())
        return totals;

    // Every search split, so that a long one among short ones is shared out
    // too; then all their subtrees on the threads at once.
    const std::size_t wanted = std::max<std::size_t>(64, 256 * static_cast<std::size_t>(threads) / engines.size());
    std::vector<SearchEngine> bases;
    std::vector<Split> splits;
    struct Task {
        std::size_t search;
        std::size_t tree;
    };
    std::vector<Task> tasks;
    for (std::size_t i = 0; i < engines.size(); ++i) {
        SearchEngine base = engines[i];
        base.reset();
        Split s = base.list().count == 0 ? Split{} : split(base, wanted);
        totals[i].steps = s.above;
        if (progress)
            progress->steps += s.above;
        for (std::size_t t = 0; t < s.trees.size(); ++t)
            tasks.push_back(Task{i, t});
        bases.push_back(std::move(base));
        splits.push_back(std::move(s));
    }

    struct Counted {
        long long steps = 0;
        long long solutions = 0;
        bool stopped = false;
    };
    std::vector<Counted> counted(tasks.size());
    const double share = 1.0 / static_cast<double>(engines.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Counted& c = counted[i];
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            c.stopped = true;
            continue;
        }
        const Split& s = splits[tasks[i].search];
        const Subtree& tree = s.trees[tasks[i].tree];
        SearchEngine part = bases[tasks[i].search];
        for (int p = 0; p < s.depth; ++p)
            part.placeAt(p, tree.digits[p]);
        part.setFloor(s.depth);
        c.stopped = !part.toEnd(cancel);
        c.steps = part.stepCount();
        c.solutions = part.solutionCount();
        if (progress) {
            progress->steps += c.steps;
            progress->covered += tree.weight * share;
        }
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        SearchCount& total = totals[tasks[i].search];
        total.steps += counted[i].steps;
        total.solutions += counted[i].solutions;
        if (counted[i].stopped)
            total.complete = false;
    }
    return totals;
}

} // namespace nonagrid
