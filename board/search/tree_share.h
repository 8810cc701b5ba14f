#pragma once

// A search's place among all its ways, as a number in mixed radix: at each
// of its first choices, the options left behind over all it had. What the
// orders' progress is judged from.

#include <bit>
#include <cstdint>

namespace nonagrid {

class TreeShare {
public:
    using Mask = std::uint16_t; // bit d for digit d, 1..9
    static constexpr int kDepth = 16;

    // One more choice: digit taken among options, the search below it done
    // when finished is set. False once nothing more can be told (no digit
    // yet, or no options).
    bool add(Mask options, int digit, bool finished = false)
    {
        const int all = std::popcount(options);
        if (digit == 0 || all == 0)
            return false;
        const int upTo = finished ? digit + 1 : digit;
        const auto left = static_cast<Mask>(options & ((1u << upTo) - 1));
        share += weight * std::popcount(left) / all;
        weight /= all;
        return true;
    }
    double value() const { return share; }

private:
    double share = 0.0;
    double weight = 1.0;
};

} // namespace nonagrid
