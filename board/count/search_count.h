#pragma once

// Counting searches: a whole search counted by its prefixes on several
// threads (node_count.h: the same figures as SearchEngine::toEnd, sooner),
// or run in order when its solutions or a limit are wanted; and
// advancing one search a stretch at a time, with progress and cancel.

#include "count_figures.h"
#include "search_engine.h"
#include "search_order.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace nonagrid {

class OrderedSearch;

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
// own one solution, found at step 0. A plain count counts the order's
// tree (node_count.h for the row order, tree_count.h for every order), its
// searches split and shared out together; with solutions or a limit, each
// search runs in its order (ordered_search.h) on one thread, and the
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

} // namespace nonagrid
