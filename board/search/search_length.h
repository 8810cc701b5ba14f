#pragma once

// How many steps a puzzle's search takes to its end, in some order.

#include "board.h"
#include "search_order.h"

#include <atomic>
#include <limits>

namespace nonagrid {

// How long the search of a puzzle takes in some order: the generator asks
// this and nothing else of the order, so any order plugs in.
class SearchLength {
public:
    static constexpr long long kMoreThanCap = -1;
    static constexpr long long kCancelled = -2;

    virtual ~SearchLength() = default;
    // The steps of the whole search of values (0: empty, the listed cells
    // in row-major order), or kMoreThanCap once it is seen to pass cap
    // steps, or kCancelled when cancel was set meanwhile.
    virtual long long stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel) = 0;

protected:
    // The step count at which a search is given up: one past cap, or cap
    // itself when it is the largest count there is.
    static long long givenUpAt(long long cap) { return cap == std::numeric_limits<long long>::max() ? cap : cap + 1; }
};

// The row order: today's search, by SearchEngine, given up at cap + 1 steps.
class RowOrderLength : public SearchLength {
public:
    long long stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel) override;
};

// Any order, by its search (ordered_search.h), given up at cap + 1 steps.
class OrderedSearchLength : public SearchLength {
public:
    explicit OrderedSearchLength(SearchOrder order) : order(order) {}
    long long stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel) override;

private:
    SearchOrder order;
};

} // namespace nonagrid
