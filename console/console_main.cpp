/*
 * Runs the interactive search on the terminal and holds the puzzle reading that the modes without
 * a board share. runConsole opens the source, skips to the puzzle asked for, reads it and hands it
 * to an Enumeration, which calls back into TerminalDisplay; the display draws a frame, waits for a
 * key and answers whether to go on. The display remembers the board of the frame before and
 * whether a solution line stands, so frames must reach it in the order of the search.
 * PuzzleSequence holds one puzzle read ahead and turns failures into an exit status.
 */
#include "console_main.h"

#include "messages.h"
#include "puzzle_file.h"
#include "utilwin32.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <iostream>
#include <optional>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nonagrid::console {

namespace {

bool endsSearch(int key) { return key == kEscKey || key == kEndOfInput; }

// The width of the terminal that standard output is, or 0 for output that
// is no terminal (a log, whose lines are kept whole).
int terminalWidth()
{
    winsize size{};
    // The size is asked only of a screen that uses escapes; a failed request also gives 0, which
    // drawExplanation takes as no limit.
    if (!currentScreen().usesEscapes() || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_col;
}

// The line the cursor rests on after a board; solutions are named below it.
constexpr int kBoardEndLine = 22;

} // namespace

void printBoard(const ValueBoard& board, int count, const int* list)
{
    // i moves on only when the cell list[i] is drawn with a value, so the list must run row by row
    // with its filled cells first: an entry still empty holds i back, and filled cells after it
    // are printed plain.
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

// Looks for the first cell that holds a digit differing from the one before. Cells that were
// emptied are passed over, since stepping back clears cells without placing anything. With nine
// columns, cell 13 is row 1, column 4.
std::optional<StepExplanation> explainPlacement(const ValueBoard& before, const ValueBoard& after)
{
    for (int cell = 0; cell < kCells; ++cell) {
        const int was = valueAt(before, cell / kSize, cell % kSize);
        const int now = valueAt(after, cell / kSize, cell % kSize);
        if (now > 0 && now != was) {
            // Only this cell is put back to its old value; the rest comes from after, so the step
            // is explained without digits that have been taken back since.
            ValueBoard standing = after;
            standing[cell / kSize][cell % kSize] = was;
            return explainStep(standing, cell, was, now);
        }
    }
    return std::nullopt;
}

void TerminalDisplay::drawExplanation(const ValueBoard& board)
{
    std::string line;
    if (previous)
        if (const std::optional<StepExplanation> step = explainPlacement(*previous, board))
            line = describeStep(*step);
    // Stored even when no step was explained, so that the next frame is compared with this one and
    // not with an older board.
    previous = board;
    const int columns = width ? width() : 0;
    // A line as long as the width is cut too: at 80 columns, 76 characters and three dots make 79,
    // leaving the last column free.
    if (columns > 0 && static_cast<int>(line.size()) >= columns)
        line = line.substr(0, std::max(columns - 4, 0)) + "...";
    // Cleared before writing, or a shorter explanation would leave the tail of the longer one
    // before it.
    clearLine(kBoardEndLine);
    gotoxy(1, kBoardEndLine);
    putText(line);
    gotoxy(1, kBoardEndLine);
}

void TerminalDisplay::drawFrame(int call, const ValueBoard& board, int count, const int* list, int solution)
{
    gotoxy(1, 1);
    printText("step: %d", call);
    printBoard(board, count, list);
    if (explain)
        drawExplanation(board);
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

// A source that fails leaves input empty and fills reason; callers test input alone.
PuzzleSource openPuzzleSource(const ConsoleOptions& options)
{
    PuzzleSource source;
    source.path = options.file.empty() ? kPuzzleFileName : options.file;
    if (source.path == "-") {
        source.name = "<stdin>";
        struct stat status {};
        // Standard input is already open, so its state is asked of the descriptor: a closed one
        // shows as EBADF, and a directory is refused before any reading.
        if (::fstat(STDIN_FILENO, &status) != 0)
            source.reason = errno == EBADF ? "standard input is closed" : std::strerror(errno);
        else if (S_ISDIR(status.st_mode))
            source.reason = std::strerror(EISDIR);
        else
            source.input = TextInput::fromStream(stdin);
    } else {
        source.name = source.path;
        source.input = TextInput::openFile(source.path);
        if (!source.input)
            source.reason = cannotOpenReason(source.path);
    }
    return source;
}

std::string cannotOpenLine(const PuzzleSource& source) { return escapeControls(cannotOpenMessage(source.name)); }

std::string cannotOpenReasonLine(const PuzzleSource& source)
{
    return std::string(kProgramName) + ": " + escapeControls(source.name) + ": " + source.reason;
}

void sayNoSuchPuzzle(const PuzzleReader& reader, const PuzzleSource& source, int puzzle, std::ostream& errors)
{
    errors << escapeControls(source.name) << ": " << noSuchPuzzleMessage(puzzle) << "; the file holds "
           << reader.puzzleNumber() << std::endl;
}

bool skipToPuzzle(PuzzleReader& reader, const PuzzleSource& source, int puzzle, std::ostream& errors)
{
    // 0 (no number given) and 1 both start at the first puzzle without reading anything; 5 skips
    // four.
    if (puzzle <= 1 || skipPuzzles(reader, puzzle - 1))
        return true;
    sayNoSuchPuzzle(reader, source, puzzle, errors);
    return false;
}

bool readNextPuzzle(PuzzleReader& reader, const std::string& name, ReadPuzzle& puzzle)
{
    // Callers may pass the same object again, so the board of the puzzle before is wiped first.
    puzzle.board = ValueBoard{};
    std::string problem;
    const ConsoleRead read = readConsolePuzzle(reader, name, puzzle.board, puzzle.list, problem);
    if (read == ConsoleRead::End)
        return false;
    // An invalid puzzle still counts as read: it gets its number and its problem, and the caller
    // can go on to the next.
    puzzle.number = reader.puzzleNumber();
    puzzle.problem = read == ConsoleRead::Invalid ? escapeControls(problem) : std::string();
    return true;
}

PuzzleSequence::PuzzleSequence(const ConsoleOptions& options, std::ostream& err, std::atomic<bool>& stop)
    : source(openPuzzleSource(options)), err(err), one(options.puzzle > 0)
{
    if (!source.input) {
        err << cannotOpenLine(source) << std::endl << cannotOpenReasonLine(source) << std::endl;
        failure = 1;
        return;
    }
    // Set before the reader takes the input over, so that even the skipping below can be stopped.
    source.input->setCancel(&stop);
    reader.emplace(std::move(*source.input));
    const int wanted = one ? options.puzzle : 1;
    const bool skipped = skipToPuzzle(*reader, source, wanted, err);
    // Asked before the results are judged, because a stopped read also comes back without a puzzle
    // and would pass for a text that is too short.
    if (stopped())
        return;
    ReadPuzzle first;
    if (!skipped) {
        failure = 1;
    } else if (!readNextPuzzle(*reader, source.name, first)) {
        if (!stopped()) {
            sayNoSuchPuzzle(*reader, source, wanted, err);
            failure = 1;
        }
    } else {
        ahead = std::move(first);
    }
}

bool PuzzleSequence::stopped()
{
    if (!reader || !reader->input().cancelled())
        return false;
    // The status doubles as a mark that the message is out, so asking again does not repeat it.
    if (failure != 130)
        err << kProgramName << ": interrupted while reading " << escapeControls(source.name) << std::endl;
    failure = 130;
    return true;
}

// Hands out the puzzle read ahead and reads the one after it. That is how collection() is already
// right when the first puzzle is returned.
bool PuzzleSequence::next(ReadPuzzle& puzzle)
{
    if (failure != 0 || !ahead)
        return false;
    puzzle = std::move(*ahead);
    ahead.reset();
    if (one)
        return true;
    ReadPuzzle following;
    if (readNextPuzzle(*reader, source.name, following)) {
        ahead = std::move(following);
        many = true;
    } else if (stopped()) {
        // The puzzle already moved out is not delivered when the read after it was stopped; the
        // caller sees false and finds 130 in status().
        return false;
    }
    return true;
}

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
    PuzzleReader reader(std::move(*source.input));
    if (!skipToPuzzle(reader, source, options.puzzle, errors)) {
        flushOutput();
        return 1;
    }
    EmptyList list;
    std::string problem;
    // The end of the text is refused here just as an invalid puzzle is, since there is nothing to
    // search in either case.
    if (readConsolePuzzle(reader, source.name, board, list, problem) != ConsoleRead::Valid) {
        putText(kInvalidConfiguration);
        putText("\n");
        flushOutput();
        errors << escapeControls(problem) << std::endl;
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    TerminalDisplay display(options.explain, terminalWidth);
    Enumeration enumeration(display, options.order);
    // False means the search was broken off, as by Esc in visit; no summary follows and the status
    // is 1.
    const bool finished = enumeration.countUp(list.count, list.entries.data(), board, 0);
    if (!finished) {
        flushOutput();
        return 1;
    }
    // The time spent waiting for keys between frames is included. 3400 ms is printed as 3.4
    // seconds.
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
