#pragma once

// The work of the board view's jumps, each on an engine of its own off the
// UI thread: told to stop by cancel, saying how far it is in progress.
// Each returns false when cancelled.

#include "search_count.h"
#include "ordered_search.h"
#include "search_engine.h"
#include "search_facts.h"
#include "search_order.h"
#include "search_tree.h"

#include <atomic>

namespace nonagrid {

bool jumpToNextSolution(SearchEngine& engine, const std::atomic<bool>& cancel, CountProgress& progress);
bool jumpToEnd(SearchEngine& engine, const std::atomic<bool>& cancel, CountProgress& progress);
bool jumpToStep(SearchEngine& engine, long long target, const std::atomic<bool>& cancel, CountProgress& progress);

// The same jumps in any order, on a search of its own, in stretches
// between which they look at cancel and report the search's progress.
bool jumpToNextSolution(OrderedSearch& search, const std::atomic<bool>& cancel, CountProgress& progress);
bool jumpToEnd(OrderedSearch& search, const std::atomic<bool>& cancel, CountProgress& progress);
bool jumpToStep(OrderedSearch& search, long long target, const std::atomic<bool>& cancel, CountProgress& progress);

// The steps a jump counts on its progress on the way, as far as they are
// known; -1 where not. To the end of a search whose whole takes total
// steps, from step from: the row order counts its end from step 0.
long long stepsCountedToEnd(SearchOrder order, long long from, long long total);
// To step target: a step behind is gone back to without counting, except
// that the row order's way from step 0 counts every step to it.
long long stepsCountedToStep(SearchOrder order, long long from, long long target);

// To the next solution from step from, with found solutions shown, as far
// as tree, the whole search's, tells where that solution is; after the
// last one, to the end. A search at its end goes again from step 0.
long long stepsCountedToNextSolution(const SearchTree& tree, long long from, long long found, bool atEnd);

} // namespace nonagrid
