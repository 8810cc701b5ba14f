#include "console_main.h"

#include "puzzle_file.h"
#include "utilwin32.h"

#include <chrono>
#include <iostream>
#include <optional>

namespace nonagrid::console {

namespace {

bool endsSearch(int key) { return key == kEscKey || key == kEndOfInput; }

// The line the cursor rests on after a board; solutions are named below it.
constexpr int kBoardEndLine = 22;

} // namespace

void printBoard(const ValueBoard& board, int count, const int* list)
{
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
                const Attribute kept = setTextColor(kHighlight);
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

bool TerminalDisplay::visit(int call, const ValueBoard& board, int count, const int* list, int solution)
{
    drawFrame(call, board, count, list, solution);
    return !endsSearch(getKey());
}

void TerminalDisplay::drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution)
{
    gotoxy(1, 1);
    printText("step: %d", call);
    printBoard(board, count, list);
    if (solution != 0) {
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

int runConsole(const ConsoleOptions& options, std::ostream& errors)
{
    const bool named = !options.file.empty();
    const std::string fileName = named ? options.file : kPuzzleFileName;
    ValueBoard board{};
    clrscr();

    std::optional<TextInput> input =
        fileName == "-" ? std::optional<TextInput>(TextInput::fromStream(stdin)) : TextInput::openFile(fileName);
    if (!input) {
        printText("%s\n", cannotOpenMessage(fileName).c_str());
        flushOutput();
        if (!named)
            errors << kProgramName << ": to read another puzzle, name its file: " << kProgramName
                   << " FILE (see --help)" << std::endl;
        return 1;
    }
    const std::string name = fileName == "-" ? "<stdin>" : fileName;
    PuzzleReader reader(std::move(*input));
    for (int skipped = 1; skipped < options.puzzle; ++skipped) {
        DiscardEntries discard;
        ParseResult ignored;
        if (!reader.next(discard, ignored)) {
            flushOutput();
            errors << name << ": there is no puzzle " << options.puzzle << "; the file holds "
                   << reader.puzzleNumber() << std::endl;
            return 1;
        }
    }
    EmptyList list;
    std::string problem;
    if (readConsolePuzzle(reader, name, board, list, problem) != ConsoleRead::Valid) {
        putText("The input configuration is invalid!\n");
        flushOutput();
        errors << problem << std::endl;
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    TerminalDisplay display;
    Enumeration enumeration(display);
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
