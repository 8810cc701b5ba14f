#pragma once

// Runs of the desktop program's search that tests compare against.

#include "grids.h"
#include "puzzle_file.h"
#include "search_engine.h"
#include "search_stepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace nonagrid::testing {

// A view that does nothing with the stepper's requests.
class QuietHost : public StepperHost {
public:
    void stopStepTimer() override {}
    void invalidateArea(const Rect&) override {}
};

// The desktop program's counters as its search of a puzzle text goes: the
// counter when each solution appears, and at the end.
struct DesktopRun {
    std::vector<long long> atSolution;
    long long atEnd = 0;
};

inline DesktopRun runDesktop(const std::string& text)
{
    DesktopRun run;
    Board board;
    EmptyList list;
    std::ostringstream diagnostics;
    EXPECT_TRUE(applyPuzzleText(text, board, list, diagnostics)) << diagnostics.str();
    QuietHost host;
    SearchStepper stepper(board, list, host);
    do {
        const long long before = stepper.solutionCount;
        stepper.step();
        if (stepper.solutionCount > before)
            run.atSolution.push_back(stepper.stepCount);
    } while (stepper.position >= 0);
    run.atEnd = stepper.stepCount;
    return run;
}

// A puzzle as a search takes it: the 81 values as loaded and the list of
// its empty cells.
struct Loaded {
    CellValues values{};
    EmptyList list;
};

inline Loaded loadText(const std::string& text)
{
    Board board;
    Loaded loaded;
    std::ostringstream diagnostics;
    EXPECT_TRUE(applyPuzzleText(text, board, loaded.list, diagnostics)) << diagnostics.str();
    loaded.values = valuesOf(board);
    return loaded;
}

// The row order's engine at step 0 on a puzzle text.
inline SearchEngine engineFor(const std::string& text)
{
    const Loaded loaded = loadText(text);
    return SearchEngine(loaded.values, loaded.list);
}

// From 81 digits, '0' or '.' for an empty cell.
inline Loaded loadDigits(std::string digits)
{
    std::replace(digits.begin(), digits.end(), '.', '0');
    return loadText(puzzleText(digits));
}

// Puzzles whose searches are small enough to record whole: the samples, and
// the complete grid with cells taken out at random.
inline std::vector<std::string> smallPuzzles()
{
    std::vector<std::string> texts;
    for (const char* name : {"data4_6.txt", "four-solutions.txt", "easy-one-solution.txt", "no-solution.txt",
                             "broken-rule.txt"})
        texts.push_back(*readPuzzleText(std::string(NONAGRID_DATA_DIR) + "/" + name));
    std::mt19937 random(20261231);
    for (int holes : {1, 2, 5, 12, 20, 28, 34, 40}) {
        std::vector<int> cells(kCells);
        for (int i = 0; i < kCells; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        std::string digits = kCompleteGrid;
        for (int i = 0; i < holes; ++i)
            digits[cells[i]] = '0';
        texts.push_back(puzzleText(digits));
    }
    return texts;
}

} // namespace nonagrid::testing
