// The terminal program's reader on arbitrary bytes, in every format.

#include "reader_oracle.h"

using namespace nonagrid;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::FirstPuzzle first = fuzz::readFirstPuzzle(text);
    fuzz::checkFirstPuzzle(text, first);

    ValueBoard board{};
    EmptyList list;
    PuzzleReader reader(TextInput::fromText(text));
    std::string problem;
    const bool valid = readConsolePuzzle(reader, "f", board, list, problem) == ConsoleRead::Valid;
    fuzz::checkEmptyList(board, list);
    require(valid == problem.empty(), "an invalid configuration says why");
    // The problem named is the first in the text: the reading error, or a
    // given before it that broke the rule.
    if (first.result) {
        require(!valid, "a text that is no puzzle is invalid");
        return 0;
    }
    if (!valid)
        return 0;

    // A valid configuration never has one value twice in a row, column or box.
    for (int index = 0; index < kCells; ++index) {
        const int r = index / kSize, c = index % kSize;
        const int v = board[r][c];
        if (v == 0)
            continue;
        board[r][c] = 0;
        require(isValid(board, r, c, v) == 1, "no value stands twice in a unit");
        board[r][c] = v;
    }

    if (first.format != "native") {
        const std::string cells = fuzz::cellsIn(text.substr(0, first.consumed)).substr(0, kCells);
        for (int i = 0; i < kCells; ++i)
            require(board[i / kSize][i % kSize] == cells[i] - '0', "the board holds exactly the text's givens");
        return 0;
    }

    // Replayed literally with the rule, the entries give the same board.
    ValueBoard expected{};
    bool invalid = false;
    const fuzz::LiteralEntries literal = fuzz::replayEntries(text, [&](const PuzzleEntry& e) {
        if (e.row < 0 || e.row >= kSize || e.column < 0 || e.column >= kSize || e.value < 1 || e.value > 9) {
            invalid = true;
            return;
        }
        if (isValid(expected, e.row, e.column, e.value))
            expected[e.row][e.column] = e.value;
        else
            invalid = true;
    });
    require(literal.countRead && literal.firstComplete, "a valid configuration has a count and a first entry");
    if (literal.replayed) {
        require(!invalid, "every entry passed the rule");
        require(expected == board, "the board holds exactly the entries");
    }
    return 0;
}
