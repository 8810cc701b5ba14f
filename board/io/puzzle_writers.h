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

// A text with one of its puzzles written anew.
struct ReplacedPuzzle {
    std::string text;
    // Whether everything else the old text held stands as it stood. A line,
    // grid or ss puzzle keeps its layout, its comments and its neighbours:
    // only its cells change, byte for byte in place. A native puzzle is
    // written out again, in the text's line ends, so an entry layout of its
    // own, skipped entries or a count its entries fall short of are lost.
    bool keepsAll = true;
};

// text with puzzle number (from 1, in file order) holding givens, written
// in the text's own format; nothing when the text has no such puzzle, or
// that puzzle cannot be read.
std::optional<ReplacedPuzzle> replacePuzzle(std::string_view text, int number, const CellValues& givens);

} // namespace nonagrid
