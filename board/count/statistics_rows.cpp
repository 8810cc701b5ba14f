/*
 * Turns one search's figures into a text row, either CSV or a JSON object, without a line end, so
 * the caller adds it. Both forms read the same figures; CSV marks a cut-short search inside its
 * order field, while JSON keeps the order name bare and adds a key.
 */
#include "statistics_rows.h"

namespace nonagrid {

namespace {

std::string orderField(SearchOrder order, const OrderStatistics& figures)
{
    std::string field(orderName(order));
    // Interruption is tested first, so a search with both flags set reads as partial.
    if (figures.interrupted)
        field += " (partial)";
    else if (figures.exceeded)
        field += " (not ended)";
    return field;
}

} // namespace

std::string statsCsvRow(int puzzle, SearchOrder order, const OrderStatistics& figures)
{
    const SearchStatistics& s = figures.statistics;
    // The fields must keep the sequence of kStatsHeader, since nothing else ties a value to its
    // column.
    std::string row = std::to_string(puzzle) + "," + orderField(order, figures) + "," +
                      std::to_string(figures.solutions) + "," + std::to_string(figures.steps) + ",";
    // A negative step means no solution was found; the commas around the field are still written,
    // so later columns don't shift.
    if (figures.firstSolutionStep >= 0)
        row += std::to_string(figures.firstSolutionStep);
    row += "," + std::to_string(s.placements) + "," + std::to_string(s.backs) + "," + std::to_string(s.forced) + "," +
           std::to_string(s.deadEnds) + "," + std::to_string(s.deepest);
    return row;
}

std::string statsJsonRow(int puzzle, SearchOrder order, const OrderStatistics& figures)
{
    const SearchStatistics& s = figures.statistics;
    std::string row = "{\"puzzle\":" + std::to_string(puzzle) + ",\"order\":\"" + std::string(orderName(order)) +
                      "\",\"solutions\":" + std::to_string(figures.solutions) +
                      ",\"steps\":" + std::to_string(figures.steps) + ",\"first_solution\":" +
                      (figures.firstSolutionStep >= 0 ? std::to_string(figures.firstSolutionStep) : "null") +
                      ",\"placements\":" + std::to_string(s.placements) + ",\"backs\":" + std::to_string(s.backs) +
                      ",\"forced\":" + std::to_string(s.forced) + ",\"dead_ends\":" + std::to_string(s.deadEnds) +
                      ",\"deepest\":" + std::to_string(s.deepest) + ",\"placements_by_depth\":[";
    // Depth 0 is skipped; a deepest of 3 writes entries 1, 2 and 3, and 0 leaves an empty array.
    for (int d = 1; d <= s.deepest; ++d)
        row += (d > 1 ? "," : "") + std::to_string(s.placementsByDepth[d]);
    row += "]";
    if (figures.interrupted)
        row += ",\"partial\":true";
    else if (figures.exceeded)
        row += ",\"not_ended\":true";
    return row + "}";
}

} // namespace nonagrid
