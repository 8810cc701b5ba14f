/*
 * Reads a number through a TextInput over the text from pos on, then advances pos by what was
 * consumed.
 */
#include "scan_number.h"

#include "text_input.h"

namespace nonagrid {

NumberScan scanNumber(std::string_view text, std::size_t& pos, int& value)
{
    // The clamp keeps substr from throwing when pos is past the end.
    TextInput input = TextInput::fromText(text.substr(pos < text.size() ? pos : text.size()));
    const NumberScan result = input.scanNumber(value);
    pos += input.offset();
    return result;
}

} // namespace nonagrid
