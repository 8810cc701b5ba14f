/*
 * Measures a puzzle's whole search by running it over a fresh list of empty cells, with a step
 * limit just past the cap, and sorts the outcome into a count, too many steps or cancelled.
 */
#include "search_length.h"

#include "ordered_search.h"
#include "search_engine.h"

#include <memory>

namespace nonagrid {

long long RowOrderLength::stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel)
{
    EmptyList list;
    list.rebuild(values);
    SearchEngine engine(values, list);
    const long long limit = givenUpAt(cap);
    if (!engine.advance(limit, SearchEngine::kNoLimit, cancel))
        return kCancelled;
    // Both tests are needed: with cap 100 the limit is 101, so a search that ends on step 101 is
    // exhausted yet too long, while a longer one stops there unexhausted.
    if (!engine.exhausted() || engine.stepCount() > cap)
        return kMoreThanCap;
    return engine.stepCount();
}

long long OrderedSearchLength::stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel)
{
    EmptyList list;
    list.rebuild(values);
    const std::unique_ptr<OrderedSearch> search = makeOrderedSearch(order, values, list);
    const long long limit = givenUpAt(cap);
    // A search shorter than the stretch between its looks at the flag would
    // end before it saw one set already.
    if ((cancel && cancel->load()) || !search->advance(limit, OrderedSearch::kNoLimit, cancel))
        return kCancelled;
    if (!search->exhausted() || search->stepCount() > cap)
        return kMoreThanCap;
    return search->stepCount();
}

} // namespace nonagrid
