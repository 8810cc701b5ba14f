#pragma once

// The interactive program: the enumeration shown board by board, one key
// a step, with an explanation of each step when asked.

#include "board.h"
#include "command_line.h"
#include "enumeration.h"
#include "puzzle_source.h"
#include "step_explanation.h"

#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace nonagrid::console {

// The terminal program's display of the enumeration: the board at a fixed
// place, the solution line under a complete board, one key each.
class TerminalDisplay : public EnumerationVisitor {
public:
    TerminalDisplay() = default;
    // With explain, the line under each board says why the step that made
    // it did what it did. width tells the terminal's columns as each frame
    // is drawn (0, or none given: any width); the line is cut to fit, so
    // that it never wraps onto the solution line.
    explicit TerminalDisplay(bool explain, std::function<int()> width = {})
        : explain(explain), width(std::move(width))
    {
    }

    bool visit(int call, const ValueBoard& board, int count, const int* list, int solution) override;
    void forcedCells(const std::array<bool, kCells>& cells) override { forced = cells; }
    // The frame of a call, without waiting for its key.
    void drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution);

private:
    void drawExplanation(const ValueBoard& board);

    bool solutionShown = false; // the line under the board names a solution
    bool explain = false;
    std::function<int()> width;
    std::optional<ValueBoard> previous; // the board of the frame before
    std::array<bool, kCells> forced{};  // the digits propagation forced, on this frame's board
};

// The step between two boards of the recursion: the one cell that now holds
// another digit than before, explained from the board before it (the cells
// the recursion emptied on the way are empty there too). None when no cell
// took a digit, as before the first step. A digit that forced names was
// forced, and is explained as such.
std::optional<StepExplanation> explainPlacement(const ValueBoard& before, const ValueBoard& after,
                                                const std::array<bool, kCells>* forced = nullptr);

// Draws the board from line 2 on, the digits the search filled in (the
// cells of list that hold a value) highlighted; those that forced names in
// a highlight of their own, or without colours marked by a "*" after them.
void printBoard(const ValueBoard& board, int count, const int* list, const std::array<bool, kCells>* forced = nullptr);

// The whole interactive program after the terminal is set up: read the
// puzzle (options.file, data4_6.txt when empty, standard input for "-"),
// enumerate, summarise. Returns the exit status. Where a puzzle file is
// wrong is said on errors.
int runConsole(const ConsoleOptions& options, std::ostream& errors = std::cerr);
int runConsole(const std::string& fileName, std::ostream& errors = std::cerr);

} // namespace nonagrid::console
