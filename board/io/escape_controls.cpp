#include "escape_controls.h"

namespace nonagrid {

namespace {

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0
// when none does.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size() - i)
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string octal(unsigned char byte)
{
    const char digits[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                           static_cast<char>('0' + (byte & 7))};
    return std::string(digits, sizeof digits);
}

} // namespace

std::string escapeControls(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += octal(byte);
            ++i;
            continue;
        }
        if (byte < 0x80) {
            shown += text[i++];
            continue;
        }
        const std::size_t length = utf8SequenceAt(text, i);
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 control as UTF-8 writes it.
            shown += octal(byte) + octal(static_cast<unsigned char>(text[i + 1]));
        } else if (length > 0) {
            shown.append(text.substr(i, length));
        } else if (byte <= 0x9F) {
            // A stray byte that an 8-bit terminal reads as a C1 control
            // (0x9B is its CSI).
            shown += octal(byte);
        } else {
            shown += text[i];
        }
        i += length > 0 ? length : 1;
    }
    return shown;
}

} // namespace nonagrid
