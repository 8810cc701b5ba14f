#pragma once

// Reading a decimal number the way the C library's "%d" does. The puzzle
// readers and the options dialog's interval box read numbers this way.

#include <cstddef>
#include <string_view>

namespace nonagrid {

enum class NumberScan { Read, NoNumber, TooLarge };

inline bool isSpaceChar(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool isDigitChar(int c) { return c >= '0' && c <= '9'; }

// More digits than any count or entry needs, leading zeros included: such a
// number is TooLarge, so that a reader never holds a run of them while it
// looks for the number's end.
inline constexpr std::size_t kLongestNumber = 32;

// The number at the start of some characters, after any white space: an
// optional sign and decimal digits, read through at(i), the character i
// places on (-1 past the end). On Read, length is how many characters it
// took. Stops looking as soon as the number is out of range or longer than
// kLongestNumber digits, however many digits follow.
template <typename At>
NumberScan scanNumberAt(At at, std::size_t& length, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (at(0) == '+' || at(0) == '-') {
        negative = at(0) == '-';
        i = 1;
    }
    if (!isDigitChar(at(i)))
        return NumberScan::NoNumber;
    // Accumulate negatively so that INT_MIN itself can be read.
    constexpr long long kMin = -2147483648LL;
    long long n = 0;
    const std::size_t first = i;
    for (; isDigitChar(at(i)); ++i) {
        n = n * 10 - (at(i) - '0');
        if (n < kMin - 1 || i - first >= kLongestNumber)
            return NumberScan::TooLarge;
    }
    if (!negative)
        n = -n;
    if (n < kMin || n > 2147483647LL)
        return NumberScan::TooLarge;
    value = static_cast<int>(n);
    length = i;
    return NumberScan::Read;
}

// White space is skipped (and consumed even when no number follows), then an
// optional sign and decimal digits. On Read, value holds the number and pos
// is past it; otherwise pos rests on the character that could not be read
// (the sign, when one stands there), and value is left alone. A number
// beyond the int range is TooLarge.
NumberScan scanNumber(std::string_view text, std::size_t& pos, int& value);

} // namespace nonagrid
