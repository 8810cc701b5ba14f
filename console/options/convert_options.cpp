/*
 * Adds --convert and turns its text into a format in two stages: the check refuses an unknown name
 * during the parse, and finishConvertOptions stores the format afterwards.
 */
#include "mode_options.h"

namespace nonagrid::console {

void addConvertOptions(CommandLine& line)
{
    line.convert =
        line.app
            .add_option("--convert", line.convertFormat,
                        "no board, no keys: write each puzzle read (every puzzle of a collection, in order) in "
                        "FORMAT: line (81 characters, '.' for empty), grid (nine lines of nine), ss (Simple Sudoku) "
                        "or native (one puzzle only: the count, then row,column,value per given)")
            ->type_name("FORMAT")
            ->check(readAs([](const std::string& text) { return writeFormatNamed(text).has_value(); },
                           "is not a format: line, grid, ss or native", "format"));
}

// Runs after the parse; an empty text leaves options.convert unset, which main takes as no
// conversion.
void finishConvertOptions(CommandLine& line)
{
    if (!line.convertFormat.empty())
        line.options.convert = writeFormatNamed(line.convertFormat);
}

} // namespace nonagrid::console
