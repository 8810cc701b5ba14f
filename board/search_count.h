#pragma once

// Counting searches: a whole search counted by its prefixes on several
// threads (node_count.h: the same figures as SearchEngine::toEnd, sooner),
// or run in order when its solutions or a limit are wanted; and
// advancing one search a stretch at a time, with progress and cancel.

#include "search_engine.h"
#include "search_order.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace nonagrid {

class OrderedSearch;

// The figures of one search.
struct SearchCount {
    long long steps = 0;              // the step counter at the end, or when the limit was reached
    long long solutions = 0;
    long long firstSolutionStep = -1; // the step counter when the first solution appeared; -1: none, or not
                                      // known when the count was cancelled
    bool interrupted = false;         // cancelled: the figures counted so far
};

// A count stopped at a step cap: its figures (a cancelled count is
// interrupted), and whether the cap came before the end. Past the cap,
// solutions are those found so far, a figure that depends on timing.
struct OrderFigures : SearchCount {
    bool exceeded = false;
    bool solutionsTimed = false; // past the cap, solutions is what the threads had found when they stopped
};

// What a board with no empty cell counts as, in every order: its own one
// solution, found at step 0.
inline constexpr SearchCount kCompleteBoardCount{0, 1, 0, false};

// What a count has done so far, for a progress display on another thread.
struct CountProgress {
    std::atomic<double> covered{0.0};      // share of the work counted, 0..1, each search weighing the same
    std::atomic<long long> steps{0};       // steps counted
    std::atomic<long long> searchesDone{0}; // searches whose figures are known
};

// What a count is asked for.
struct CountRequest {
    long long limit = 0;    // stop at the limit-th solution; 0 for none
    bool solutions = false; // hand over every solution, in the search's order
    int jobs = 0;           // threads; 0 for every core
    SearchOrder order = SearchOrder::Row;
};

// Receives a count's solutions and figures in the order of the searches:
// every solution of a search (when asked for), then its figures, then the
// next search's. Called from the counting threads, one call at a time.
struct CountReceiver {
    std::function<void(std::size_t search, const CellValues& solution)> solution;
    std::function<void(std::size_t search, const SearchCount& figures)> figures;
};

// Counts the search of each engine's puzzle from step 0 (the engines are not
// changed) on up to request.jobs threads. A board with no empty cell is its
// own one solution, found at step 0. A plain count counts the tree's
// prefixes (node_count.h for the row order, tree_count.h for the others),
// its searches split and shared out together; with solutions or a limit,
// each search runs in order (ordered_search.h) on one thread, and the
// solutions a search finds before its turn to
// hand them over are held to a bounded number, its thread waiting beyond
// that. A set cancel stops the count: the figures are then those counted so
// far, marked interrupted, and a search not begun is not handed over.
std::vector<SearchCount> countSearches(const std::vector<SearchEngine>& engines, const CountRequest& request,
                                       const CountReceiver& receiver = {}, CountProgress* progress = nullptr,
                                       const std::atomic<bool>* cancel = nullptr);

// The whole search of engine's puzzle, from step 0 to its end, on up to
// jobs threads (0: all cores). The engine itself is not changed.
SearchCount countSearch(const SearchEngine& engine, int jobs, CountProgress* progress = nullptr,
                        const std::atomic<bool>* cancel = nullptr);

// Advances engine as SearchEngine::advance does, a stretch of steps at a
// time, so that progress (the share of the tree left behind, or of the steps
// to maxSteps, whichever is further) and cancel are looked at between
// stretches. False when cancelled.
bool advanceInStretches(SearchEngine& engine, long long maxSteps, long long maxSolutions,
                        const std::atomic<bool>* cancel, CountProgress* progress = nullptr);
// The same for a search in any order (ordered_search.h).
bool advanceInStretches(OrderedSearch& search, long long maxSteps, long long maxSolutions,
                        const std::atomic<bool>* cancel, CountProgress* progress = nullptr);

// The number of threads jobs stands for (0: all cores).
int threadsFor(int jobs);
// The number of the counting thread the caller runs on, from 0 (always 0
// where the counts run on one thread).
int threadIndex();

// work(i) for every i below n, on up to jobs threads, each i once.
void forEachParallel(std::size_t n, int jobs, const std::function<void(std::size_t)>& work);

} // namespace nonagrid
