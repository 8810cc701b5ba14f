/*
 * Puts search figures into words, each function building on the one before; only exactly 1 takes
 * the singular, and an interrupted count wraps the ordinary line to mark it as partial.
 */
#include "figures_line.h"

namespace nonagrid::console {

std::string solutionsText(long long solutions)
{
    return std::to_string(solutions) + (solutions == 1 ? " solution" : " solutions");
}

std::string countLine(long long solutions, long long steps)
{
    return solutionsText(solutions) + ", " + std::to_string(steps) + " steps";
}

std::string figuresLine(const SearchCount& figures)
{
    if (figures.interrupted)
        return "partial: " + countLine(figures.solutions, figures.steps) + " so far (interrupted)";
    return countLine(figures.solutions, figures.steps);
}

} // namespace nonagrid::console
