#pragma once

// The texts both programs print about a puzzle input, and how text from
// outside (file names, bytes quoted from a file) is shown in them.

#include <string>
#include <string_view>

namespace nonagrid {

inline constexpr std::string_view kInvalidConfiguration = "The input configuration is invalid!";
inline constexpr std::string_view kNoPuzzleInText =
    "the text holds no puzzle; a puzzle is a line of 81 cells, a grid of 9 lines, a Simple Sudoku layout, "
    "or a count with row,column,value entries";

// "there is no puzzle N"
std::string noSuchPuzzleMessage(int puzzle);

// "cannot open the file <path>!!"
std::string cannotOpenMessage(std::string_view path);

// Why the file at path cannot be opened as a puzzle file, as the system
// says it ("No such file or directory", "Permission denied", "Is a
// directory"), or "not a regular file" for a pipe or a device.
std::string cannotOpenReason(const std::string& path);

// The text with every control character (C0, DEL, C1 as UTF-8 writes it,
// and a byte 0x80..0x9F outside any UTF-8 sequence, which an 8-bit terminal
// takes as C1) shown as a backslash and three octal digits, as "\033" for
// ESC, so that nothing from outside can move the cursor or recolour the
// terminal. Everything else, UTF-8 included, is kept as it is.
std::string escapeControls(std::string_view text);

} // namespace nonagrid
