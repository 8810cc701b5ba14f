#pragma once

// The puzzles the terminal program reads: its input opened as the options
// name it, the puzzle --puzzle names found in it, and, for a mode without
// board, each puzzle read in turn.

#include "board.h"
#include "command_line.h"
#include "puzzle_formats.h"
#include "text_input.h"

#include <atomic>
#include <iostream>
#include <optional>
#include <string>

namespace nonagrid::console {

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
    // The source as messages name it: its path, or <stdin>.
    const std::string& name() const { return source.name; }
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

} // namespace nonagrid::console
