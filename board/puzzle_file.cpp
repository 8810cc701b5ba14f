#include "puzzle_file.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace nonagrid {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool namesCell(const PuzzleEntry& e)
{
    return e.row >= 0 && e.row < kSize && e.column >= 0 && e.column < kSize;
}

} // namespace

PuzzleScanner::PuzzleScanner(std::string_view t) : text(t)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
}

NumberScan scanNumber(std::string_view text, std::size_t& pos, int& n)
{
    std::size_t p = pos;
    while (p < text.size() && isSpace(text[p]))
        ++p;
    pos = p;

    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || !isDigit(text[p]))
        return NumberScan::NoNumber;

    // Accumulate negatively so that INT_MIN itself can be read.
    long long value = 0;
    for (; p < text.size() && isDigit(text[p]); ++p) {
        value = value * 10 - (text[p] - '0');
        if (value < static_cast<long long>(INT_MIN) - 1)
            return NumberScan::TooLarge;
    }
    if (!negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return NumberScan::TooLarge;
    n = static_cast<int>(value);
    pos = p;
    return NumberScan::Read;
}

bool PuzzleScanner::readNumber(int& n)
{
    // A number too large for an int is as unreadable as a letter.
    return scanNumber(text, pos, n) == NumberScan::Read;
}

bool PuzzleScanner::matchComma()
{
    if (pos < text.size() && text[pos] == ',') {
        ++pos;
        return true;
    }
    return false;
}

int PuzzleScanner::readEntry(PuzzleEntry& entry)
{
    if (!readNumber(entry.row))
        return 0;
    if (!matchComma() || !readNumber(entry.column))
        return 1;
    if (!matchComma() || !readNumber(entry.value))
        return 2;
    return 3;
}

std::optional<std::string> readPuzzleText(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return text;
}

bool applyPuzzleText(std::string_view text, Board& board, EmptyList& list, std::ostream& diagnostics,
                     std::string_view name)
{
    PuzzleScanner scanner(text);
    int count = 0;
    if (!scanner.readNumber(count)) {
        diagnostics << "no puzzle count can be read in " << name << "\n";
        return false;
    }

    // Work on a copy so that a text found to be no puzzle changes nothing.
    Board loaded = board;
    for (int index = 0; index < kCells; ++index) {
        loaded[index].setValue(0);
        loaded[index].setGiven(false);
    }

    PuzzleEntry entry;
    for (int i = 0; i < count; ++i) {
        const int fields = scanner.readEntry(entry);
        if (i == 0 && fields < 3) {
            diagnostics << "the first entry of " << name << " cannot be read\n";
            return false;
        }
        // Nothing more can be read: every entry still due repeats the last
        // one, which stores the same value in the same cell again.
        if (fields == 0)
            break;
        if (!namesCell(entry)) {
            diagnostics << "entry " << i + 1 << " of " << name << " names no cell (row " << entry.row
                        << ", column " << entry.column << "), skipped\n";
            continue;
        }
        Cell& cell = loaded.at(entry.row, entry.column);
        cell.setValue(entry.value);
        cell.setGiven(true);
    }

    board = loaded;
    list.rebuild(board);
    return true;
}

bool loadPuzzle(const std::string& path, Board& board, EmptyList& list, std::ostream& diagnostics)
{
    const std::optional<std::string> text = readPuzzleText(path);
    if (!text) {
        diagnostics << "cannot open the file " << path << "!!\n";
        return false;
    }
    return applyPuzzleText(*text, board, list, diagnostics, path);
}

bool readConsolePuzzle(std::string_view text, ValueBoard& board, EmptyList& list)
{
    PuzzleScanner scanner(text);
    bool invalid = false;
    int count = 0;
    if (!scanner.readNumber(count)) {
        invalid = true;
        count = 0;
    }

    PuzzleEntry entry;
    for (int i = 0; i < count; ++i) {
        const int fields = scanner.readEntry(entry);
        // A first entry that cannot be read in full has no earlier entry to
        // stand in for its missing numbers. An entry that delivers nothing
        // repeats the last one, which the rule refuses: that cell already
        // holds the value, or the value failed there before. Either way the
        // configuration is invalid, and nothing further can change that.
        if ((i == 0 && fields < 3) || fields == 0 || !namesCell(entry)) {
            invalid = true;
            break;
        }
        if (isValid(board, entry.row, entry.column, entry.value))
            board[entry.row][entry.column] = entry.value;
        else
            invalid = true;
    }

    list.rebuild(board);
    return !invalid;
}

} // namespace nonagrid
