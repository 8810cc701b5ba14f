/*
 * Works out the search figures of the puzzles and writes them as CSV or JSON rows. Each turn of
 * the main loop reads a batch of valid puzzles, makes one task for each puzzle and order, counts
 * the tasks on the threads and only then writes their rows, so the rows keep the order of the
 * puzzles however the searches finish. The bar's source reads the atomic counters meanwhile, and
 * one stop flag is shared by reading, counting and writing.
 */
#include "stats_mode.h"

#include "messages.h"
#include "order_count.h"
#include "puzzle_source.h"
#include "result_writer.h"
#include "search_count.h"

#include <memory>
#include <vector>

namespace nonagrid::console {

int runStats(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress)
{
    return runStats(options, out, err, stop, progress, kOrderStepCap);
}

int runStats(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
             ProgressDisplay* progress, long long stepCap)
{
    std::vector<SearchOrder> orders;
    if (options.compare)
        orders.assign(kSearchOrders.begin(), kSearchOrders.end());
    else
        orders.push_back(options.order);
    const bool json = options.stats == StatsFormat::Json;
    const int threads = threadsFor(options.jobs);

    PuzzleSequence puzzles(options, err, stop);
    // The searches under way: a batch of puzzles, each in every order asked.
    struct Task {
        int puzzle = 0;
        SearchOrder order = SearchOrder::Row;
        CellValues values{};
        EmptyList list;
        OrderStatistics figures;
    };
    const std::size_t batchPuzzles = static_cast<std::size_t>(threads) * 4;
    // One counter for each search of a batch, read by the bar: made once,
    // so that the bar never reads one that is going.
    std::vector<CountProgress> counted(batchPuzzles * orders.size());
    std::atomic<std::size_t> underWay{0};
    std::atomic<long long> finished{0};
    std::atomic<int> firstNumber{0}, lastNumber{0};
    // The source refers to locals of this function. writer is declared after them, so its
    // destructor ends the bar before they go, on each return below.
    if (progress)
        progress->begin([&] {
            CountStatus status;
            const std::size_t n = underWay.load();
            for (std::size_t i = 0; i < n; ++i) {
                status.covered += counted[i].covered.load();
                status.steps += counted[i].steps.load();
            }
            // The mean over the searches: one done and one half done give 0.75.
            status.covered = n == 0 ? 0.0 : status.covered / static_cast<double>(n);
            if (puzzles.collection()) {
                status.first = firstNumber.load();
                status.last = lastNumber.load();
                status.done = finished.load();
            }
            return status;
        });
    ResultWriter writer(out, progress, stop);
    writer.write(json ? "" : std::string(kStatsHeader) + "\n");
    int status = 0;
    bool more = true;
    while (more && !writer.hasFailed()) {
        // Read a batch; rows for the puzzles that cannot be searched are not
        // written, and why is said at once.
        std::vector<Task> batch;
        ReadPuzzle puzzle;
        std::size_t read = 0;
        // The size is tested first, so a full batch takes no puzzle out of the sequence that it
        // could not hold.
        while (read < batchPuzzles && (more = puzzles.next(puzzle))) {
            if (!puzzle.problem.empty()) {
                status = 1;
                // Adds no text, but flushes the rows before it and, with a bar, goes through
                // withoutBar() ahead of the message on err.
                writer.write("");
                if (puzzles.collection())
                    err << puzzle.number << ": " << puzzle.problem << std::endl;
                else
                    err << kInvalidConfiguration << std::endl << puzzle.problem << std::endl;
                continue;
            }
            ++read;
            for (SearchOrder order : orders)
                batch.push_back(Task{puzzle.number, order, valuesOf(puzzle.board), puzzle.list, {}});
        }
        if (batch.empty())
            break;
        // At zero, a status taken now adds up no counters half reset; the batch size goes in last,
        // once counters and numbers are ready.
        underWay = 0;
        for (CountProgress& c : counted) {
            c.covered = 0.0;
            c.steps = 0;
        }
        firstNumber = batch.front().puzzle;
        lastNumber = batch.back().puzzle;
        underWay = batch.size();
        // A few searches are counted one after another, each on every
        // thread; a batch of many, side by side, one thread each.
        const bool spread = batch.size() < static_cast<std::size_t>(threads);
        // With 8 threads, a batch of 6 gives each search all 8 threads in turn; a batch of 8 gives
        // each search one. A task writes only its own figures and counter, so tasks can run side
        // by side without a lock.
        auto count = [&](std::size_t i) {
            Task& task = batch[i];
            task.figures = countOrderStatistics(task.order, task.values, task.list, spread ? threads : 1, stepCap,
                                                &counted[i], &stop);
        };
        if (spread)
            for (std::size_t i = 0; i < batch.size(); ++i)
                count(i);
        else
            forEachParallel(batch.size(), threads, count);
        std::string rows;
        bool cut = false;
        for (const Task& task : batch) {
            rows += (json ? statsJsonRow(task.puzzle, task.order, task.figures)
                          : statsCsvRow(task.puzzle, task.order, task.figures)) +
                    "\n";
            cut = cut || task.figures.interrupted;
        }
        finished += static_cast<long long>(read);
        writer.write(rows);
        // ResultWriter sets stop itself when a write fails, so this test comes first: otherwise a
        // failed output would return 130 instead of 1.
        if (writer.hasFailed())
            return 1;
        if (cut || stop.load())
            return 130;
    }
    if (writer.hasFailed())
        return 1;
    // A reading failure outranks the 1 for puzzles that could not be searched.
    return puzzles.status() != 0 ? puzzles.status() : status;
}

} // namespace nonagrid::console
