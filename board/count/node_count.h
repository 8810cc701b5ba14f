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
#include "tree_count.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace nonagrid {

// The cache memory each thread may use.
inline constexpr std::size_t kNodeCountBudget = std::size_t{64} << 20;
// The cache memory of all the threads of one count together: where many
// count at once, each has its share of it, up to the budget above. Fifteen
// threads with 64 MB each took the desktop program past 400 MB.
inline constexpr std::size_t kNodeCountMemory = std::size_t{160} << 20;
// Each thread's budget where this many threads count at once.
std::size_t nodeCountBudget(int threads);

// The figures SearchEngine::toEnd reaches from step 0 on engine's puzzle,
// with the step of the first solution, counted on up to jobs threads (0:
// all cores); the same for any jobs. A board with no empty cell is its own
// one solution, at step 0. A cancelled count is marked interrupted, its
// figures the part counted.
// budget: each thread's cache memory, at most its share of
// kNodeCountMemory; small budgets only make it slower.
// stepLimit: when not negative, the count gives up (interrupted) soon after
// more steps than this are counted.
SearchCount countNodesToEnd(const SearchEngine& engine, int jobs, CountProgress* progress = nullptr,
                            const std::atomic<bool>* cancel = nullptr, std::size_t budget = kNodeCountBudget,
                            long long stepLimit = -1);

// The same for many searches at once, in their order.
std::vector<SearchCount> countNodesToEnd(const std::vector<SearchEngine>& engines, int jobs,
                                         CountProgress* progress = nullptr, const std::atomic<bool>* cancel = nullptr,
                                         std::size_t budget = kNodeCountBudget);

// Subtrees of one search counted one after another on the caller's
// thread, its caches kept from one to the next.
class RowSubtreeCounter {
public:
    // The default budget is each thread's where every core counts. With
    // statistics, the counts tell the subtrees' statistics too, from
    // caches of fewer entries.
    explicit RowSubtreeCounter(const SearchEngine& engine, std::size_t budget = nodeCountBudget(threadsFor(0)),
                               bool statistics = false);
    ~RowSubtreeCounter();
    RowSubtreeCounter(const RowSubtreeCounter&) = delete;
    RowSubtreeCounter& operator=(const RowSubtreeCounter&) = delete;

    // The subtree below the board where the list's first `filled` cells
    // hold digits, units the digits standing in every unit (givens and
    // those cells): its prefixes and solutions (firstStep is not told),
    // and where the counter keeps statistics and statistics is given, the
    // statistics of its steps from the placement of its root (the
    // placement that filled cell `filled`, where there is one) to its
    // withdrawal. False when it takes more than maxSteps steps or cancel
    // is set.
    bool count(int filled, const UnitDigits& units, long long maxSteps, const std::atomic<bool>* cancel,
               SubtreeCount& figures, SearchStatistics* statistics = nullptr);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace nonagrid
