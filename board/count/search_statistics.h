#pragma once

// The statistics of a search, in every order, told step by step:
//  - placements: the steps that leave a digit in a cell (in prop, the
//    forced digits and the choices);
//  - backs: the steps that empty a cell and go back, the last step of a
//    search among them; steps = placements + backs;
//  - forced: the forced digits placed (0 outside prop);
//  - dead ends: in row, fc and mrv, the steps at a cell reached afresh that
//    find no digit (in fc, none that passes its check); in prop, the times
//    the board is found blocked, at the start too;
//  - deepest: the most listed cells filled at once;
//  - placements by depth: how many placements left d cells filled, d from
//    1 to the deepest.

#include "board.h"
#include "count_figures.h"
#include "ordered_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace nonagrid {

struct SearchStatistics {
    std::uint64_t placements = 0;
    std::uint64_t backs = 0;
    std::uint64_t forced = 0;
    std::uint64_t deadEnds = 0;
    int deepest = 0;
    // [d]: the placements that left d cells filled; [0] stays 0.
    std::array<std::uint64_t, kCells + 1> placementsByDepth{};

    std::uint64_t steps() const { return placements + backs; }
    // Adds the figures of another part of a search (a subtree counted on
    // another thread, say).
    SearchStatistics& merge(const SearchStatistics& other);
    bool operator==(const SearchStatistics&) const = default;
};

// Keeps the statistics of a search as it steps.
class StatisticsTally {
public:
    // From the search as it stands, taken to be at its start: a board the
    // order finds blocked at once is a dead end already.
    explicit StatisticsTally(const OrderedSearch& search);
    // After each step, with what the step changed. A template, so that a
    // search of a known order is asked directly.
    template <typename Search>
    void add(const Search& search, const StepChange& change)
    {
        if (change.after != 0) {
            const int depth = search.filledCount();
            ++figures.placements;
            ++figures.placementsByDepth[depth];
            figures.forced += search.forcedAt(change.cell);
            figures.deepest = std::max(figures.deepest, depth);
        } else {
            ++figures.backs;
        }
        figures.deadEnds += search.stepFoundDeadEnd(change);
    }
    const SearchStatistics& statistics() const { return figures; }

private:
    SearchStatistics figures;
};

// A count's figures with the statistics of the same steps.
struct OrderStatistics : OrderFigures {
    SearchStatistics statistics;
};

// The search of values over list in order from step 0 to its end, one step
// at a time on the caller's thread, stopping once stepCap steps are counted
// (exceeded) or when cancel is set (interrupted: the figures so far). A
// board with no empty cell is its own one solution, at step 0, with no
// step. progress, when given, is kept up to date for another thread.
OrderStatistics statisticsOf(SearchOrder order, const CellValues& values, const EmptyList& list,
                             long long stepCap = kOrderStepCap, CountProgress* progress = nullptr,
                             const std::atomic<bool>* cancel = nullptr);

} // namespace nonagrid
