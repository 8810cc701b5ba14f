#pragma once

// Runs of the desktop program's search that tests compare against.

#include "puzzle_file.h"
#include "search_stepper.h"

#include <gtest/gtest.h>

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

} // namespace nonagrid::testing
