#pragma once

// Loading a puzzle, in whatever format (puzzle_formats.h), by one of the two
// programs' policies:
//  - the desktop program stores every given unchecked, skipping entries
//    that name no cell, and warns about what it skipped and about givens
//    that break the rule;
//  - the terminal program places each given only where the placement rule
//    allows it, and refuses the whole configuration at the first that
//    breaks it.

#include "board.h"
#include "collection_index.h"
#include "messages.h"
#include "puzzle_formats.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nonagrid {

class Board; // the desktop program's board, in desktop_board.h

// The whole text of a regular file, or nothing when it cannot be opened.
std::optional<std::string> readPuzzleText(const std::string& path);

// The first clash among the givens of a board: the cell (in row-major order)
// whose digit already stands earlier in its column, row or box (looked at
// in the rule's order), and what the clash is, for example "two 3s in row
// 1" (rows, columns and boxes counted from 1). Values outside 1..9 never
// clash.
struct Clash {
    int cell = -1;
    Reason what;
};
template <typename Grid>
std::optional<Clash> firstClash(const Grid& board);

// --- The desktop program -------------------------------------------------------

enum class LoadStatus { Loaded, CannotOpen, NotAPuzzle };

// Entries a load notes: the first few, where and why, and how many more.
struct EntryNotes {
    static constexpr int kShown = 5;
    std::vector<ReadError> shown;
    int more = 0;
};

struct LoadReport {
    LoadStatus status = LoadStatus::Loaded;
    std::string_view format;           // of the text read
    bool collection = false;           // a format that may hold many puzzles
    // The same in English, each line in the GNU form, for a log and the
    // terminal:
    std::string error;                 // when not loaded: the GNU-form line, or cannotOpenMessage
    std::vector<std::string> skipped;  // when loaded: entries naming no cell (GNU form), the first five
                                       // and then how many more
    std::vector<std::string> notDigits; // when loaded: entries whose value is not a digit 1..9, stored all
                                        // the same; the first five and then how many more
    std::string clash;                 // when loaded: the first clash among the givens, if any
    // For a program that says them in its own language:
    std::optional<ReadError> failure;  // NotAPuzzle: where and why
    std::string systemReason;          // CannotOpen: why, in the system's words
    EntryNotes skippedEntries;         // entries naming no cell
    EntryNotes notDigitEntries;        // entries whose value is not a digit 1..9
    std::optional<ReadError> clashAt;  // the first clash among the givens
};

// Clears the board's values and givens, stores every entry naming a cell
// (given set, even for value 0) and rebuilds the list. A text that is no
// puzzle changes nothing. Messages name the text as name. In a collection,
// puzzle picks the puzzle (from 1); the ones before it are read past.
LoadReport loadUnchecked(TextInput& input, std::string_view name, Board& board, EmptyList& list, int puzzle = 1);
LoadReport loadUnchecked(const std::string& path, std::string_view name, Board& board, EmptyList& list,
                         int puzzle = 1);

// The same for puzzle number of an indexed collection, read from near where
// it starts, not from the text's beginning.
LoadReport loadUnchecked(const CollectionIndex& index, const CollectionIndex::Reopen& reopen, std::string_view name,
                         Board& board, EmptyList& list, int puzzle);

// How many puzzles the file at path holds, read or not (a collection holds
// one a line or a block); 0 when it cannot be opened.
int countPuzzles(const std::string& path);
// The same for a text.
int countPuzzles(TextInput& input);

// loadUnchecked on a text, its error or skipped entries written on
// diagnostics one a line; true when it loaded.
bool applyPuzzleText(std::string_view text, Board& board, EmptyList& list, std::ostream& diagnostics,
                     std::string_view name = {});
// The same on the file at path.
bool loadPuzzle(const std::string& path, Board& board, EmptyList& list, std::ostream& diagnostics);

// --- The terminal program --------------------------------------------------------

// Places the entries of one puzzle on a board that is all 0, each checked
// with the placement rule against the board as filled so far; stops at the
// first that fails. A value that is not a digit 1..9 fails too: the search
// fills cells with digits only.
class CheckedPlacement : public EntrySink {
public:
    explicit CheckedPlacement(ValueBoard& board) : board(board) {}

    bool entry(const PuzzleEntry& entry, SourcePosition at) override;
    void repeatLast(int times, SourcePosition at) override;

    bool valid() const { return !problem; }
    // Where the configuration first went wrong, and how.
    const std::optional<ReadError>& firstProblem() const { return problem; }

private:
    ValueBoard& board;
    std::optional<ReadError> problem;
    int delivered = 0;
};

enum class ConsoleRead { Valid, Invalid, End };

// The next puzzle of the input, placed by CheckedPlacement; the list is
// built from the board either way. On Invalid, problem holds the GNU-form
// line (a text that is no puzzle, or a given that breaks the rule); on End
// (no puzzle was left), the line that says so.
ConsoleRead readConsolePuzzle(PuzzleReader& reader, std::string_view name, ValueBoard& board, EmptyList& list,
                              std::string& problem);
// The same on a text; true when the configuration is valid.
bool readConsolePuzzle(std::string_view text, ValueBoard& board, EmptyList& list);

// --- Implementation ----------------------------------------------------------------

// A reason that names a digit and a unit of (row, column), counted from 1:
// one of the three codes, for the column, the row and the box.
struct UnitCodes {
    ReasonCode column, row, box;
};
inline constexpr UnitCodes kTwoIn{ReasonCode::TwoInColumn, ReasonCode::TwoInRow, ReasonCode::TwoInBox};
inline constexpr UnitCodes kStandsIn{ReasonCode::StandsInColumn, ReasonCode::StandsInRow, ReasonCode::StandsInBox};
Reason unitReason(Unit unit, const UnitCodes& codes, int digit, int row, int column);

template <typename Grid>
std::optional<Clash> firstClash(const Grid& board)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSize, column = cell % kSize;
        const int digit = valueAt(board, row, column);
        if (digit < 1 || digit > 9)
            continue;
        const auto earlier = [cell](int r, int c) { return r * kSize + c < cell; };
        if (const std::optional<UnitClash> clash = findUnitClash(board, row, column, digit, earlier))
            return Clash{cell, unitReason(clash->unit, kTwoIn, digit, row, column)};
    }
    return std::nullopt;
}

} // namespace nonagrid
