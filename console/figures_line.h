#pragma once

// How the terminal program's batch modes write a search's figures.

#include "count_figures.h"

#include <string>

namespace nonagrid::console {

// "1 solution", "0 solutions".
std::string solutionsText(long long solutions);

// "1 solution, 26382 steps".
std::string countLine(long long solutions, long long steps);

// The count line, or for a cancelled count "partial: <count line> so far
// (interrupted)".
std::string figuresLine(const SearchCount& figures);

} // namespace nonagrid::console
