/*
 * Consumes white space, then lets scanNumberAt look ahead, moving pos past the number only on
 * Read.
 */
#include "scan_number.h"

namespace nonagrid {

NumberScan scanNumber(std::string_view text, std::size_t& pos, int& value)
{
    while (pos < text.size() && isSpaceChar(text[pos]))
        ++pos;
    std::size_t length = 0;
    // The cast keeps a byte 0xFF distinct from the -1 that marks the end.
    const NumberScan result = scanNumberAt(
        [&](std::size_t i) { return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : -1; },
        length, value);
    if (result == NumberScan::Read)
        pos += length;
    return result;
}

} // namespace nonagrid
