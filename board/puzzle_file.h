#pragma once

// A puzzle file is a count N followed by N entries "row,column,value":
//
//     4
//     0,0,5
//     0,1,3
//     4,4,7
//     8,8,9
//
// The numbers are read as the C library's "%d" and "%d,%d,%d" read them:
// white space may stand before a number and after a comma, never before a
// comma; nothing after the N-th entry is read.

#include "board.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace nonagrid {

enum class NumberScan { Read, NoNumber, TooLarge };

// Reads a number the way "%d" does: white space is skipped (and consumed
// even when no number follows), then an optional sign and decimal digits.
// On Read, value holds the number and pos is past it; otherwise pos rests on
// the character that could not be read, and value is left alone.
NumberScan scanNumber(std::string_view text, std::size_t& pos, int& value);

struct PuzzleEntry {
    int row = 0;
    int column = 0;
    int value = 0;
};

// Reads the numbers of a puzzle text. A read that fails leaves the offending
// character unread, so once a read delivers nothing, every later read
// delivers nothing too. A number beyond the int range cannot be read.
class PuzzleScanner {
public:
    // A UTF-8 byte order mark at the very start is skipped.
    explicit PuzzleScanner(std::string_view text);

    // "%d": true when a number was delivered into n.
    bool readNumber(int& n);
    // "%d,%d,%d": the number of fields delivered, 0..3. Fields that were not
    // delivered keep what the entry before left in them.
    int readEntry(PuzzleEntry& entry);

private:
    bool matchComma();

    std::string_view text;
    std::size_t pos = 0;
};

// The whole text of a regular file, or nothing when it cannot be opened.
// Anything but a regular file (a directory, a pipe, a device) counts as one
// that cannot be opened, so a read never waits on a writer.
std::optional<std::string> readPuzzleText(const std::string& path);

// The desktop program's reader: clears the board, stores every entry
// unchecked (given set, even for value 0) and rebuilds the list. Entries
// naming no cell are skipped with a line on diagnostics. A text whose count
// or first entry cannot be read is no puzzle: false, and board and list are
// left as they were.
bool applyPuzzleText(std::string_view text, Board& board, EmptyList& list, std::ostream& diagnostics,
                     std::string_view name = {});

// applyPuzzleText on the file at path; false, with "cannot open the file
// <path>!!" on diagnostics and nothing changed, when it cannot be opened.
bool loadPuzzle(const std::string& path, Board& board, EmptyList& list, std::ostream& diagnostics);

// The terminal program's reader, on a board that is all 0: each entry is
// checked with the placement rule against the board as filled so far and
// placed when it passes. Returns false when the configuration is invalid:
// an entry broke the rule, named no cell, or the count or the first entry
// could not be read. The list is built from the board in either case.
bool readConsolePuzzle(std::string_view text, ValueBoard& board, EmptyList& list);

} // namespace nonagrid
