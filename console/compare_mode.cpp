/*
 * Runs every search order on each puzzle in turn and writes one line of figures per order as soon
 * as it is known. The counting threads report through atomics that the progress callback reads,
 * and the same stop flag reaches the puzzle source, the counts and the writer. The exit status is
 * 130 when stopped, 1 after a failed write or an invalid puzzle, unless the puzzle source has a
 * status of its own.
 */
#include "compare_mode.h"

#include "figures_line.h"
#include "messages.h"
#include "puzzle_source.h"
#include "result_writer.h"

namespace nonagrid::console {

std::string compareLine(SearchOrder order, const OrderFigures& figures, long long stepCap)
{
    std::string line = std::string(orderName(order)) + ": ";
    // Past the cap, the figures of the steps up to it.
    line += figures.exceeded ? "more than " + std::to_string(stepCap) + " steps, not ended; " +
                                   solutionsText(figures.solutions) + " found by then"
                             : figuresLine(figures);
    // Step 0 is a real answer, that of a complete board; -1 means none. An interrupted count
    // leaves this out, as -1 may then just mean not known.
    if (!figures.interrupted && figures.firstSolutionStep >= 0)
        line += ", first solution at step " + std::to_string(figures.firstSolutionStep);
    return line;
}

int runCompare(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress)
{
    return runCompare(options, out, err, stop, progress, kOrderStepCap);
}

int runCompare(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
               ProgressDisplay* progress, long long stepCap)
{
    PuzzleSequence puzzles(options, err, stop);
    CountProgress counted;
    std::atomic<int> orderAt{0}, number{0};
    std::atomic<long long> finished{0}; // puzzles whose lines are out
    if (progress)
        progress->begin([&] {
            // Each order weighs the same within a puzzle: with four orders, the second one half
            // covered gives (1 + 0.5) / 4 = 0.375.
            CountStatus status{(orderAt.load() + counted.covered.load()) / kSearchOrders.size(), counted.steps.load()};
            if (puzzles.collection()) {
                status.first = status.last = number.load();
                status.done = finished.load();
            }
            return status;
        });
    ResultWriter writer(out, progress, stop);
    int status = 0;
    ReadPuzzle puzzle;
    while (puzzles.next(puzzle)) {
        const std::string prefix = puzzles.collection() ? std::to_string(puzzle.number) + ": " : "";
        if (!puzzle.problem.empty()) {
            status = 1;
            if (!puzzles.collection()) {
                writer.write("");
                err << kInvalidConfiguration << std::endl << puzzle.problem << std::endl;
                continue;
            }
            // In a collection the problem takes the place of the puzzle's figures. The loop over
            // the orders is then skipped through its own condition, and the puzzle still counts as
            // finished.
            writer.write(prefix + puzzle.problem + "\n");
        }
        number = puzzle.number;
        for (std::size_t k = 0; k < kSearchOrders.size() && puzzle.problem.empty(); ++k) {
            orderAt = static_cast<int>(k);
            // The counters are shared by all the orders, so they start again from zero for each
            // count.
            counted.covered = 0.0;
            counted.steps = 0;
            const OrderFigures figures = countOrder(kSearchOrders[k], valuesOf(puzzle.board), puzzle.list,
                                                    options.jobs, stepCap, &counted, &stop);
            writer.write(prefix + compareLine(kSearchOrders[k], figures, stepCap) + "\n");
            if (writer.hasFailed())
                return 1;
            // Tested after the write, so the figures counted before a stop are still shown. stop
            // is read as well, since it may be set just after a count has ended by itself.
            if (figures.interrupted || stop.load())
                return 130;
        }
        ++finished;
    }
    if (writer.hasFailed())
        return 1;
    // The source's own status outranks the 1 noted for an invalid puzzle.
    return puzzles.status() != 0 ? puzzles.status() : status;
}

} // namespace nonagrid::console
