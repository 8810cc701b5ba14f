/*
 * Counts the solutions and steps of one puzzle or a whole collection and writes the lines in the
 * order of the text. The first one or two puzzles are read before anything else, which settles
 * whether lines carry numbers. After that each round fills a batch, searches its valid puzzles
 * together and writes their results through callbacks, with the problems of invalid puzzles
 * slipped in between. The stop flag is shared by reader, writer and search, so it is checked after
 * each stage, a failed write first.
 */
#include "count_mode.h"

#include "figures_line.h"
#include "puzzle_source.h"
#include "result_writer.h"

#include "escape_controls.h"
#include "puzzle_file.h"
#include "search_count.h"
#include "search_engine.h"

#include <vector>

namespace nonagrid::console {

namespace {

// The most puzzles held at one time; the first batch tops up the two already read with up to 510
// more.
constexpr std::size_t kBatch = 512;

} // namespace

int runCount(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress)
{
    PuzzleSource source = openPuzzleSource(options);
    if (!source.input) {
        err << cannotOpenLine(source) << std::endl << cannotOpenReasonLine(source) << std::endl;
        return 1;
    }
    source.input->setCancel(&stop);
    const std::string& name = source.name;
    PuzzleReader reader(std::move(*source.input));
    // Must be asked before a missing puzzle is reported, since a cancelled read also yields none.
    auto readingStopped = [&] {
        if (!reader.input().cancelled())
            return false;
        err << kProgramName << ": interrupted while reading " << escapeControls(name) << std::endl;
        return true;
    };

    // The puzzle asked for, or the first, and whether more follow.
    const int wanted = options.puzzle > 0 ? options.puzzle : 1;
    std::vector<ReadPuzzle> batch(1);
    const bool skipped = skipToPuzzle(reader, source, wanted, err);
    if (readingStopped())
        return 130;
    if (!skipped)
        return 1;
    const bool found = readNextPuzzle(reader, name, batch[0]);
    if (readingStopped())
        return 130;
    if (!found) {
        sayNoSuchPuzzle(reader, source, wanted, err);
        return 1;
    }
    // A second puzzle is read only when none was named; if there is none, its slot is removed
    // again and the text counts as a single puzzle.
    bool more = options.puzzle == 0;
    if (more) {
        batch.emplace_back();
        more = readNextPuzzle(reader, name, batch[1]);
        if (!more)
            batch.pop_back();
    }
    const bool collection = batch.size() > 1;
    if (!collection && !batch[0].problem.empty()) {
        err << kInvalidConfiguration << std::endl << batch[0].problem << std::endl;
        return 1;
    }

    CountRequest request;
    request.limit = options.limit;
    request.solutions = options.solutions;
    request.jobs = options.jobs;
    request.order = options.order;
    CountProgress counted;
    // Atomic because the progress callback reads these while the loop below changes them.
    std::atomic<int> first{0}, last{0};
    std::atomic<long long> doneBefore{0};
    if (progress)
        progress->begin([&] {
            if (!collection)
                return CountStatus{counted.covered.load(), counted.steps.load()};
            return CountStatus{counted.covered.load(), counted.steps.load(), first.load(), last.load(),
                               doneBefore.load() + counted.searchesDone.load()};
        });
    ResultWriter writer(out, progress, stop);

    // A collection is read and counted a batch at a time, so that a long
    // file is never held whole; the lines come in the file's order.
    int status = 0;
    for (;;) {
        while (more && batch.size() < kBatch) {
            ReadPuzzle next;
            more = readNextPuzzle(reader, name, next);
            if (more)
                batch.push_back(std::move(next));
        }
        if (writer.hasFailed())
            return 1;
        if (readingStopped())
            return 130;
        if (batch.empty())
            return status;

        std::vector<SearchEngine> engines;
        // Engines are numbered without the invalid puzzles: if the second of three is invalid,
        // engines 0 and 1 stand for batch entries 0 and 2.
        std::vector<std::size_t> at; // each engine's puzzle in the batch
        for (std::size_t i = 0; i < batch.size(); ++i)
            if (batch[i].problem.empty()) {
                engines.emplace_back(batch[i].board, batch[i].list);
                at.push_back(i);
            }
        std::size_t written = 0; // the batch's puzzles whose lines are out
        auto prefix = [&](std::size_t i) { return collection ? std::to_string(batch[i].number) + ": " : ""; };
        // Gives the problem lines of the entries not yet written before end. It takes them all to
        // be invalid, which holds only while figures arrive in engine order. With entry 1 of three
        // invalid, the results of entry 2 first bring out the problem of entry 1.
        auto linesUpTo = [&](std::size_t end) {
            std::string lines;
            for (; written < end; ++written) {
                lines += prefix(written) + batch[written].problem + "\n";
                status = 1;
            }
            return lines;
        };
        CountReceiver receiver;
        // Solutions come before their puzzle's figures, so pending problem lines go out with the
        // first of them; written then equals at[k] and later calls add nothing.
        receiver.solution = [&](std::size_t k, const CellValues& values) {
            writer.write(linesUpTo(at[k]) + digitLine(values) + "\n", true);
        };
        bool interrupted = false;
        receiver.figures = [&](std::size_t k, const SearchCount& f) {
            interrupted = f.interrupted;
            writer.write(linesUpTo(at[k]) + prefix(at[k]) + figuresLine(f) + "\n");
            written = at[k] + 1;
        };
        first = batch.front().number;
        last = batch.back().number;
        counted.covered = 0.0;
        counted.searchesDone = 0;
        countSearches(engines, request, receiver, &counted, &stop);
        // A failed write sets stop as well, so it is tested first; otherwise it would end with 130
        // instead of 1.
        if (writer.hasFailed())
            return 1;
        if (interrupted || stop.load())
            return 130;
        // Invalid puzzles after the last valid one have no engine to bring their lines out.
        writer.write(linesUpTo(batch.size()));
        // The batch's searches move from the count under way to those done
        // before, so that none is told twice while the next batch is read.
        counted.searchesDone = 0;
        doneBefore += static_cast<long long>(batch.size());
        batch.clear();
    }
}

} // namespace nonagrid::console
