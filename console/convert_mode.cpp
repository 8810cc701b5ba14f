#include "convert_mode.h"

#include "puzzle_source.h"
#include "result_writer.h"

#include "escape_controls.h"

#include <utility>

namespace nonagrid::console {

int runConvert(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress)
{
    const WriteFormat format = *options.convert;
    const bool blocks = format == WriteFormat::Grid || format == WriteFormat::Ss;
    PuzzleSequence puzzles(options, err, stop);
    ResultWriter writer(out, progress, stop);
    int status = 0;
    bool written = false;
    ReadPuzzle puzzle;
    bool first = true;
    while (puzzles.next(puzzle)) {
        // A native text holds one puzzle: written back to back, a
        // collection would read back as its first alone.
        if (std::exchange(first, false) && format == WriteFormat::Native && puzzles.collection()) {
            err << kProgramName << ": " << escapeControls(puzzles.name())
                << " holds several puzzles and the native format holds one: convert a collection to line, grid or "
                   "ss, or one of its puzzles with --puzzle N"
                << std::endl;
            return 2;
        }
        if (!puzzle.problem.empty()) {
            // The lines before it are out first, so that the two streams read in order.
            writer.write("");
            err << (puzzles.collection() ? std::to_string(puzzle.number) + ": " : std::string())
                << puzzle.problem << std::endl;
            status = 1;
            continue;
        }
        writer.write((written && blocks ? "\n" : "") + writePuzzle(valuesOf(puzzle.board), format));
        if (writer.hasFailed())
            return 1;
        written = true;
    }
    return puzzles.status() != 0 ? puzzles.status() : status;
}

} // namespace nonagrid::console
