#pragma once

// How text from outside (file names, bytes quoted from a file) is shown in
// the programs' messages.

#include <string>
#include <string_view>

namespace nonagrid {

// The text with every control character (C0, DEL, C1 as UTF-8 writes it,
// and a byte 0x80..0x9F outside any UTF-8 sequence, which an 8-bit terminal
// takes as C1) shown as a backslash and three octal digits, as "\033" for
// ESC, so that nothing from outside can move the cursor or recolour the
// terminal. Everything else, UTF-8 included, is kept as it is.
std::string escapeControls(std::string_view text);

} // namespace nonagrid
