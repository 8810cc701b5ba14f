#include "puzzle_writers.h"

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

} // namespace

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
