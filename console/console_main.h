#pragma once

#include "board.h"

#include <iostream>
#include <string>

namespace nonagrid::console {

inline constexpr const char* kPuzzleFileName = "data4_6.txt";

// What the enumeration shows and waits for. The terminal draws boards and
// reads keys; tests and benchmarks put something quieter in their place.
class EnumerationDisplay {
public:
    virtual ~EnumerationDisplay() = default;
    // Before every call does its work: the step number and the board.
    virtual void showStep(int step, const ValueBoard& board, int count, const int* list) = 0;
    // One key per call; false when the search is to end (Esc).
    virtual bool nextKey() = 0;
    // A solution, numbered from 1, and the board that solves it.
    virtual void showSolution(int number, const ValueBoard& board, int count, const int* list) = 0;
};

// The terminal program's display: the board at a fixed place, one key each.
class TerminalDisplay : public EnumerationDisplay {
public:
    void showStep(int step, const ValueBoard& board, int count, const int* list) override;
    bool nextKey() override;
    void showSolution(int number, const ValueBoard& board, int count, const int* list) override;
};

// The recursive enumeration, one board shown and one key per call.
class Enumeration {
public:
    explicit Enumeration(EnumerationDisplay& display) : display(display) {}

    int solCount = 0; // solutions found so far
    int nCalls = 0;   // countUp calls so far, shown as the step number

    // Fills list[depth..count-1] in every way the rule allows. False when
    // Esc was pressed (or the keys ran out): the whole search is to end.
    bool countUp(int count, const int* list, ValueBoard& board, int depth);

private:
    EnumerationDisplay& display;
};

// Draws the board from line 2 on, the digits the search filled in (the
// cells of list that hold a value) highlighted.
void printBoard(const ValueBoard& board, int count, const int* list);

// The whole program after the terminal is set up: read the puzzle from
// fileName, enumerate, summarise. Returns the exit status. Where a puzzle
// file is wrong is said on errors.
int runConsole(const std::string& fileName, std::ostream& errors = std::cerr);

} // namespace nonagrid::console
