#include "puzzle_formats.h"

namespace nonagrid {

std::string describe(std::string_view name, SourcePosition at, std::string_view reason)
{
    return (name.empty() ? std::string() : std::string(name) + ":") + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           std::string(reason);
}

std::string describe(std::string_view name, const ReadError& error)
{
    return describe(name, error.at, englishText(error.reason));
}

namespace {

constexpr int kEnd = TextInput::kEnd;

bool isCellChar(int c) { return isDigitChar(c) || c == '.'; }
int cellValue(int c) { return c == '.' ? 0 : c - '0'; }
bool endsLine(int c) { return c == '\n' || c == '\r' || c == kEnd; }
bool isBlank(int c) { return c == ' ' || c == '\t'; }

ReadError errorAt(TextInput& input, ReasonCode code, long long number = 0)
{
    return ReadError{input.position(), Reason{code, {number, 0, 0}}};
}
ReadError characterAt(TextInput& input, ReasonCode code, int c)
{
    return ReadError{input.position(), Reason{code, {}, c}};
}

// --- Looking ahead ----------------------------------------------------------

// Offsets into what lies ahead, never past kSniffLimit.
struct Ahead {
    TextInput& input;
    std::size_t at = 0;

    int peek(std::size_t extra = 0) { return at + extra < kSniffLimit ? input.peek(at + extra) : kEnd; }
    bool limited() const { return at >= kSniffLimit; }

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
        while (!endsLine(peek(n)))
            ++n;
        return n;
    }
    // Past the line that is length bytes long and its line end.
    void pastLine(std::size_t length)
    {
        at += length;
        if (peek() == '\r')
            ++at;
        if (peek() == '\n')
            ++at;
    }
};

bool isSeparatorLine(Ahead& ahead, std::size_t length)
{
    int dashes = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int c = ahead.peek(i);
        if (c == '-')
            ++dashes;
        else if (c != '+' && c != '*' && c != '|' && c != '=' && !isBlank(c))
            return false;
    }
    return dashes >= 3;
}

// --- Reading cells ------------------------------------------------------------

// Consumes blank lines, lines starting with '#' and the blanks before the
// next line, as they are read; the first '#' is noted at comment.
void skipInsignificantLines(TextInput& input, std::optional<SourcePosition>* comment = nullptr)
{
    for (;;) {
        input.skipBlanks();
        const int c = input.peek();
        if (c == '#' && comment && !*comment)
            *comment = input.position();
        if (c == '\n' || c == '\r')
            input.skipLineEnds();
        else if (c == '#')
            input.skipLine();
        else
            return;
    }
}

// Where the cells of a line, grid or ss puzzle go.
struct CellSink {
    EntrySink& sink;
    bool stopped = false; // the sink wants nothing more
};

// Reads want cells into the sink, the first of them cell firstCell. Between
// the cells, the characters for which between() holds are skipped. A unit
// cut short is said by endsEarly.
template <typename Between>
ParseResult readCells(TextInput& input, CellSink& out, int firstCell, int want, ReasonCode endsEarly,
                      Between between)
{
    int count = 0;
    while (count < want) {
        const int c = input.peek();
        if (isCellChar(c)) {
            const int index = firstCell + count;
            const SourcePosition at = input.position();
            input.get();
            ++count;
            // Only the givens are entries; an empty cell is simply not named.
            if (cellValue(c) != 0 && !out.sink.entry(PuzzleEntry{index / kSize, index % kSize, cellValue(c)}, at)) {
                out.stopped = true;
                return std::nullopt;
            }
        } else if (endsLine(c)) {
            return errorAt(input, endsEarly, count);
        } else if (between(c)) {
            input.get();
        } else {
            return characterAt(input, ReasonCode::NotACell, c);
        }
    }
    return std::nullopt;
}

// After the last cell of a row: padding, then the line's end, which is
// consumed.
template <typename Between>
ParseResult endRow(TextInput& input, Between between)
{
    for (int c = input.peek(); !endsLine(c); c = input.peek()) {
        if (isCellChar(c))
            return errorAt(input, ReasonCode::RowTooLong, kSize);
        if (!between(c) && !isBlank(c))
            return characterAt(input, ReasonCode::NotACell, c);
        input.get();
    }
    input.skipLine();
    return std::nullopt;
}

bool noPadding(int) { return false; }

// --- native -------------------------------------------------------------------

bool sniffNative(TextInput&) { return true; }

// A number of more digits than kLongestNumber, which no count or entry
// needs (the input stands on its sign or first digit).
bool tooLong(TextInput& input)
{
    const std::size_t sign = input.peek() == '+' || input.peek() == '-' ? 1 : 0;
    for (std::size_t i = 0; i <= kLongestNumber; ++i)
        if (!isDigitChar(input.peek(sign + i)))
            return false;
    return true;
}

