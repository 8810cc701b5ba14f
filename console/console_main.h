#pragma once

#include "board.h"
#include "command_line.h"
#include "enumeration.h"

#include <iostream>
#include <string>

namespace nonagrid::console {

inline constexpr const char* kPuzzleFileName = "data4_6.txt";

// The terminal program's display of the enumeration: the board at a fixed
// place, the solution line under a complete board, one key each.
class TerminalDisplay : public EnumerationVisitor {
public:
    bool visit(int call, const ValueBoard& board, int count, const int* list, int solution) override;
    // The frame of a call, without waiting for its key.
    void drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution);

private:
    bool solutionShown = false; // the line under the board names a solution
};

// Draws the board from line 2 on, the digits the search filled in (the
// cells of list that hold a value) highlighted.
void printBoard(const ValueBoard& board, int count, const int* list);

// The whole interactive program after the terminal is set up: read the
// puzzle (options.file, data4_6.txt when empty, standard input for "-"),
// enumerate, summarise. Returns the exit status. Where a puzzle file is
// wrong is said on errors.
int runConsole(const ConsoleOptions& options, std::ostream& errors = std::cerr);
int runConsole(const std::string& fileName, std::ostream& errors = std::cerr);

} // namespace nonagrid::console
