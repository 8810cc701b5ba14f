#include "puzzle_writers.h"

#include "puzzle_formats.h"

namespace nonagrid {

namespace {

bool isGiven(int value) { return value >= 1 && value <= 9; }

char cellChar(int value) { return isGiven(value) ? static_cast<char>('0' + value) : '.'; }

std::string row(const CellValues& givens, int r, bool boxed)
{
    std::string text = boxed ? "|" : "";
    for (int c = 0; c < kSize; ++c) {
        text += cellChar(givens[r * kSize + c]);
        if (boxed && c % 3 == 2)
            text += '|';
    }
    return text + "\n";
}

bool isCell(char c) { return c == '.' || (c >= '0' && c <= '9'); }

// The cell a byte of the text becomes: an empty cell keeps its own '.' or
// '0', and a given emptied takes the one the puzzle uses.
char cellFor(char old, int value, char empty)
{
    if (isGiven(value))
        return static_cast<char>('0' + value);
    return old == '0' || old == '.' ? old : empty;
}

// A line of an ss puzzle that holds no cells: a comment, a blank line or a
// border.
bool holdsNoCells(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
        return true;
    int dashes = 0;
    for (const char c : line) {
        if (c == '-')
            ++dashes;
        else if (c != '+' && c != '*' && c != '|' && c != '=' && c != ' ' && c != '\t')
            return false;
    }
    return dashes >= 3;
}

std::size_t lineEndAt(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find_first_of("\r\n", from);
    return end == std::string_view::npos ? text.size() : end;
}

std::size_t pastLineEnd(std::string_view text, std::size_t at)
{
    if (at < text.size() && text[at] == '\r')
        ++at;
    if (at < text.size() && text[at] == '\n')
        ++at;
    return at;
}

// Rewrites the cells of span in place, in reading order; false when it does
// not hold exactly the 81 cells of a puzzle. In ss, only the rows hold
// cells.
bool rewriteCells(std::string& span, const CellValues& givens, bool ss)
{
    const char empty = span.find('.') == std::string::npos && span.find('0') != std::string::npos ? '0' : '.';
    int cell = 0;
    for (std::size_t at = 0; at < span.size();) {
        const std::size_t end = lineEndAt(span, at);
        if (!ss || !holdsNoCells(std::string_view(span).substr(at, end - at)))
            for (std::size_t i = at; i < end; ++i)
                if (isCell(span[i])) {
                    if (cell == kCells)
                        return false;
                    span[i] = cellFor(span[i], givens[cell++], empty);
                }
        at = pastLineEnd(span, end);
    }
    return cell == kCells;
}

// The line end the text uses first; a line feed when it has none.
std::string_view lineEndOf(std::string_view text)
{
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n')
        return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

std::string withLineEnds(std::string_view text, std::string_view lineEnd)
{
    std::string out;
    for (const char c : text)
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    return out;
}

// The givens a native puzzle's entries make, as the desktop program takes
// them; whether each cell was named once and every entry was in range.
bool nativeGivens(const CollectedEntries& entries, CellValues& givens)
{
    bool plain = entries.repeats == 0;
    for (const CollectedEntries::Placed& placed : entries.entries) {
        const PuzzleEntry& e = placed.entry;
        if (e.row < 0 || e.row >= kSize || e.column < 0 || e.column >= kSize || !isGiven(e.value) ||
            givens[e.row * kSize + e.column] != 0) {
            plain = false;
            continue;
        }
        givens[e.row * kSize + e.column] = e.value;
    }
    return plain;
}

} // namespace

std::optional<ReplacedPuzzle> replacePuzzle(std::string_view text, int number, const CellValues& givens)
{
    if (number < 1)
        return std::nullopt;
    PuzzleReader reader(TextInput::fromText(text));
    if (!skipPuzzles(reader, number - 1))
        return std::nullopt;
    CollectedEntries entries;
    ParseResult error;
    if (!reader.next(entries, error) || error)
        return std::nullopt;
    const std::string_view format = reader.format().name;
    const std::size_t begin = reader.puzzleStart().offset;
    std::size_t end = reader.input().offset();
    if (format == "ss") {
        // The bottom border and any more lines of dashes go with the puzzle.
        for (std::size_t at = end; at < text.size();) {
            const std::size_t lineEnd = lineEndAt(text, at);
            const std::string_view line = text.substr(at, lineEnd - at);
            if (line.find_first_not_of(" \t") == std::string_view::npos || line.find('#') != std::string_view::npos ||
                !holdsNoCells(line))
                break;
            end = at = pastLineEnd(text, lineEnd);
        }
    }
    ReplacedPuzzle replaced;
    std::string span(text.substr(begin, end - begin));
    if (format == "native") {
        // A puzzle that ends at the text's end, with no line end after it,
        // is written the same way.
        const bool endsLine = !span.empty() && (span.back() == '\n' || span.back() == '\r');
        const std::string_view lineEnd = lineEndOf(text);
        const auto written = [&](const CellValues& values) {
            std::string entriesText = writePuzzle(values, WriteFormat::Native);
            if (!endsLine)
                entriesText.pop_back();
            return withLineEnds(entriesText, lineEnd);
        };
        CellValues old{};
        replaced.keepsAll = nativeGivens(entries, old) && written(old) == span;
        span = written(givens);
        // Digits right after the last entry (a number too long to read)
        // would run on from the new last entry: a line end parts them.
        if (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            span += lineEnd;
            replaced.keepsAll = false;
        }
    } else if (!rewriteCells(span, givens, format == "ss")) {
        return std::nullopt;
    }
    replaced.text.reserve(text.size() - (end - begin) + span.size());
    replaced.text.append(text.substr(0, begin)).append(span).append(text.substr(end));
    return replaced;
}

std::optional<WriteFormat> writeFormatNamed(std::string_view name)
{
    if (name == "line")
        return WriteFormat::Line;
    if (name == "grid")
        return WriteFormat::Grid;
    if (name == "ss")
        return WriteFormat::Ss;
    if (name == "native")
        return WriteFormat::Native;
    return std::nullopt;
}

std::string writePuzzle(const CellValues& givens, WriteFormat format)
{
    std::string text;
    switch (format) {
    case WriteFormat::Line:
        for (int value : givens)
            text += cellChar(value);
        return text + "\n";
    case WriteFormat::Grid:
        for (int r = 0; r < kSize; ++r)
            text += row(givens, r, false);
        return text;
    case WriteFormat::Ss:
        text = "*-----------*\n";
        for (int r = 0; r < kSize; ++r) {
            text += row(givens, r, true);
            if (r == 2 || r == 5)
                text += "|---+---+---|\n";
        }
        return text + "*-----------*\n";
    case WriteFormat::Native: {
        std::string entries;
        int count = 0;
        for (int index = 0; index < kCells; ++index)
            if (isGiven(givens[index])) {
                ++count;
                entries += std::to_string(index / kSize) + "," + std::to_string(index % kSize) + "," +
                           std::to_string(givens[index]) + "\n";
            }
        return std::to_string(count) + "\n" + entries;
    }
    }
    return text;
}

} // namespace nonagrid