// What a number that cannot be read stands in place of: the count, or
// the first entry.
struct Awaited {
    ReasonCode longNumber, tooLarge, endsBefore, standsWhere;
};
constexpr Awaited kCount{ReasonCode::LongNumberWhereCount, ReasonCode::CountTooLarge, ReasonCode::EndsBeforeCount,
                         ReasonCode::StandsWhereCount};
constexpr Awaited kFirstEntry{ReasonCode::LongNumberWhereFirstEntry, ReasonCode::FirstEntryTooLarge,
                              ReasonCode::EndsBeforeFirstEntry, ReasonCode::StandsWhereFirstEntry};

ReadError numberError(TextInput& input, NumberScan scan, const Awaited& what)
{
    const int c = input.peek();
    if (scan == NumberScan::TooLarge)
        return tooLong(input) ? errorAt(input, what.longNumber, kLongestNumber) : errorAt(input, what.tooLarge);
    if (c == kEnd)
        return errorAt(input, what.endsBefore);
    return characterAt(input, what.standsWhere, c);
}

// "%d,%d,%d": the fields delivered, 0..3; entry keeps what earlier reads
// left in the fields not delivered.
int readEntry(TextInput& input, PuzzleEntry& entry, NumberScan& scan)
{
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
    int count = 0;
    if (const NumberScan scan = input.scanNumber(count); scan != NumberScan::Read)
        return numberError(input, scan, kCount);

    PuzzleEntry entry;
    for (int i = 0; i < count; ++i) {
        input.skipSpace();
        const SourcePosition at = input.position();
        NumberScan scan = NumberScan::Read;
        const int fields = readEntry(input, entry, scan);
        // "%d" would read such a number; holding its digits while looking
        // for its end would not be bounded, so it is no puzzle.
        if (scan == NumberScan::TooLarge && i > 0 && tooLong(input))
            return errorAt(input, ReasonCode::LongNumber, kLongestNumber);
        if (i == 0 && fields < 3) {
            if (fields == 0)
                return numberError(input, scan, kFirstEntry);
            return errorAt(input, ReasonCode::FirstEntryNotTriple);
        }
        // Nothing more can be read: every entry still due repeats the last.
        if (fields == 0) {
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
    const std::size_t run = ahead.cellRun();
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
    CellSink out{sink};
    if (auto error = readCells(input, out, 0, kCells, ReasonCode::LineEndsEarly, noPadding); error || out.stopped)
        return error;
    const int c = input.peek();
    if (isCellChar(c))
        return errorAt(input, ReasonCode::LineTooLong, kCells);
    if (!endsLine(c) && !isSpaceChar(c))
        return characterAt(input, ReasonCode::FollowsLastCell, c);
    // The comment, if any, is left unread: the puzzle is complete.
    return std::nullopt;
}

// --- grid -----------------------------------------------------------------------

// A row of a block left part way at its line's end (cut short, or its last
// cell refused by the sink): that line end is the row's own, consumed here,
// so that it is not taken for the blank line after the block and the rest
// of the block for the next puzzle. A row that held nothing is left as it
// is: it may well be that blank line.
void leaveRow(TextInput& input, SourcePosition rowStart)
{
    if (input.position() != rowStart && input.atLineEnd())
        input.skipLine();
}

bool sniffGrid(TextInput& input)
{
    Ahead ahead{input};
    if (ahead.cellRun() != static_cast<std::size_t>(kSize))
        return false;
    const std::size_t length = ahead.lineLength();
    for (std::size_t i = kSize; i < length; ++i)
        if (!isBlank(ahead.peek(i)))
            return false;
    // A native count of nine digits is followed by entries with commas.
    ahead.pastLine(length);
    const std::size_t next = ahead.lineLength();
    for (std::size_t i = 0; i < next; ++i)
        if (ahead.peek(i) == ',')
            return false;
    return !ahead.limited();
}

ParseResult parseGrid(TextInput& input, EntrySink& sink)
{
    CellSink out{sink};
    for (int row = 0; row < kSize; ++row) {
        input.skipBlanks();
        if (input.atEnd())
            return errorAt(input, ReasonCode::GridEndsEarly, row);
        const SourcePosition rowStart = input.position();
        if (auto error = readCells(input, out, row * kSize, kSize, ReasonCode::RowEndsEarly, noPadding);
            error || out.stopped) {
            leaveRow(input, rowStart);
            return error;
        }
        if (auto error = endRow(input, noPadding))
            return error;
    }
    return std::nullopt;
}

// --- ss -------------------------------------------------------------------------

bool isSsPadding(int c) { return c == '|' || isBlank(c); }

bool sniffSs(TextInput& input)
{
    Ahead ahead{input};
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
        skipInsignificantLines(input);
        if (input.atEnd())
            return errorAt(input, ReasonCode::LayoutEndsEarly, row);
        Ahead ahead{input};
        if (isSeparatorLine(ahead, ahead.lineLength())) {
            input.skipLine();
            continue;
        }
        const SourcePosition rowStart = input.position();
        if (auto error = readCells(input, out, row * kSize, kSize, ReasonCode::RowEndsEarly, isSsPadding);
            error || out.stopped) {
            leaveRow(input, rowStart);
            return error;
        }
        if (auto error = endRow(input, isSsPadding))
            return error;
        ++row;
    }
    return std::nullopt;
}

// --- Collections ------------------------------------------------------------------

// Whether the significant line the input stands on begins another puzzle of
// the collection. Every line of a line collection is one; after a grid or ss
// puzzle, a line that begins with anything else is notes.
bool startsLine(TextInput&) { return true; }
bool startsGrid(TextInput& input) { return isCellChar(input.peek()); }
bool startsSs(TextInput& input)
{
    const int c = input.peek();
    return isCellChar(c) || c == '|' || c == '-' || c == '+' || c == '*';
}

// Past the puzzle just read: a line puzzle's line; a block's bottom border,
// or, when it was left part way, the rest of the block up to a blank line.
void finishLine(TextInput& input, bool) { input.skipLine(); }
void finishBlock(TextInput& input, bool complete)
{
    for (;;) {
        input.skipBlanks();
        if (input.atEnd() || input.peek() == '\n' || input.peek() == '\r')
            return;
        Ahead ahead{input};
        if (complete && !isSeparatorLine(ahead, ahead.lineLength()))
            return;
        input.skipLine();
    }
}

} // namespace

