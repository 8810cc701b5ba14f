#pragma once

// Counting a whole search, split into subtrees counted apart on several
// threads and added up: the same figures as SearchEngine::toEnd, sooner.

#include "search_engine.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace nonagrid {

struct SearchCount {
    long long steps = 0;     // the step counter at the end of the search
    long long solutions = 0;
    bool complete = true;    // false when cancelled: the figures counted so far
};

// What a count has done so far, for a progress display on another thread.
struct CountProgress {
    std::atomic<double> covered{0.0};  // share of the search tree counted, 0..1
    std::atomic<long long> steps{0};   // steps counted
};

// The whole search of engine's puzzle, from step 0 to its end, on up to
// jobs threads (0: all cores). The engine itself is not changed.
SearchCount countSearch(const SearchEngine& engine, int jobs, CountProgress* progress = nullptr,
                        const std::atomic<bool>* cancel = nullptr);

// The same for many searches at once, their subtrees shared out together;
// the figures of each, in the same order.
std::vector<SearchCount> countSearches(const std::vector<SearchEngine>& engines, int jobs,
                                       CountProgress* progress = nullptr, const std::atomic<bool>* cancel = nullptr);

// The number of threads jobs stands for (0: all cores).
int threadsFor(int jobs);

// work(i) for every i below n, on up to jobs threads, each i once.
void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work);

} // namespace nonagrid
