#pragma once

// The puzzle file formats, told apart by their content, never by the name:
//
//  native  a count N, then N entries "row,column,value" (rows and columns
//          0..8), read as "%d" and "%d,%d,%d" read them:
//              4
//              0,0,5  0,1,3
//              4,4,7
//              8,8,9
//  line    81 cells on one line, row by row, blanks around them allowed; a
//          file of such lines is a collection, one puzzle a line:
//              53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79  rated 1.2
//  grid    9 lines of 9 cells (.sdk and plain text); several, parted by
//          blank lines, are a collection:
//              53..7....
//              6..195...
//              ...
//  ss      Simple Sudoku's layout, boxes parted by '|', bands by lines of
//          '-' (with '+' or '*' at the corners), blanks allowed within a
//          row; several, parted by blank lines, are a collection:
//              *-----------*
//              |53.|.7.|...|
//              ...
//
// A cell is '1'..'9' (a given) or '.' or '0' (empty). Before a line, grid or
// ss puzzle, blank lines and lines starting with '#' are skipped; after the
// 81st cell of a line, white space and anything after it on that line is a
// comment. After a grid or ss puzzle, a line that begins with anything but a
// cell (or, in ss, '|', '-', '+' or '*') ends the collection: it is notes.
// Anything that is not shaped as line, grid or ss reads as native. Lines end
// at LF, CR LF or a bare CR.
//
// A reader stops as soon as its puzzle is complete (native: the N-th entry;
// line: the end of its line; grid and ss: the 9th row) and never reads on.
// What it looks ahead at is bounded (kSniffLimit, kLongestNumber): skipped
// lines and blanks are consumed as they are read.

#include "board.h"
#include "messages.h"
#include "text_input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

namespace nonagrid {

struct PuzzleEntry {
    int row = 0;
    int column = 0;
    int value = 0;
};

// Where a parser delivers the entries of a puzzle, in file order. A text
// found to be no puzzle part way may already have delivered some, so a sink
// works on a copy until the parse has succeeded.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    // One entry, starting at at. False: nothing more is wanted, stop.
    virtual bool entry(const PuzzleEntry& entry, SourcePosition at) = 0;
    // Native only: the text held fewer entries than its count, so each of
    // the times missing ones repeats the last entry delivered.
    virtual void repeatLast(int times, SourcePosition at) = 0;
};

// A text that is no puzzle, or an entry a reader notes: where and why.
struct ReadError {
    SourcePosition at;
    Reason reason;
};

// Nothing on success.
using ParseResult = std::optional<ReadError>;

// "name:line:column: reason", the GNU form; a ReadError's reason in English.
std::string describe(std::string_view name, SourcePosition at, std::string_view reason);
std::string describe(std::string_view name, const ReadError& error);

// One entry of the table of formats. sniff looks ahead without consuming,
// from the first character of the first line that is not skipped; parse
// reads one puzzle from where the input stands.
struct PuzzleFormat {
    std::string_view name;
    bool (*sniff)(TextInput& input);
    ParseResult (*parse)(TextInput& input, EntrySink& sink);
    bool collection; // a file may hold many puzzles, one after another
    // Collections only: whether the line the input stands on (after the
    // skipped lines) begins another puzzle.
    bool (*startsPuzzle)(TextInput& input);
    // Collections only: consumes what is left of the puzzle just read;
    // complete is false when it was broken or its sink stopped it.
    void (*finish)(TextInput& input, bool complete);
};

// Every format, native last: it takes whatever the others do not.
const std::vector<PuzzleFormat>& puzzleFormats();

// How far a sniff may look ahead.
inline constexpr std::size_t kSniffLimit = 64 * 1024;

// Where a puzzle begins in its text.
struct PuzzleStart {
    std::uint64_t offset = 0;
    SourcePosition at;
};

// Reads the puzzles of one text in file order: one for native, one a line
// or one a block for a collection.
class PuzzleReader {
public:
    // Skips a UTF-8 byte order mark and the lines before the first puzzle,
    // and tells the format.
    explicit PuzzleReader(TextInput input);
    // Reads on in a text already told as format, from where a puzzle
    // begins (a PuzzleStart, with the input resumed there).
    PuzzleReader(TextInput input, const PuzzleFormat& format);

    const PuzzleFormat& format() const { return *kind; }
    // The next puzzle or the reason it cannot be read; false when there is
    // none left. An empty or blank text holds one puzzle, broken, that says
    // so. After an error in a collection, reading goes on with the next
    // puzzle.
    bool next(EntrySink& sink, ParseResult& result);
    // How many puzzles next has begun, the one it read last included.
    int puzzleNumber() const { return number; }
    // Where the puzzle next read last begins.
    const PuzzleStart& puzzleStart() const { return start; }
    // How many puzzles the text holds, once that is known without reading
    // further: at once for native, after the last puzzle for a collection.
    std::optional<int> size() const;
    TextInput& input() { return text; }

private:
    TextInput text;
    const PuzzleFormat* kind;
    std::optional<SourcePosition> leadingComment;
    bool resumed = false;
    bool done = false;
    bool lastComplete = false;
    int number = 0;
    PuzzleStart start;
};

// A sink for a puzzle that is read past.
struct DiscardEntries : EntrySink {
    bool entry(const PuzzleEntry&, SourcePosition) override { return true; }
    void repeatLast(int, SourcePosition) override {}
};

// Reads past the next n puzzles; false when the text holds fewer.
bool skipPuzzles(PuzzleReader& reader, int n);

// A sink that keeps everything, for callers that want the entries at hand.
struct CollectedEntries : EntrySink {
    struct Placed {
        PuzzleEntry entry;
        SourcePosition at;
    };
    std::vector<Placed> entries;
    int repeats = 0;
    SourcePosition repeatsAt;

    bool entry(const PuzzleEntry& e, SourcePosition at) override
    {
        entries.push_back({e, at});
        return true;
    }
    void repeatLast(int times, SourcePosition at) override
    {
        repeats = times;
        repeatsAt = at;
    }
};

} // namespace nonagrid
