#pragma once

// What every load must guarantee, checked on whatever the fuzzer makes up.
// A failed check aborts, which libFuzzer reports as a crash.

#include "board.h"
#include "desktop_board.h"
#include "puzzle_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <string_view>

namespace nonagrid::fuzz {

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken guarantee: %s\n", what);
        std::abort();
    }
}

// The list is strictly increasing and names exactly the empty cells.
template <typename Grid>
void checkEmptyList(const Grid& board, const EmptyList& list)
{
    require(list.count >= 0 && list.count <= kCells, "list count in range");
    int next = 0;
    for (int index = 0; index < kCells; ++index) {
        if (valueAt(board, index / kSize, index % kSize) != 0)
            continue;
        require(next < list.count && list.entries[next] == index, "list holds exactly the empty cells in order");
        ++next;
    }
    require(next == list.count, "list holds nothing else");
}

// The entries a text delivers, read literally: each of the first count
// entries, repeats included, while there are not too many to replay.
struct LiteralEntries {
    bool countRead = false;
    bool firstComplete = false;
    bool replayed = false; // false when the count is too large to replay
    int count = 0;
};

// "%d,%d,%d" on a plain string, the fields not delivered left alone.
inline int literalEntry(std::string_view text, std::size_t& pos, PuzzleEntry& entry)
{
    if (scanNumber(text, pos, entry.row) != NumberScan::Read)
        return 0;
    if (pos >= text.size() || text[pos] != ',')
        return 1;
    ++pos;
    if (scanNumber(text, pos, entry.column) != NumberScan::Read)
        return 1;
    if (pos >= text.size() || text[pos] != ',')
        return 2;
    ++pos;
    return scanNumber(text, pos, entry.value) == NumberScan::Read ? 3 : 2;
}

inline std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

template <typename Visit>
LiteralEntries replayEntries(std::string_view text, Visit visit)
{
    constexpr int kReplayLimit = 20000;
    LiteralEntries result;
    text = withoutByteOrderMark(text);
    std::size_t pos = 0;
    result.countRead = scanNumber(text, pos, result.count) == NumberScan::Read;
    if (!result.countRead)
        return result;
    if (result.count <= 0) {
        result.firstComplete = true;
        result.replayed = true;
        return result;
    }
    PuzzleEntry entry;
    result.firstComplete = literalEntry(text, pos, entry) == 3;
    if (!result.firstComplete || result.count > kReplayLimit)
        return result;
    result.replayed = true;
    visit(entry);
    for (int i = 1; i < result.count; ++i) {
        literalEntry(text, pos, entry);
        visit(entry);
    }
    return result;
}

// The cells of a line, grid or ss puzzle read from its first consumed
// bytes: every '1'..'9', '.' and '0' in order, lines starting with '#'
// (after blanks) left out. A puzzle of those formats holds exactly 81 of
// them there, and they are its board.
inline std::string cellsIn(std::string_view consumed)
{
    consumed = withoutByteOrderMark(consumed);
    std::string cells;
    bool lineStart = true, comment = false;
    for (char c : consumed) {
        if (c == '\n' || c == '\r') {
            lineStart = true;
            comment = false;
            continue;
        }
        if (lineStart && c == '#')
            comment = true;
        if (lineStart && c != ' ' && c != '\t')
            lineStart = false;
        if (!comment && ((c >= '0' && c <= '9') || c == '.'))
            cells += c == '.' ? '0' : c;
    }
    return cells;
}

// A source over text with one byte a pull, counting what is taken.
struct CountingSource {
    std::string_view text;
    std::size_t taken = 0;

    TextInput input()
    {
        return TextInput(
            [this](char* into, std::size_t room) -> std::size_t {
                if (taken >= text.size() || room == 0)
                    return 0;
                into[0] = text[taken++];
                return 1;
            },
            1);
    }
};

// Where line number line starts (lines end at LF, CR LF or a bare CR), or
// npos when the text has fewer lines.
inline std::size_t lineStart(std::string_view text, std::int64_t line)
{
    std::size_t offset = 0;
    for (std::int64_t n = 1; n < line; ++n) {
        const std::size_t end = text.find_first_of("\r\n", offset);
        if (end == std::string_view::npos)
            return std::string_view::npos;
        offset = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return offset;
}

// Where an error says it is lies inside the text, or just past its end.
inline void checkErrorPosition(std::string_view text, SourcePosition at)
{
    const std::size_t offset = lineStart(text, at.line);
    require(offset != std::string_view::npos, "the error's line is in the text");
    require(at.column >= 1, "columns count from 1");
    const std::size_t lineEnd = std::min(text.find_first_of("\r\n", offset), text.size());
    require(offset + static_cast<std::size_t>(at.column) - 1 <= lineEnd, "the error's column is on its line");
}

// The first puzzle of a text as the readers see it: its format, the cells
// it delivered, and how far reading went.
struct FirstPuzzle {
    std::string_view format;
    CollectedEntries entries;
    ParseResult result;
    std::size_t consumed = 0;
    std::size_t taken = 0;
};

inline FirstPuzzle readFirstPuzzle(std::string_view text)
{
    FirstPuzzle first;
    CountingSource source{text};
    PuzzleReader reader(source.input());
    first.format = reader.format().name;
    if (!reader.next(first.entries, first.result))
        first.result = ReadError{reader.input().position(), Reason{}};
    first.consumed = reader.input().offset();
    first.taken = source.taken;
    if (first.result)
        checkErrorPosition(text, first.result->at);
    return first;
}

// What every format promises of a first puzzle read in full: a line, grid
// or ss puzzle is exactly the cells of its text, and nothing past its end
// was looked at beyond the byte after it; whatever follows on later lines
// changes nothing.
inline void checkFirstPuzzle(std::string_view text, const FirstPuzzle& first)
{
    if (first.result)
        return;
    if (first.format != "native") {
        const std::string cells = cellsIn(text.substr(0, first.consumed));
        require(first.format == "line" ? cells.size() >= 81 : cells.size() == 81, "81 cells were read");
        std::string board(81, '0');
        for (const auto& placed : first.entries.entries)
            board[placed.entry.row * 9 + placed.entry.column] = static_cast<char>('0' + placed.entry.value);
        require(board == cells.substr(0, 81), "the puzzle is exactly the text's cells");
        require(first.taken <= first.consumed + 1, "nothing past the puzzle was read");
    }
    if (first.entries.repeats == 0) {
        std::string longer(text.substr(0, first.consumed));
        longer += "\n1,2,3 |456| 123456789 # more\n";
        const FirstPuzzle again = readFirstPuzzle(longer);
        require(!again.result && again.entries.entries.size() == first.entries.entries.size(),
                "what follows a complete puzzle changes nothing");
    }
}

} // namespace nonagrid::fuzz
