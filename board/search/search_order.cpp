#include "search_order.h"

namespace nonagrid {

std::string_view orderName(SearchOrder order)
{
    switch (order) {
    case SearchOrder::ForwardCheck:
        return "fc";
    case SearchOrder::FewestCandidates:
        return "mrv";
    case SearchOrder::Row:
        break;
    }
    return "row";
}

std::optional<SearchOrder> orderNamed(std::string_view name)
{
    for (SearchOrder order : kSearchOrders)
        if (orderName(order) == name)
            return order;
    return std::nullopt;
}

} // namespace nonagrid
