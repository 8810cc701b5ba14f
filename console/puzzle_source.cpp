/*
 * Opens the puzzle text the options ask for, a file or standard input, and hands its puzzles out
 * one at a time. The PuzzleSequence constructor moves the opened input into the reader, skips to
 * the wanted puzzle and reads it into ahead; next() gives that one out and reads the one after it.
 * Failures are said on err and kept in failure, after which next() returns false.
 */
#include "puzzle_source.h"

#include "escape_controls.h"
#include "file_probe.h"
#include "messages.h"
#include "puzzle_file.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace nonagrid::console {

PuzzleSource openPuzzleSource(const ConsoleOptions& options)
{
    PuzzleSource source;
    source.path = options.file.empty() ? kPuzzleFileName : options.file;
    if (source.path == "-") {
        source.name = "<stdin>";
        struct stat status {};
        // A closed descriptor (EBADF) or a directory is caught here, before any read; input then
        // stays empty and reason says why.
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
    // Puzzle 3 needs two puzzles read past; puzzle 1 needs none, so the reader is not touched.
    if (puzzle <= 1 || skipPuzzles(reader, puzzle - 1))
        return true;
    sayNoSuchPuzzle(reader, source, puzzle, errors);
    return false;
}

bool readNextPuzzle(PuzzleReader& reader, const std::string& name, ReadPuzzle& puzzle)
{
    puzzle.board = ValueBoard{};
    std::string problem;
    const ConsoleRead read = readConsolePuzzle(reader, name, puzzle.board, puzzle.list, problem);
    if (read == ConsoleRead::End)
        return false;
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
    // The flag is set before the input moves into the reader, so that even the first skip can be
    // stopped; from then on the input is reached through reader.
    source.input->setCancel(&stop);
    reader.emplace(std::move(*source.input));
    const int wanted = one ? options.puzzle : 1;
    const bool skipped = skipToPuzzle(*reader, source, wanted, err);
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
    // The same stop may be found again by a later call; the message is written only while failure
    // is not yet 130.
    if (failure != 130)
        err << kProgramName << ": interrupted while reading " << escapeControls(source.name) << std::endl;
    failure = 130;
    return true;
}

bool PuzzleSequence::next(ReadPuzzle& puzzle)
{
    if (failure != 0 || !ahead)
        return false;
    puzzle = std::move(*ahead);
    ahead.reset();
    if (one)
        return true;
    // Reading one further settles collection() before the caller uses the first puzzle: with two
    // puzzles in the text, the first call returns puzzle 1 and sets many.
    ReadPuzzle following;
    if (readNextPuzzle(*reader, source.name, following)) {
        ahead = std::move(following);
        many = true;
    } else if (stopped()) {
        // The puzzle already moved out is not handed on when the read after it was stopped.
        return false;
    }
    return true;
}

} // namespace nonagrid::console
