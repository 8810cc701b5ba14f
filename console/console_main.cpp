#include "console_main.h"

#include "puzzle_file.h"
#include "utilwin32.h"

#include <chrono>
#include <iostream>
#include <optional>

namespace nonagrid::console {

namespace {

bool endsSearch(int key) { return key == kEscKey || key == kEndOfInput; }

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

void TerminalDisplay::showStep(int step, const ValueBoard& board, int count, const int* list)
{
    gotoxy(1, 1);
    printText("step: %d", step);
    printBoard(board, count, list);
}

bool TerminalDisplay::nextKey() { return !endsSearch(getKey()); }

void TerminalDisplay::showSolution(int number, const ValueBoard& board, int count, const int* list)
{
    printText("\nSolution:%4d\n", number);
    printBoard(board, count, list);
}

bool Enumeration::countUp(int count, const int* list, ValueBoard& board, int depth)
{
    display.showStep(nCalls++, board, count, list);
    if (!display.nextKey())
        return false;

    if (depth > count - 1) {
        ++solCount;
        display.showSolution(solCount, board, count, list);
        return true;
    }

    const int index = list[depth];
    const int row = index / kSize;
    const int column = index % kSize;
    board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (isValid(board, row, column, digit)) {
            board[row][column] = digit;
            if (!countUp(count, list, board, depth + 1))
                return false;
        }
    }
    board[row][column] = 0;
    return true;
}

int runConsole(const std::string& fileName, std::ostream& errors)
{
    ValueBoard board{};
    clrscr();

    std::optional<TextInput> input = TextInput::openFile(fileName);
    if (!input) {
        printText("%s\n", cannotOpenMessage(fileName).c_str());
        flushOutput();
        return 1;
    }
    PuzzleReader reader(std::move(*input));
    EmptyList list;
    std::string problem;
    if (readConsolePuzzle(reader, fileName, board, list, problem) != ConsoleRead::Valid) {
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
