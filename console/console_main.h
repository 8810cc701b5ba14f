#pragma once

#include "board.h"
#include "command_line.h"
#include "enumeration.h"
#include "puzzle_formats.h"
#include "step_explanation.h"

#include <atomic>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace nonagrid::console {

// The terminal program's display of the enumeration: the board at a fixed
// place, the solution line under a complete board, one key each.
class TerminalDisplay : public EnumerationVisitor {
public:
    TerminalDisplay() = default;
    // With explain, the line under each board says why the step that made
    // it did what it did. width tells the terminal's columns as each frame
    // is drawn (0, or none given: any width); the line is cut to fit, so
    // that it never wraps onto the solution line.
    explicit TerminalDisplay(bool explain, std::function<int()> width = {})
        : explain(explain), width(std::move(width))
    {
    }

    bool visit(int call, const ValueBoard& board, int count, const int* list, int solution) override;
    // The frame of a call, without waiting for its key.
    void drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution);

private:
    void drawExplanation(const ValueBoard& board);

    bool solutionShown = false; // the line under the board names a solution
    bool explain = false;
    std::function<int()> width;
    std::optional<ValueBoard> previous; // the board of the frame before
};

// The step between two boards of the recursion: the one cell that now holds
// another digit than before, explained from the board before it (the cells
// the recursion emptied on the way are empty there too). None when no cell
// took a digit, as before the first step.
std::optional<StepExplanation> explainPlacement(const ValueBoard& before, const ValueBoard& after);

// Draws the board from line 2 on, the digits the search filled in (the
// cells of list that hold a value) highlighted.
void printBoard(const ValueBoard& board, int count, const int* list);

// The puzzle input the options name: standard input for "-", data4_6.txt
// in the working directory when none; nothing in input when it cannot be
// opened, and then why in reason. name is what messages call it.
struct PuzzleSource {
    std::string path;
    std::string name;
    std::optional<TextInput> input;
    std::string reason;
};
PuzzleSource openPuzzleSource(const ConsoleOptions& options);

// When the source could not be opened: "cannot open the file X!!", and the
// line for standard error that says why ("nonagrid_console: X: Is a
// directory"), the name shown with its control characters escaped.
std::string cannotOpenLine(const PuzzleSource& source);
std::string cannotOpenReasonLine(const PuzzleSource& source);

// Reads past the puzzles before options.puzzle; false, with the message on
// errors, when the text holds fewer.
bool skipToPuzzle(PuzzleReader& reader, const PuzzleSource& source, int puzzle, std::ostream& errors);
// The message for a puzzle number past the end of the text.
void sayNoSuchPuzzle(const PuzzleReader& reader, const PuzzleSource& source, int puzzle, std::ostream& errors);

// One puzzle as read for a mode without board: its board and list, or why
// it cannot be used.
struct ReadPuzzle {
    int number = 0; // in the text, from 1
    ValueBoard board{};
    EmptyList list;
    std::string problem; // GNU form, escaped; empty when the puzzle is valid
};
// Reads the next puzzle by the terminal program's rules; false at the end
// of the text.
bool readNextPuzzle(PuzzleReader& reader, const std::string& name, ReadPuzzle& puzzle);

// The puzzles a mode without board works through, read one at a time: the
// one --puzzle names, or every puzzle of the text in order. What keeps it
// from reading (a file that cannot be opened, no such puzzle, reading
// stopped) is said on err, and status() is then the exit status.
class PuzzleSequence {
public:
    PuzzleSequence(const ConsoleOptions& options, std::ostream& err, std::atomic<bool>& stop);
    // The next puzzle; false at the end or when reading went wrong.
    bool next(ReadPuzzle& puzzle);
    // More than one puzzle to work through, so that each is named by its
    // number; known once the first has been read.
    bool collection() const { return many; }
    // 0, 1 when the source cannot be read, 130 when reading was stopped.
    int status() const { return failure; }

private:
    bool stopped();

    PuzzleSource source;
    std::optional<PuzzleReader> reader;
    std::ostream& err;
    std::optional<ReadPuzzle> ahead; // read to learn whether more follow
    bool one;                        // --puzzle named one
    bool many = false;
    int failure = 0;
};

// The whole interactive program after the terminal is set up: read the
// puzzle (options.file, data4_6.txt when empty, standard input for "-"),
// enumerate, summarise. Returns the exit status. Where a puzzle file is
// wrong is said on errors.
int runConsole(const ConsoleOptions& options, std::ostream& errors = std::cerr);
int runConsole(const std::string& fileName, std::ostream& errors = std::cerr);

} // namespace nonagrid::console
