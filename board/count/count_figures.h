#pragma once

// What every count reports: the figures of a search and the progress of a
// count in flight; and the threads a count runs on.

#include <atomic>
#include <cstddef>
#include <functional>

namespace nonagrid {

// The figures of one search.
struct SearchCount {
    long long steps = 0;              // the step counter at the end, or when the limit was reached
    long long solutions = 0;
    long long firstSolutionStep = -1; // the step counter when the first solution appeared; -1: none, or not
                                      // known when the count was cancelled
    bool interrupted = false;         // cancelled: the figures counted so far
};

// Past this many steps a search is reported as not ended.
inline constexpr long long kOrderStepCap = 1'000'000'000'000;

// A count stopped at a step cap: its figures (a cancelled count is
// interrupted), and whether the cap came before the end. Past the cap, the
// figures are those of the steps up to it.
struct OrderFigures : SearchCount {
    bool exceeded = false;
};

// A search's steps to its end from the shape of its tree: every prefix the
// rule allows, short of a full list (the empty one included), is worked on
// once for each digit placed after it and once more to withdraw, and every
// placement makes a longer prefix; the empty prefix has no placement of its
// own. So steps = 2 * prefixes + solutions - 1, whatever the order of the
// digits. For counts, or for the means of an estimate.
//
// Below a placed prefix, the same holds without the - 1: the steps inside
// a subtree, its root's placement and withdrawal included. For what a count
// shows of a part of the tree.
template <typename Number>
constexpr Number stepsInSubtree(Number prefixes, Number solutions)
{
    return 2 * prefixes + solutions;
}

template <typename Number>
constexpr Number stepsFromPrefixes(Number prefixes, Number solutions)
{
    return stepsInSubtree(prefixes, solutions) - 1;
}

// The step at which a search's first solution appears, from the prefixes
// before it (the empty one and the solution's own included) and the
// length of its list: every prefix before it was placed and, but for the
// solution's own, withdrawn.
template <typename Number>
constexpr Number firstSolutionStepFrom(Number before, Number length)
{
    return 2 * before - length;
}

// What a board with no empty cell counts as, in every order: its own one
// solution, found at step 0.
inline constexpr SearchCount kCompleteBoardCount{0, 1, 0, false};

// What a count has done so far, for a progress display on another thread.
struct CountProgress {
    std::atomic<double> covered{0.0};      // share of the work counted, 0..1, each search weighing the same
    std::atomic<long long> steps{0};       // steps counted
    std::atomic<long long> searchesDone{0}; // searches whose figures are known
    // Once a count has passed its cap, the walk to the cap that finds the
    // figures of the steps up to it: on, and what it has found so far.
    std::atomic<bool> pastCap{false};
    std::atomic<long long> firstSolutionStep{-1}; // -1 until the walk has reached it
    std::atomic<long long> solutions{0};
};

// The number of threads jobs stands for (0: all cores; one where the
// build has no OpenMP).
int threadsFor(int jobs);
// The index of the counting thread that calls it, from 0.
int countingThread();
// Adds amount to a share that other threads read and add to.
void addShare(std::atomic<double>& share, double amount);

// Gives the memory a count freed back to the system: the allocator keeps
// what each counting thread freed for that thread otherwise.
void releaseCountMemory();

// Has every large block (a counter's tables, up to megabytes each) mapped
// on its own from here on, so that it goes back to the system the moment it
// is freed. glibc otherwise raises the size it maps apart to that of each
// large block freed, and serves the next count's tables from the counting
// threads' arenas, which keep the pages when the count ends: with every
// core counting, tens of megabytes more after each count, which a trim
// does not give back.
void mapLargeBlocksApart();

// work(i) for every i below n, on up to jobs threads, each i once.
void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work);

} // namespace nonagrid
