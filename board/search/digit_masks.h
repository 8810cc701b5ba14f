#pragma once

// Sets of digits as bit masks (bit d for digit d, 1..9), as the fast
// searches keep them.

#include <bit>
#include <cstdint>

namespace nonagrid::digit_masks {

using Mask = std::uint16_t;

inline constexpr Mask kDigits = 0x3FE; // bits 1..9

// The digits above v, and below it, as bits.
constexpr Mask above(int v) { return static_cast<Mask>(kDigits & ~((2u << v) - 1)); }
constexpr Mask below(int v) { return static_cast<Mask>(kDigits & ((1u << v) - 1)); }

// The lowest and the highest digit of a set; highest is 0 for none.
inline int lowest(Mask bits) { return std::countr_zero(bits); }
inline int highest(Mask bits) { return bits ? 15 - std::countl_zero(bits) : 0; }

} // namespace nonagrid::digit_masks
