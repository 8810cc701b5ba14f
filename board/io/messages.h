#pragma once

// The texts both programs print about a puzzle input.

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

} // namespace nonagrid
