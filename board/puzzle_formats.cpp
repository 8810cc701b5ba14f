/*
 * Recognises which of four layouts a puzzle text uses and turns it into row, column, value entries
 * for a sink. PuzzleReader skips a byte order mark, then lets the sniffers look ahead without
 * consuming anything, and keeps the first format that accepts for the whole input. Each next()
 * runs that format's parser, which consumes from the shared TextInput and stops at the first error
 * or as soon as the sink refuses an entry. An error carries the position of the byte still unread,
 * so it has to be built before that byte is consumed.
 */
#include "puzzle_formats.h"

#include <cstdio>

namespace nonagrid {

std::string describe(std::string_view name, SourcePosition at, std::string_view reason)
{
    return (name.empty() ? std::string() : std::string(name) + ":") + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           std::string(reason);
}

std::string describe(std::string_view name, const ReadError& error) { return describe(name, error.at, error.reason); }

namespace {

constexpr int kEnd = TextInput::kEnd;

bool isCellChar(int c) { return isDigitChar(c) || c == '.'; }
int cellValue(int c) { return c == '.' ? 0 : c - '0'; }
bool endsLine(int c) { return c == '\n' || c == '\r' || c == kEnd; }
bool isBlank(int c) { return c == ' ' || c == '\t'; }

std::string shown(int c)
{
    if (c >= 0x21 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "'";
    if (c == ' ')
        return "a blank";
    if (c == '\t')
        return "a tab";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", c);
    return text;
}

std::string cells(int n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

// Takes the position of the current byte, so callers leave the offending character unread until
// the error is built.
ReadError errorAt(TextInput& input, std::string reason) { return ReadError{input.position(), std::move(reason)}; }

// --- Looking ahead ----------------------------------------------------------

// Offsets into what lies ahead, never past kSniffLimit.
struct Ahead {
    TextInput& input;
    std::size_t at = 0;

    // Beyond the limit the text seems to end, which bounds every loop below even on a huge line.
    int peek(std::size_t extra = 0) { return at + extra < kSniffLimit ? input.peek(at + extra) : kEnd; }
    bool limited() const { return at >= kSniffLimit; }

    // Past blank lines and lines starting with '#'; false when none is left
    // within the limit.
    bool toSignificantLine()
    {
        for (;;) {
            // A carriage return counts as blank here, so a line holding only CR LF is passed over
            // as empty.
            std::size_t i = 0;
            while (isBlank(peek(i)) || peek(i) == '\r')
                ++i;
            const int first = peek(i);
            if (first == kEnd)
                return false;
            if (first != '\n' && first != '#')
                return true;
            while (peek(i) != '\n' && peek(i) != kEnd)
                ++i;
            if (peek(i) == kEnd)
                return false;
            // i stands on the LF, so one more byte leads to the next line's start.
            at += i + 1;
        }
    }
    std::size_t cellRun()
    {
        std::size_t n = 0;
        while (isCellChar(peek(n)))
            ++n;
        return n;
    }
    // Bytes up to the line's end.
    std::size_t lineLength()
    {
        std::size_t n = 0;
        while (peek(n) != '\n' && peek(n) != kEnd)
            ++n;
        return n;
    }
};

// A rule such as "---+---+---" passes with nine dashes. One digit or dot rules the line out, so a
// row of cells is never taken for a separator, and a line of bars and blanks alone lacks the
// dashes.
bool isSeparatorLine(Ahead& ahead, std::size_t length)
{
    int dashes = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int c = ahead.peek(i);
        if (c == '-')
            ++dashes;
        else if (c != '+' && c != '*' && c != '|' && c != '=' && !isBlank(c) && c != '\r')
            return false;
    }
    return dashes >= 3;
}

// --- Reading cells ------------------------------------------------------------

void skipInsignificantLines(TextInput& input)
{
    for (;;) {
        std::size_t i = 0;
        // The blanks are only looked at, so a line that does matter is left whole, its indentation
        // included.
        while (isBlank(input.peek(i)) || input.peek(i) == '\r')
            ++i;
        const int first = input.peek(i);
        if (first != '\n' && first != '#')
            return;
        input.skipLine();
    }
}

// Where the cells of a line, grid or ss puzzle go.
struct CellSink {
    // The sink is borrowed and must outlive the parse.
    EntrySink& sink;
    bool stopped = false; // the sink wants nothing more
};

// Reads want cells into the sink, the first of them cell firstCell. Between
// the cells, the characters for which between() holds are skipped.
template <typename Between>
ParseResult readCells(TextInput& input, CellSink& out, int firstCell, int want, std::string_view unit,
                      Between between)
{
    // Counts empty cells as well as givens, so that the index of each later cell stays right.
    int count = 0;
    while (count < want) {
        const int c = input.peek();
        if (isCellChar(c)) {
            // In rows of 9, cell 40 becomes row 4, column 4.
            const int index = firstCell + count;
            // Taken before get(), which would move it to the next character.
            const SourcePosition at = input.position();
            input.get();
            ++count;
            // Only the givens are entries; an empty cell is simply not named.
            if (cellValue(c) != 0 && !out.sink.entry(PuzzleEntry{index / kSize, index % kSize, cellValue(c)}, at)) {
                // No error is returned for a stop either, so the flag is what tells callers that
                // the cells are not all read.
                out.stopped = true;
                return std::nullopt;
            }
        } else if (endsLine(c)) {
            // Line ends are tested before between(), so padding can never carry a row over into
            // the next line.
            return errorAt(input, "the " + std::string(unit) + " ends after " + cells(count));
        } else if (between(c)) {
            input.get();
        } else {
            return errorAt(input, shown(c) + " is not a digit, '.' or '0'");
        }
    }
    return std::nullopt;
}

// After the last cell of a row: padding, then the line's end, which is
// consumed.
template <typename Between>
ParseResult endRow(TextInput& input, int want, std::string_view unit, Between between)
{
    // A carriage return is padding here: what follows it on the line is
    // still the row's.
    for (int c = input.peek(); c != '\n' && c != kEnd; c = input.peek()) {
        if (c == '\r') {
            input.get();
            continue;
        }
        if (isCellChar(c))
            return errorAt(input, "the " + std::string(unit) + " has more than " + cells(want));
        if (!between(c) && !isBlank(c))
            return errorAt(input, shown(c) + " is not a digit, '.' or '0'");
        input.get();
    }
    // Here the LF or the end of the input is current, so this consumes the LF at most and no part
    // of the next row.
    input.skipLine();
    return std::nullopt;
}

bool noPadding(int) { return false; }

// --- native -------------------------------------------------------------------

bool sniffNative(TextInput&) { return true; }

// Relies on a failed scan leaving the input at the character it could not use, which is both
// quoted and located here.
ReadError numberError(TextInput& input, NumberScan scan, std::string_view what)
{
    const int c = input.peek();
    if (scan == NumberScan::TooLarge)
        return errorAt(input, std::string(what) + " is too large");
    if (c == kEnd)
        return errorAt(input, "the text ends before " + std::string(what));
    return errorAt(input, shown(c) + " stands where " + std::string(what) + " should");
}

// "%d,%d,%d": the fields delivered, 0..3; entry keeps what earlier reads
// left in the fields not delivered.
int readEntry(TextInput& input, PuzzleEntry& entry, NumberScan& scan)
{
    // scan tells a failure only when a number was due. At a missing comma it still says Read, so
    // the caller must go by the number of fields.
    if ((scan = input.scanNumber(entry.row)) != NumberScan::Read)
        return 0;
    if (input.peek() != ',')
        return 1;
    input.get();
    if ((scan = input.scanNumber(entry.column)) != NumberScan::Read)
        return 1;
    if (input.peek() != ',')
        return 2;
    input.get();
    if ((scan = input.scanNumber(entry.value)) != NumberScan::Read)
        return 2;
    return 3;
}

ParseResult parseNative(TextInput& input, EntrySink& sink)
{
    // A count of 0 or below is no error: the loop does not run and the sink gets no entry.
    int count = 0;
    if (const NumberScan scan = input.scanNumber(count); scan != NumberScan::Read)
        return numberError(input, scan, "the count of givens");

    // Declared outside the loop because an entry cut short keeps the missing fields of the one
    // before it: after 2,3,4 an entry that delivers only row 5 goes out as 5,3,4.
    PuzzleEntry entry;
    for (int i = 0; i < count; ++i) {
        // Skipping the white space first makes the noted position that of the entry's first
        // character, not of the line end before it.
        input.skipSpace();
        const SourcePosition at = input.position();
        NumberScan scan = NumberScan::Read;
        const int fields = readEntry(input, entry, scan);
        if (i == 0 && fields < 3) {
            if (fields == 0)
                return numberError(input, scan, "the first entry");
            return errorAt(input, "the first entry is not row,column,value");
        }
        // Nothing more can be read: every entry still due repeats the last.
        if (fields == 0) {
            // With a count of 5 and nothing left at i = 3, two entries are still due.
            sink.repeatLast(count - i, at);
            break;
        }
        if (!sink.entry(entry, at))
            break;
    }
    return std::nullopt;
}

// --- line -----------------------------------------------------------------------

constexpr std::size_t kLongestCount = 20;

bool sniffLine(TextInput& input)
{
    Ahead ahead{input};
    if (!ahead.toSignificantLine())
        return false;
    const std::size_t run = ahead.cellRun();
    // A run of one row's length or less is left to the formats tried later, so nine cells can
    // still be a grid.
    if (run <= static_cast<std::size_t>(kSize))
        return false;
    // A run of digits that could be meant as a native count stays native;
    // a dot, or more digits than any count has, make it a line cut short.
    if (run >= kLongestCount)
        return true;
    for (std::size_t i = 0; i < run; ++i)
        if (ahead.peek(i) == '.')
            return true;
    return false;
}

ParseResult parseLine(TextInput& input, EntrySink& sink)
{
    skipInsignificantLines(input);
    CellSink out{sink};
    // Returning error covers both cases: it holds the fault, or nothing when the sink stopped the
    // reading.
    if (auto error = readCells(input, out, 0, kCells, "line", noPadding); error || out.stopped)
        return error;
    // Looked at without consuming it, because the reader's next() skips the rest of this line.
    const int c = input.peek();
    if (isCellChar(c))
        return errorAt(input, "the line has more than " + cells(kCells));
    if (!endsLine(c) && !isSpaceChar(c))
        return errorAt(input, shown(c) + " follows the last cell; a comment needs a blank before it");
    // The comment, if any, is left unread: the puzzle is complete.
    return std::nullopt;
}

// --- grid -----------------------------------------------------------------------

bool sniffGrid(TextInput& input)
{
    Ahead ahead{input};
    // The run must be exactly one row long; ten digits or eight make it no grid.
    if (!ahead.toSignificantLine() || ahead.cellRun() != static_cast<std::size_t>(kSize))
        return false;
    const std::size_t length = ahead.lineLength();
    for (std::size_t i = kSize; i < length; ++i)
        if (!isBlank(ahead.peek(i)) && ahead.peek(i) != '\r')
            return false;
    // A native count of nine digits is followed by entries with commas.
    ahead.at += length + 1;
    // On a text of one line this length is 0, so the text still counts as a grid and parseGrid
    // reports the missing rows.
    const std::size_t next = ahead.lineLength();
    for (std::size_t i = 0; i < next; ++i)
        if (ahead.peek(i) == ',')
            return false;
    // If the first line used up the limit, the second was never seen and its lack of commas proves
    // nothing.
    return !ahead.limited();
}

ParseResult parseGrid(TextInput& input, EntrySink& sink)
{
    skipInsignificantLines(input);
    CellSink out{sink};
    for (int row = 0; row < kSize; ++row) {
        // Tested before the cells so that a text ending between rows is reported by its rows, not
        // as a row with 0 cells.
        if (input.atEnd())
            return errorAt(input, "the grid ends after " + std::to_string(row) + (row == 1 ? " row" : " rows"));
        if (auto error = readCells(input, out, row * kSize, kSize, "row", noPadding); error || out.stopped)
            return error;
        if (auto error = endRow(input, kSize, "row", noPadding))
            return error;
    }
    return std::nullopt;
}

// --- ss -------------------------------------------------------------------------

bool isSsPadding(int c) { return c == '|' || isBlank(c); }

bool sniffSs(TextInput& input)
{
    Ahead ahead{input};
    if (!ahead.toSignificantLine())
        return false;
    // One rule or one bar in the first significant line is enough; the bar is looked for in the
    // first 256 bytes only.
    const std::size_t length = ahead.lineLength();
    if (isSeparatorLine(ahead, length))
        return true;
    for (std::size_t i = 0; i < length && i < 256; ++i)
        if (ahead.peek(i) == '|')
            return true;
    return false;
}

ParseResult parseSs(TextInput& input, EntrySink& sink)
{
    CellSink out{sink};
    int row = 0;
    while (row < kSize) {
        // Run before each row, so blank lines, comments and rules may stand between rows, and row
        // advances only after a complete one.
        skipInsignificantLines(input);
        if (input.atEnd())
            return errorAt(input, "the puzzle ends after " + std::to_string(row) + (row == 1 ? " row" : " rows"));
        // Made anew on each pass because its offsets count from the current byte, which moves as
        // lines are consumed.
        Ahead ahead{input};
        // Has to come before readCells, which would report the first dash as a wrong character.
        if (isSeparatorLine(ahead, ahead.lineLength())) {
            input.skipLine();
            continue;
        }
        if (auto error = readCells(input, out, row * kSize, kSize, "row", isSsPadding); error || out.stopped)
            return error;
        if (auto error = endRow(input, kSize, "row", isSsPadding))
            return error;
        ++row;
    }
    return std::nullopt;
}

} // namespace

const std::vector<PuzzleFormat>& puzzleFormats()
{
    // The order decides between formats: native accepts any text and so must stay last. The list
    // is static because PuzzleReader keeps a pointer into it.
    static const std::vector<PuzzleFormat> formats{
        {"line", sniffLine, parseLine, true},
        {"grid", sniffGrid, parseGrid, false},
        {"ss", sniffSs, parseSs, false},
        {"native", sniffNative, parseNative, false},
    };
    return formats;
}

namespace {

void skipByteOrderMark(TextInput& input)
{
    // All three bytes are checked before the first is consumed, so a text without the whole mark
    // loses nothing.
    if (input.peek(0) == 0xEF && input.peek(1) == 0xBB && input.peek(2) == 0xBF)
        for (int i = 0; i < 3; ++i)
            input.get();
}

const PuzzleFormat& sniffFormat(TextInput& input)
{
    for (const PuzzleFormat& format : puzzleFormats())
        if (format.sniff(input))
            return format;
    return puzzleFormats().back();
}

} // namespace

PuzzleReader::PuzzleReader(TextInput input) : text(std::move(input))
{
    // The mark has to go first, since its bytes are no cells and would keep the sniffers from
    // seeing the first row.
    skipByteOrderMark(text);
    kind = &sniffFormat(text);
}

// Returns true whenever a parse was tried, even a failed one, whose error is then in result. False
// means that no puzzle is left, and result is not touched. A format that is no collection gets a
// single parse.
bool PuzzleReader::next(EntrySink& sink, ParseResult& result)
{
    if (done)
        return false;
    if (kind->collection) {
        // The rest of the line before, whatever stopped it.
        if (number > 0)
            text.skipLine();
        // Trailing blank lines and comments must be passed before the test for the end, or they
        // would count as one more puzzle.
        skipInsignificantLines(text);
        if (text.atEnd()) {
            done = true;
            return false;
        }
    } else {
        done = true;
    }
    ++number;
    result = kind->parse(text, sink);
    return true;
}

// Puzzles that fail to parse count as skipped too, since their errors are dropped. With n at 0 or
// below nothing is read and the answer is true.
bool skipPuzzles(PuzzleReader& reader, int n)
{
    DiscardEntries discard;
    ParseResult ignored;
    for (int i = 0; i < n; ++i)
        if (!reader.next(discard, ignored))
            return false;
    return true;
}

} // namespace nonagrid
