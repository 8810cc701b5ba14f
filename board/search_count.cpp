#include "search_count.h"

#include <omp.h>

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

SearchCount countSearch(const SearchEngine& engine, int jobs, CountProgress* progress, const std::atomic<bool>* cancel)
{
    const int threads = threadsFor(jobs);
    const int count = engine.list().count;
    SearchCount total;
    if (count == 0)
        return total;

    // Split the tree level by level until there are enough subtrees to keep
    // every thread busy. Each cell visited above them costs its placements
    // and its withdrawal; the subtrees count the rest.
    SearchEngine base = engine;
    base.reset();
    const std::size_t wanted = 64 * static_cast<std::size_t>(threads);
    std::vector<Subtree> level{Subtree{}};
    int depth = 0;
    long long above = 0;
    while (depth < count - 1 && level.size() < wanted && !level.empty()) {
        std::vector<Subtree> below;
        SearchEngine probe = base;
        for (const Subtree& tree : level) {
            for (int p = 0; p < depth; ++p)
                probe.placeAt(p, tree.digits[p]);
            const unsigned candidates = probe.candidates(depth);
            const int k = std::popcount(candidates);
            above += k + 1;
            for (unsigned c = candidates; c != 0; c &= c - 1) {
                Subtree child{tree.digits, tree.weight / k};
                child.digits.push_back(static_cast<std::uint8_t>(std::countr_zero(c)));
                below.push_back(std::move(child));
            }
            for (int p = 0; p < depth; ++p)
                probe.placeAt(p, 0);
        }
        level = std::move(below);
        ++depth;
    }
    total.steps = above;
    if (progress)
        progress->steps += above;

    long long steps = 0, solutions = 0;
    bool stopped = false;
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads) reduction(+ : steps, solutions) \
    reduction(|| : stopped)
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            stopped = true;
            continue;
        }
        SearchEngine part = base;
        for (int p = 0; p < depth; ++p)
            part.placeAt(p, level[i].digits[p]);
        part.setFloor(depth);
        if (!part.toEnd(cancel))
            stopped = true;
        steps += part.stepCount();
        solutions += part.solutionCount();
        if (progress) {
            progress->steps += part.stepCount();
            progress->covered += level[i].weight;
        }
    }
    total.steps += steps;
    total.solutions = solutions;
    total.complete = !stopped;
    return total;
}

} // namespace nonagrid
