#pragma once

// Counting a search to its end without replaying its steps. To the end,
// the step count follows from the shape of the search tree alone:
//
//   steps = 2 * (prefixes the rule allows, short of a full list, the empty
//                one included) + solutions - 1
//
// since every such prefix is worked on once for each digit placed after it
// and once more to withdraw, and every placement makes a longer prefix.
// The order in which digits are tried does not change the count.
//
// The listed cells of one row that follow each other in the list constrain
// each other only by "all different", and their candidates are fixed once
// the search reaches the first of them. So the prefixes inside such a run
// and its complete fillings depend only on the run's tuple of candidate
// masks; each distinct tuple is searched once and kept in a cache of fixed
// size per thread.

#include "count_figures.h"
#include "search_engine.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace nonagrid {

// The cache memory each thread may use.
inline constexpr std::size_t kNodeCountBudget = std::size_t{64} << 20;

// The figures SearchEngine::toEnd reaches from step 0 on engine's puzzle,
// with the step of the first solution, counted on up to jobs threads (0:
// all cores); the same for any jobs. A board with no empty cell is its own
// one solution, at step 0. A cancelled count is marked interrupted, its
// figures the part counted.
// budget: each thread's cache memory; small budgets only make it slower.
SearchCount countNodesToEnd(const SearchEngine& engine, int jobs, CountProgress* progress = nullptr,
                            const std::atomic<bool>* cancel = nullptr, std::size_t budget = kNodeCountBudget);

// The same for many searches at once, in their order.
std::vector<SearchCount> countNodesToEnd(const std::vector<SearchEngine>& engines, int jobs,
                                         CountProgress* progress = nullptr, const std::atomic<bool>* cancel = nullptr,
                                         std::size_t budget = kNodeCountBudget);

} // namespace nonagrid
