#pragma once

// The puzzle file formats, told apart by their content, never by the name:
//
//  native  a count N, then N entries "row,column,value" (rows and columns
//          0..8), read as "%d" and "%d,%d,%d" read them:
//              4
//              0,0,5  0,1,3
//              4,4,7
//              8,8,9
//  line    81 cells on one line, row by row; a file of such lines is a
//          collection, one puzzle a line:
//              53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79  rated 1.2
//  grid    9 lines of 9 cells (.sdk and plain text):
//              53..7....
//              6..195...
//              ...
//  ss      Simple Sudoku's layout, boxes parted by '|', bands by lines of
//          '-' (with '+' or '*' at the corners):
//              *-----------*
//              |53.|.7.|...|
//              ...
//
// A cell is '1'..'9' (a given) or '.' or '0' (empty). Before a line, grid or
// ss puzzle, blank lines and lines starting with '#' are skipped; after the
// 81st cell of a line, white space and anything after it on that line is a
// comment. Anything that is not shaped as line, grid or ss reads as native.
//
// A reader stops as soon as its puzzle is complete (native: the N-th entry;
// line: the end of its line; grid and ss: the 9th row) and never reads on.

#include "board.h"
#include "text_input.h"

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

// A text that is no puzzle: where and why.
struct ReadError {
    SourcePosition at;
    std::string reason;
};

// Nothing on success.
using ParseResult = std::optional<ReadError>;

// "name:line:column: reason", the GNU form.
std::string describe(std::string_view name, SourcePosition at, std::string_view reason);
std::string describe(std::string_view name, const ReadError& error);

// One entry of the table of formats. sniff looks ahead without consuming;
// parse reads one puzzle from where the input stands.
struct PuzzleFormat {
    std::string_view name;
    bool (*sniff)(TextInput& input);
    ParseResult (*parse)(TextInput& input, EntrySink& sink);
    bool collection; // a file may hold many puzzles, one after another
};

// Every format, native last: it takes whatever the others do not.
const std::vector<PuzzleFormat>& puzzleFormats();

// How far a sniff may look ahead.
inline constexpr std::size_t kSniffLimit = 64 * 1024;

// Reads the puzzles of one text in file order: one for most formats, one a
// line for a collection.
class PuzzleReader {
public:
    // Skips a UTF-8 byte order mark and tells the format.
    explicit PuzzleReader(TextInput input);

    const PuzzleFormat& format() const { return *kind; }
    // The next puzzle or the reason it cannot be read; false when there is
    // none left. After an error in a collection, reading goes on with the
    // next line.
    bool next(EntrySink& sink, ParseResult& result);
    // How many puzzles next has begun, the one it read last included.
    int puzzleNumber() const { return number; }
    TextInput& input() { return text; }

private:
    TextInput text;
    const PuzzleFormat* kind;
    bool done = false;
    int number = 0;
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
