#pragma once

// The orders a search can take its choices in. Each fills the listed cells
// with the placement rule's digits, counts a step for every placement and
// every withdrawal, and goes on after each solution to the end:
//  - row: the listed cells in row-major order, digits ascending;
//  - fc (forward checking): the same, but a digit fits only when, with it
//    placed, every later listed cell still has a digit the rule allows;
//  - mrv (fewest candidates first): on each move forward, the empty listed
//    cell with the fewest digits the rule allows, the first among equals.

#include <array>
#include <optional>
#include <string_view>

namespace nonagrid {

enum class SearchOrder { Row, ForwardCheck, FewestCandidates };

// Every order, row first, as the programs list them.
inline constexpr std::array<SearchOrder, 3> kSearchOrders{SearchOrder::Row, SearchOrder::ForwardCheck,
                                                          SearchOrder::FewestCandidates};

// The order's short name on a command line: "row", "fc", "mrv".
std::string_view orderName(SearchOrder order);
// The order a short name stands for; nothing for any other text.
std::optional<SearchOrder> orderNamed(std::string_view name);

} // namespace nonagrid
