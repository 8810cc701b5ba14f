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

// White space is skipped (and consumed even when no number follows), then an
// optional sign and decimal digits. On Read, value holds the number and pos
// is past it; otherwise pos rests on the character that could not be read
// (the sign, when one stands there), and value is left alone. A number
// beyond the int range is TooLarge.
NumberScan scanNumber(std::string_view text, std::size_t& pos, int& value);

} // namespace nonagrid
