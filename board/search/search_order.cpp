/*
 * Keeps the constant table from which a search order's names, help text, limits and factories are
 * looked up. Lookup by value indexes the table directly, lookup by name scans it, and a
 * compile-time check ties row positions to enum values. The factories are plain function pointers,
 * so each row points at its own template instance.
 */
#include "search_order.h"

#include "ordered_search.h"
#include "propagate_search.h"
#include "search_length.h"

namespace nonagrid {

namespace {

template <class Search>
std::unique_ptr<OrderedSearch> make(const CellValues& values, const EmptyList& list)
{
    return std::make_unique<Search>(values, list);
}

template <class Length>
std::unique_ptr<SearchLength> measure()
{
    return std::make_unique<Length>();
}

// makeLength takes no arguments, so the order is fixed as a template argument and handed to the
// constructor here.
template <SearchOrder Order>
std::unique_ptr<SearchLength> measureInOrder()
{
    return std::make_unique<OrderedSearchLength>(Order);
}

// Rows stand in enum order. A row left out would be zero-filled at the end, its order reading as
// Row, and the check below would stop the build.
constexpr std::array<OrderRow, kSearchOrders.size()> kTable{{
    {SearchOrder::Row, "row", "依序", "Row by row", "the empty cells row by row, digits ascending.",
     &make<RowOrderSearch>, &measure<RowOrderLength>, true, kExactStepLimit, 4'000'000'000LL},
    {SearchOrder::ForwardCheck, "fc", "依序並前瞻", "Row by row, checking ahead",
     "the same, but a digit is skipped when, with it placed, a later empty cell would\n"
     "have no digit left (forward checking).",
     &make<ForwardCheckSearch>, &measureInOrder<SearchOrder::ForwardCheck>, false, 200'000'000, 1'000'000'000},
    {SearchOrder::FewestCandidates, "mrv", "候選最少優先", "Fewest candidates first",
     "each time the search moves on, the empty cell with the fewest digits allowed,\n"
     "the first row by row among equals.",
     &make<FewestCandidatesSearch>, &measureInOrder<SearchOrder::FewestCandidates>, false, 20'000'000,
     100'000'000},
    {SearchOrder::Propagate, "prop", "約束傳播", "Constraint propagation",
     "first the forced digits, one a step (a cell's only digit, or a unit's only\n"
     "cell for a digit), then a choice as in mrv (constraint propagation).",
     &make<PropagateSearch>, &measureInOrder<SearchOrder::Propagate>, false, 20'000'000, 20'000'000},
}};

constexpr bool inOrderOfTheList()
{
    for (std::size_t k = 0; k < kSearchOrders.size(); ++k)
        if (static_cast<std::size_t>(kSearchOrders[k]) != k || kTable[k].order != kSearchOrders[k])
            return false;
    return true;
}
// orderRow looks a row up by the order's value.
static_assert(inOrderOfTheList());

} // namespace

std::span<const OrderRow> orderTable() { return kTable; }

// Indexes without a bounds check, so order must be one of the listed enumerators.
const OrderRow& orderRow(SearchOrder order) { return kTable[static_cast<std::size_t>(order)]; }

std::string_view orderName(SearchOrder order) { return orderRow(order).name; }

std::optional<SearchOrder> orderNamed(std::string_view name)
{
    for (const OrderRow& row : kTable)
        if (row.name == name)
            return row.order;
    return std::nullopt;
}

std::string orderNamesJoined(std::string_view conjunction)
{
    std::string joined;
    for (std::size_t k = 0; k < kTable.size(); ++k) {
        // With four rows and the conjunction "or", a comma goes before the second and third names
        // and " or " before the last: "row, fc, mrv or prop".
        if (k > 0)
            joined += k + 1 == kTable.size() ? " " + std::string(conjunction) + " " : std::string(", ");
        joined += kTable[k].name;
    }
    return joined;
}

} // namespace nonagrid
