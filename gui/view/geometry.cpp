/*
 * Scales an int by a fraction, with the product held in 64 bits.
 */
#include "geometry.h"

#include <cstdint>

namespace nonagrid {

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7 gives -4.
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace nonagrid
