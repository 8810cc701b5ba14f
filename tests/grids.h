#pragma once

// Fixtures shared by the tests.

#include "board.h"
#include "desktop_board.h"

#include <string>

namespace nonagrid::testing {

// A complete, valid grid, row by row.
inline const char* const kCompleteGrid =
    "427569381"
    "931872645"
    "865431279"
    "189756432"
    "756324198"
    "342198567"
    "214687953"
    "598243716"
    "673915824";

inline ValueBoard valueBoardFrom(const std::string& digits)
{
    ValueBoard board{};
    for (int i = 0; i < kCells; ++i)
        board[i / kSize][i % kSize] = digits[i] - '0';
    return board;
}

inline Board boardFrom(const std::string& digits)
{
    Board board;
    for (int i = 0; i < kCells; ++i) {
        board[i].setValue(digits[i] - '0');
        board[i].setGiven(digits[i] != '0');
    }
    return board;
}

// The complete grid with the given cells emptied.
inline std::string withHoles(std::initializer_list<int> holes, const std::string& grid = kCompleteGrid)
{
    std::string digits = grid;
    for (int index : holes)
        digits[index] = '0';
    return digits;
}

// A puzzle file text listing every filled cell of digits.
inline std::string puzzleText(const std::string& digits)
{
    std::string entries;
    int count = 0;
    for (int i = 0; i < kCells; ++i) {
        if (digits[i] == '0')
            continue;
        ++count;
        entries += std::to_string(i / kSize) + "," + std::to_string(i % kSize) + "," + digits[i] + "\n";
    }
    return std::to_string(count) + "\n" + entries;
}

} // namespace nonagrid::testing
