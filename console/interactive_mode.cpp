/*
 * Shows the enumeration on the terminal, one board per key press. runConsole opens and reads the
 * puzzle, then passes a TerminalDisplay to the Enumeration, which calls back for its boards. A
 * callback draws a frame and waits for a key, and the key decides whether the search goes on.
 * Frames are drawn at fixed lines over the one before, so the display remembers the previous board
 * and whether a solution line is still showing. The output goes through the current screen, which
 * the caller sets up first.
 */
#include "interactive_mode.h"

#include "escape_controls.h"
#include "messages.h"
#include "puzzle_file.h"
#include "utilwin32.h"

#include <chrono>
#include <algorithm>
#include <iostream>
#include <optional>

#include <sys/ioctl.h>
#include <unistd.h>

namespace nonagrid::console {

namespace {

bool endsSearch(int key) { return key == kEscKey || key == kEndOfInput; }

// The width of the terminal that standard output is, or 0 for output that
// is no terminal (a log, whose lines are kept whole).
int terminalWidth()
{
    winsize size{};
    // A 0 from here means no limit: drawExplanation then leaves its line uncut.
    if (!currentScreen().usesEscapes() || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

// The line the cursor rests on after a board; solutions are named below it.
constexpr int kBoardEndLine = 22;

} // namespace

void printBoard(const ValueBoard& board, int count, const int* list, const std::array<bool, kCells>* forced)
{
    const bool colour = currentScreen().showsColour();
    int i = 0;
    gotoxy(1, 2);
    putText("    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n ===+===+===+===+===+===+===+===+===+===+\n");
    for (int r = 0; r < kSize; ++r) {
        printText(" %2d |", r);
        for (int c = 0; c < kSize; ++c) {
            const int v = board[r][c];
            if (v <= 0) {
                putText("   |");
            } else if (i < count && r * kSize + c == list[i]) {
                ++i;
                const bool wasForced = forced && (*forced)[r * kSize + c];
                if (wasForced && !colour) {
                    // The star stands where the space would be, so the cell keeps its width and
                    // the columns stay aligned.
                    printText("%2d*|", v);
                    continue;
                }
                // The former colour is put back before the space and the bar, so the grid itself
                // is never highlighted.
                const Attribute kept = setTextColor(wasForced ? kForcedHighlight : kHighlight);
                printText("%2d", v);
                setTextColor(kept);
                putText(" |");
            } else {
                printText("%2d |", v);
            }
        }
        putText("\n ---+---+---+---+---+---+---+---+---+---+\n");
    }
}

// False, on Esc or the end of the input, makes countUp report an unfinished search to runConsole.
bool TerminalDisplay::visit(int call, const ValueBoard& board, int count, const int* list, int solution)
{
    drawFrame(call, board, count, list, solution);
    return !endsSearch(getKey());
}

// Returns at the first cell, row by row, that took a new digit; cells that were only emptied are
// passed over.
std::optional<StepExplanation> explainPlacement(const ValueBoard& before, const ValueBoard& after,
                                                const std::array<bool, kCells>* forced)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const int was = valueAt(before, cell / kSize, cell % kSize);
        const int now = valueAt(after, cell / kSize, cell % kSize);
        if (now > 0 && now != was) {
            // Built from the later board, so that cells emptied on the way back stay empty, with
            // only this cell undone: where a 3 became a 7, the board explained holds the 3 again.
            ValueBoard standing = after;
            standing[cell / kSize][cell % kSize] = was;
            if (forced && (*forced)[cell])
                return explainForcedStep(standing, cell, now);
            return explainStep(standing, cell, was, now);
        }
    }
    return std::nullopt;
}

void TerminalDisplay::drawExplanation(const ValueBoard& board)
{
    std::string line;
    if (previous)
        if (const std::optional<StepExplanation> step = explainPlacement(*previous, board, &forced))
            line = describeStep(*step);
    // Stored only after the comparison above, which needs the frame before. The first frame has
    // none, so its line is blank.
    previous = board;
    const int columns = width ? width() : 0;
    // Cut to one column less than the width: at 80 columns, 76 characters and the three dots make
    // 79.
    if (columns > 0 && static_cast<int>(line.size()) >= columns)
        line = line.substr(0, std::max(columns - 4, 0)) + "...";
    clearLine(kBoardEndLine);
    gotoxy(1, kBoardEndLine);
    putText(line);
    // Back to the start of the line, since drawFrame's solution text begins with a newline counted
    // from here.
    gotoxy(1, kBoardEndLine);
}

void TerminalDisplay::drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution)
{
    gotoxy(1, 1);
    printText("step: %d", call);
    printBoard(board, count, list, &forced);
    if (explain)
        drawExplanation(board);
    if (solution != 0) {
        // The cursor is on kBoardEndLine with or without an explanation, so the newline puts this
        // text on the line below, the one cleared once the board moves on.
        printText("\nSolution:%4d\n", solution);
        gotoxy(1, kBoardEndLine);
        solutionShown = true;
    } else if (solutionShown) {
        // The board no longer is that solution.
        clearLine(kBoardEndLine + 1);
        gotoxy(1, kBoardEndLine);
        solutionShown = false;
    }
}

int runConsole(const std::string& fileName, std::ostream& errors)
{
    ConsoleOptions options;
    options.file = fileName;
    return runConsole(options, errors);
}

// Returns 1 when the puzzle cannot be opened or read, or when a key ended the search early, and 0
// after a full enumeration.
int runConsole(const ConsoleOptions& options, std::ostream& errors)
{
    ValueBoard board{};
    clrscr();

    PuzzleSource source = openPuzzleSource(options);
    if (!source.input) {
        printText("%s\n", cannotOpenLine(source).c_str());
        flushOutput();
        errors << cannotOpenReasonLine(source) << std::endl;
        if (options.file.empty())
            errors << kProgramName << ": to read another puzzle, name its file: " << kProgramName
                   << " FILE (see --help)" << std::endl;
        return 1;
    }
    // Only the input moves into the reader; source.name is still needed for the reading below.
    PuzzleReader reader(std::move(*source.input));
    if (!skipToPuzzle(reader, source, options.puzzle, errors)) {
        flushOutput();
        return 1;
    }
    EmptyList list;
    std::string problem;
    if (readConsolePuzzle(reader, source.name, board, list, problem) != ConsoleRead::Valid) {
        putText(kInvalidConfiguration);
        putText("\n");
        flushOutput();
        errors << escapeControls(problem) << std::endl;
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    // The time includes the waits for keys, as the display blocks inside countUp.
    const Clock::time_point start = Clock::now();
    TerminalDisplay display(options.explain, terminalWidth);
    Enumeration enumeration(display, options.order);
    const bool finished = enumeration.countUp(list.count, list.entries.data(), board, 0);
    if (!finished) {
        flushOutput();
        return 1;
    }
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const double seconds = static_cast<double>(elapsedMs) / 1000.0;

    printText("\nTotal %d solutions", enumeration.solCount);
    printText(" found in %2.1f seconds\n", seconds);
    putText("Press any key to continue...");
    getKey(); // any key ends it, Esc and the end of input included
    flushOutput();
    return 0;
}

} // namespace nonagrid::console
