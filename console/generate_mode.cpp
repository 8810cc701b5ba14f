/*
 * Makes the requested number of puzzles one after another from a single seeded generator, writing
 * each as a line as soon as it is found. The generator reports its effort through a callback into
 * atomics, which the progress display reads to work out its share done. The run ends early on a
 * stop, a spent budget or a failed write, keeping the lines already written.
 */
#include "generate_mode.h"

#include "random_source.h"
#include "result_writer.h"

#include <limits>
#include <memory>

namespace nonagrid::console {

// An open end is left blank: a minimum of 100 alone gives "100..", a maximum of 500 alone "..500".
std::string rangeText(const StepRange& range)
{
    return (range.min > 0 ? std::to_string(range.min) : std::string()) + ".." +
           (range.max != StepRange::kOpen ? std::to_string(range.max) : std::string());
}

int runGenerate(const ConsoleOptions& options, std::ostream& out, std::ostream& err, std::atomic<bool>& stop,
                ProgressDisplay* progress)
{
    const std::uint64_t seed = options.seed ? *options.seed : freshSeed();
    if (!options.seed)
        err << "seed: " << seed << std::endl;
    const std::unique_ptr<SearchLength> length = orderRow(options.order).makeLength();
    PuzzleGenerator generator(seed, options.steps, *length, generationBudget(options.order));

    const long long wanted = options.generate;
    std::atomic<long long> made{0};
    std::atomic<double> spent{0.0};
    std::atomic<long long> measured{0}; // steps measured over the whole run
    long long measuredBefore = 0;
    if (progress)
        progress->begin([&] {
            const long long done = made.load();
            // The share counts the puzzle under way by its spent budget: 2 made of 10 and half the
            // budget gone give 0.25.
            CountStatus status{(static_cast<double>(done) + spent.load()) / static_cast<double>(wanted),
                               measured.load()};
            if (wanted > 1) {
                status.first = 1;
                status.last = static_cast<int>(std::min<long long>(wanted, std::numeric_limits<int>::max()));
                status.done = done;
            }
            return status;
        });
    ResultWriter writer(out, progress, stop);
    auto say = [&](const std::string& line) {
        // The progress display is ended before the message goes to err.
        if (progress)
            progress->end();
        err << kProgramName << ": " << line << std::endl;
    };
    for (long long i = 0; i < wanted; ++i) {
        spent = 0.0;
        const GeneratedPuzzle puzzle = generator.next(
            [&](const GenerationProgress& status) {
                spent = status.spent;
                measured = measuredBefore + status.searchSteps;
            },
            &stop);
        // The steps reported are those of the current puzzle, so the total so far is carried over:
        // 900, then 300 more, shows 1200.
        measuredBefore = measured;
        if (puzzle.outcome == GeneratedPuzzle::Outcome::Cancelled) {
            say("interrupted after " + std::to_string(i) + " of " + std::to_string(wanted) + " puzzles");
            return 130;
        }
        if (puzzle.outcome == GeneratedPuzzle::Outcome::OutOfBudget) {
            say("no puzzle whose search takes " + rangeText(options.steps) + " steps in the " +
                std::string(orderName(options.order)) + " order turned up in " +
                std::to_string(puzzle.attempts) + " attempts (puzzle " + std::to_string(i + 1) + " of " +
                std::to_string(wanted) + "); try a wider range");
            return 1;
        }
        writer.write(writePuzzle(puzzle.givens, WriteFormat::Line));
        if (writer.hasFailed())
            return 1;
        made = i + 1;
    }
    return 0;
}

} // namespace nonagrid::console
