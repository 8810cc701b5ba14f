#pragma once

// How far a search has come, as the share of its tree left behind: its
// place among all its ways, read as a number in mixed radix from its first
// choices. Every order judges its progress so.

#include "board.h"
#include "digit_masks.h"

#include <bit>

namespace nonagrid {

// A search's place among all its ways, as a number in mixed radix: at each
// of its first choices, the options left behind over all it had.
class TreeShare {
public:
    static constexpr int kDepth = 16;

    // One more choice: digit taken among options, the search below it done
    // when finished is set. False once nothing more can be told (no digit
    // yet, or no options).
    bool add(DigitMask options, int digit, bool finished = false)
    {
        const int all = std::popcount(options);
        if (digit == 0 || all == 0)
            return false;
        const auto behind = static_cast<DigitMask>(options & digitsBelow(finished ? digit + 1 : digit));
        share += weight * std::popcount(behind) / all;
        weight /= all;
        return true;
    }
    double value() const { return share; }

private:
    double share = 0.0;
    double weight = 1.0;
};

// The share of a search whose choices so far are the list positions
// positionAt(0 .. chosen - 1), the digits they hold now, each among the
// options the rule gave it with the cells chosen before it filled. The last
// one's search below its digit is done, if it has one: the search came back
// to it, or it completed a solution.
template <typename PositionAt>
double chosenShare(const CellValues& cells, const EmptyList& list, int chosen, PositionAt positionAt)
{
    UnitDigits standing = digitsInUnits(cells, list);
    TreeShare share;
    for (int i = 0; i < chosen && i < TreeShare::kDepth; ++i) {
        const int index = list.entries[positionAt(i)];
        const auto options = static_cast<DigitMask>(~takenIn(standing, kUnitsOfCell[index]) & kAllDigits);
        if (!share.add(options, cells[index], i == chosen - 1))
            break;
        toggleIn(standing, kUnitsOfCell[index], digitBit(cells[index]));
    }
    return share.value();
}

} // namespace nonagrid
