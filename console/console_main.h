#pragma once

#include "board.h"

#include <string>

namespace nonagrid::console {

inline constexpr const char* kPuzzleFileName = "data4_6.txt";

// The recursive enumeration, one board on screen and one key per call.
class Enumeration {
public:
    int solCount = 0; // solutions found so far
    int nCalls = 0;   // countUp calls so far, shown as the step number

    // Fills list[depth..count-1] in every way the rule allows. False when
    // Esc was pressed (or the keys ran out): the whole search is to end.
    bool countUp(int count, const int* list, ValueBoard& board, int depth);
};

// Draws the board from line 2 on, the digits the search filled in (the
// cells of list that hold a value) highlighted.
void printBoard(const ValueBoard& board, int count, const int* list);

// The whole program after the terminal is set up: read the puzzle from
// fileName, enumerate, summarise. Returns the exit status.
int runConsole(const std::string& fileName);

} // namespace nonagrid::console