const std::vector<PuzzleFormat>& puzzleFormats()
{
    static const std::vector<PuzzleFormat> formats{
        {"line", sniffLine, parseLine, true, startsLine, finishLine},
        {"grid", sniffGrid, parseGrid, true, startsGrid, finishBlock},
        {"ss", sniffSs, parseSs, true, startsSs, finishBlock},
        {"native", sniffNative, parseNative, false, nullptr, nullptr},
    };
    return formats;
}

namespace {

void skipByteOrderMark(TextInput& input)
{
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

// Passes entries on, noting whether the sink stopped the puzzle part way.
struct WatchedSink : EntrySink {
    explicit WatchedSink(EntrySink& inner) : inner(inner) {}
    bool entry(const PuzzleEntry& e, SourcePosition at) override
    {
        if (inner.entry(e, at))
            return true;
        stopped = true;
        return false;
    }
    void repeatLast(int times, SourcePosition at) override { inner.repeatLast(times, at); }

    EntrySink& inner;
    bool stopped = false;
};

} // namespace

PuzzleReader::PuzzleReader(TextInput input) : text(std::move(input))
{
    skipByteOrderMark(text);
    // Skipped lines are consumed as they are read, so that however many
    // there are, the sniff looks at what follows them.
    skipInsignificantLines(text, &leadingComment);
    kind = &sniffFormat(text);
}

PuzzleReader::PuzzleReader(TextInput input, const PuzzleFormat& format) : text(std::move(input)), kind(&format)
{
    resumed = true;
}

std::optional<int> PuzzleReader::size() const
{
    if (!kind->collection)
        return 1;
    if (done)
        return number;
    return std::nullopt;
}

bool PuzzleReader::next(EntrySink& sink, ParseResult& result)
{
    if (done)
        return false;
    if (number == 0 && !resumed) {
        done = !kind->collection;
        // Native has no comment lines: a '#' stands where its count should.
        if (text.atEnd() || (leadingComment && !kind->collection)) {
            done = true;
            ++number;
            start = {text.offset(), text.position()};
            result = text.atEnd() ? ReadError{text.position(), Reason{ReasonCode::NoPuzzleInText}}
                                  : ReadError{*leadingComment, Reason{ReasonCode::StandsWhereCount, {}, '#'}};
            return true;
        }
    } else if (!kind->collection) {
        done = true;
        if (number > 0)
            return false;
    } else if (!resumed) {
        kind->finish(text, lastComplete);
        skipInsignificantLines(text);
        if (text.atEnd() || !kind->startsPuzzle(text)) {
            done = true;
            return false;
        }
    }
    resumed = false;
    ++number;
    start = {text.offset(), text.position()};
    WatchedSink watched(sink);
    result = kind->parse(text, watched);
    lastComplete = !result && !watched.stopped;
    return true;
}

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
