#pragma once

// The orders a search can take its choices in. Each fills the listed cells
// with the placement rule's digits, counts a step for every placement and
// every withdrawal, and goes on after each solution to the end:
//  - row: the listed cells in row-major order, digits ascending;
//  - fc (forward checking): the same, but a digit fits only when, with it
//    placed, every later listed cell still has a digit the rule allows;
//  - mrv (fewest candidates first): on each move forward, the empty listed
//    cell with the fewest digits the rule allows, the first among equals;
//  - prop (constraint propagation): the forced digits first, one a step,
//    then a choice as in mrv (propagate_search.h).
//
// Everything the programs know of an order is its row of the table below;
// a new order is a value here, its row in search_order.cpp and its search
// class (ordered_search.h).

#include "board.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nonagrid {

enum class SearchOrder { Row, ForwardCheck, FewestCandidates, Propagate };

// Every order, row first, as the programs list them.
inline constexpr std::array<SearchOrder, 4> kSearchOrders{SearchOrder::Row, SearchOrder::ForwardCheck,
                                                          SearchOrder::FewestCandidates, SearchOrder::Propagate};

// The row order's exact-count limit for the search map: its counter counts
// such a subtree in seconds; the other orders step, and stop sooner.
inline constexpr long long kExactStepLimit = 4'000'000'000LL;

class OrderedSearch;
class SearchLength;

// One order's row.
struct OrderRow {
    SearchOrder order;
    std::string_view name;        // on the command line: "row", "fc", "mrv", "prop"
    std::string_view desktopText; // the desktop program's name for it, in its source language (Traditional
                                  // Chinese), which it translates
    std::string_view englishText; // the same in English
    // The terminal program's --help line for it, its continuation lines
    // after a "\n".
    std::string_view help;
    std::unique_ptr<OrderedSearch> (*makeSearch)(const CellValues& values, const EmptyList& list);
    std::unique_ptr<SearchLength> (*makeLength)();
    // Its subtrees are counted by the row order's counter of whole runs
    // (node_count.h), in the map as in the counts; the other orders' trees
    // are counted cell by cell on every core (tree_count.h).
    bool countsOnEveryCore;
    // The search map counts a subtree exactly up to this many steps, and
    // estimates it beyond.
    long long exactStepLimit;
    // The generator's budget of measured search steps per puzzle; the
    // orders' searches run at about 250, 70, 7 and 3 million steps a second.
    long long generatorSteps;
};

// The table, in the order of kSearchOrders.
std::span<const OrderRow> orderTable();
const OrderRow& orderRow(SearchOrder order);

// The order's short name on a command line: "row", "fc", "mrv".
std::string_view orderName(SearchOrder order);
// The order a short name stands for; nothing for any other text.
std::optional<SearchOrder> orderNamed(std::string_view name);
// The orders' names in a sentence: "row, fc or mrv" with conjunction "or".
std::string orderNamesJoined(std::string_view conjunction);

} // namespace nonagrid
