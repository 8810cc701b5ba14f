#pragma once

// Writing a puzzle's givens in each of the formats the readers take
// (puzzle_formats.h). Whatever is written reads back as the same givens.

#include "board.h"

#include <optional>
#include <string>
#include <string_view>

namespace nonagrid {

enum class WriteFormat {
    Line,   // 81 cells on one line, '.' for an empty cell
    Grid,   // nine lines of nine cells
    Ss,     // Simple Sudoku's layout, bordered, as data/four-solutions.ss
    Native, // the count, then "row,column,value" per given in row-major order
};

// "line", "grid", "ss" or "native"; nothing for any other name.
std::optional<WriteFormat> writeFormatNamed(std::string_view name);

// The givens of a board (1..9; any other value is an empty cell) in format,
// every line ended by a line feed.
std::string writePuzzle(const CellValues& givens, WriteFormat format);

} // namespace nonagrid
