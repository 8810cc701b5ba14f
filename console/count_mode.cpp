#include "count_mode.h"

#include "console_main.h"

#include "puzzle_file.h"
#include "search_count.h"
#include "search_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace nonagrid::console {

std::string countLine(long long solutions, long long steps)
{
    return std::to_string(solutions) + (solutions == 1 ? " solution, " : " solutions, ") + std::to_string(steps) +
           " steps";
}

namespace {

// One puzzle as read: its board and list, or why it cannot be counted.
struct Puzzle {
    int number = 0;
    ValueBoard board{};
    EmptyList list;
    std::string problem; // GNU form; empty when the puzzle is valid
};

// Reads the next puzzle; false at the end of the text.
bool readNext(PuzzleReader& reader, const std::string& name, Puzzle& puzzle)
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

// The figures of one puzzle's search, with the solutions first if asked.
struct Figures {
    std::string solutionLines;
    long long solutions = 0;
    long long steps = 0;
    bool complete = true;
};

// Counts on one thread; the status is published between stretches of the
// search so that another thread can show it.
Figures countAlone(const Puzzle& puzzle, const ConsoleOptions& options, const std::atomic<bool>& interrupt,
                   std::ostream* streamSolutions, std::atomic<double>* covered, std::atomic<long long>* steps)
{
    Figures figures;
    auto show = [&](const std::string& solution) {
        if (streamSolutions)
            *streamSolutions << solution << '\n' << std::flush;
        else
            figures.solutionLines += solution + '\n';
    };
    if (puzzle.list.count == 0) {
        // Nothing to fill: the board is its own one solution, in no steps.
        figures.solutions = 1;
        if (options.solutions)
            show(digitLine(puzzle.board));
        return figures;
    }
    SearchEngine engine(puzzle.board, puzzle.list);
    const long long limit = options.limit > 0 ? options.limit : SearchEngine::kNoLimit;
    constexpr long long kStretch = 1 << 26;
    const bool stopAtEach = options.solutions;
    while (!engine.exhausted() && engine.solutionCount() < limit) {
        const long long before = engine.solutionCount();
        const long long maxSteps = covered ? engine.stepCount() + kStretch : SearchEngine::kNoLimit;
        if (!engine.advance(maxSteps, stopAtEach ? before + 1 : limit, &interrupt)) {
            figures.complete = false;
            break;
        }
        if (engine.solutionCount() > before && stopAtEach)
            show(digitLine(engine.values()));
        if (covered) {
            *covered = engine.progress();
            *steps = engine.stepCount();
        }
    }
    figures.solutions = engine.solutionCount();
    figures.steps = engine.stepCount();
    return figures;
}

Figures countPuzzle(const Puzzle& puzzle, const ConsoleOptions& options, const std::atomic<bool>& interrupt,
                    std::ostream& out, CountProgress& shared, ProgressDisplay* progress)
{
    // The plain count splits the search over every thread; stopping at
    // solutions needs their order, so that runs on one.
    if (options.solutions || options.limit > 0 || puzzle.list.count == 0) {
        std::atomic<double> covered{0.0};
        std::atomic<long long> steps{0};
        if (progress)
            progress->begin([&] { return CountStatus{covered.load(), steps.load()}; });
        Figures figures = countAlone(puzzle, options, interrupt, &out, &covered, &steps);
        if (progress)
            progress->end();
        return figures;
    }
    if (progress)
        progress->begin([&] { return CountStatus{shared.covered.load(), shared.steps.load()}; });
    const SearchCount count = countSearch(SearchEngine(puzzle.board, puzzle.list), options.jobs, &shared, &interrupt);
    if (progress)
        progress->end();
    return Figures{"", count.solutions, count.steps, count.complete};
}

std::string partialLine(const Figures& f)
{
    return "partial: " + countLine(f.solutions, f.steps) + " so far (interrupted)";
}

} // namespace

int runCount(const ConsoleOptions& options, std::ostream& out, std::ostream& err, const std::atomic<bool>& interrupt,
             ProgressDisplay* progress)
{
    PuzzleSource source = openPuzzleSource(options);
    if (!source.input) {
        out << cannotOpenLine(source) << std::endl;
        err << cannotOpenReasonLine(source) << std::endl;
        return 1;
    }
    const std::string& name = source.name;
    PuzzleReader reader(std::move(*source.input));

    // The puzzle asked for, or the first, and whether more follow.
    const int wanted = options.puzzle > 0 ? options.puzzle : 1;
    Puzzle first;
    if (!skipToPuzzle(reader, source, wanted, err))
        return 1;
    if (!readNext(reader, name, first)) {
        sayNoSuchPuzzle(reader, source, wanted, err);
        return 1;
    }
    Puzzle second;
    const bool collection = options.puzzle == 0 && readNext(reader, name, second);

    CountProgress shared;
    if (!collection) {
        if (!first.problem.empty()) {
            out << kInvalidConfiguration << std::endl;
            err << first.problem << std::endl;
            return 1;
        }
        const Figures figures = countPuzzle(first, options, interrupt, out, shared, progress);
        if (!figures.complete) {
            out << partialLine(figures) << std::endl;
            return 130;
        }
        out << countLine(figures.solutions, figures.steps) << std::endl;
        return 0;
    }

    // A collection: puzzle by puzzle on the threads, answered in file order,
    // a batch at a time so that a long file is never held whole.
    constexpr std::size_t kBatch = 512;
    std::vector<Puzzle> batch{first, second};
    int status = 0;
    std::atomic<long long> done{0}, read{2}, stepsDone{0};
    if (progress)
        progress->begin([&] {
            const double all = static_cast<double>(read.load());
            return CountStatus{all > 0 ? done.load() / all : 0.0, stepsDone.load()};
        });
    bool more = true;
    while (!batch.empty()) {
        while (more && batch.size() < kBatch) {
            Puzzle next;
            more = readNext(reader, name, next);
            if (more) {
                batch.push_back(std::move(next));
                ++read;
            }
        }
        std::vector<Figures> results(batch.size());
        if (options.solutions || options.limit > 0) {
            // In the search's order, puzzle by puzzle on the threads.
            forEachParallel(batch.size(), options.jobs, [&](std::size_t i) {
                if (batch[i].problem.empty() && !interrupt.load()) {
                    results[i] = countAlone(batch[i], options, interrupt, nullptr, nullptr, nullptr);
                    stepsDone += results[i].steps;
                } else {
                    results[i].complete = false; // not begun: nothing of it is known
                }
                ++done;
            });
        } else {
            // Every search of the batch split and shared out together, so
            // that one long search among short ones does not hold the rest.
            std::vector<SearchEngine> engines;
            std::vector<std::size_t> counted;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (!batch[i].problem.empty())
                    continue;
                if (batch[i].list.count == 0) {
                    results[i] = countAlone(batch[i], options, interrupt, nullptr, nullptr, nullptr);
                    continue;
                }
                engines.emplace_back(batch[i].board, batch[i].list);
                counted.push_back(i);
            }
            const std::vector<SearchCount> counts = countSearches(engines, options.jobs, nullptr, &interrupt);
            for (std::size_t k = 0; k < counted.size(); ++k) {
                results[counted[k]] = Figures{"", counts[k].solutions, counts[k].steps, counts[k].complete};
                stepsDone += counts[k].steps;
            }
            done += static_cast<long long>(batch.size());
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const std::string prefix = std::to_string(batch[i].number) + ": ";
            if (!batch[i].problem.empty()) {
                out << prefix << batch[i].problem << "\n";
                status = 1;
                continue;
            }
            if (interrupt.load() && !results[i].complete) {
                if (progress)
                    progress->end();
                out << prefix << partialLine(results[i]) << std::endl;
                return 130;
            }
            out << results[i].solutionLines << prefix << countLine(results[i].solutions, results[i].steps) << "\n";
        }
        out << std::flush;
        batch.clear();
    }
    if (progress)
        progress->end();
    return status;
}

// --- The progress bar ----------------------------------------------------------

struct TerminalProgress::Running {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool drawn = false;
    std::thread thread;
};

TerminalProgress::TerminalProgress(int f) : fd(f) {}

TerminalProgress::~TerminalProgress() { end(); }

namespace {

std::string duration(double seconds)
{
    const long long s = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

void writeAll(int fd, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0)
            return;
        at += static_cast<std::size_t>(n);
    }
}

} // namespace

std::string TerminalProgress::line(const CountStatus& status, double seconds, int width)
{
    const double share = std::clamp(status.covered, 0.0, 1.0);
    char figures[128];
    const double rate = seconds > 0 ? status.steps / seconds : 0.0;
    std::string left = share > 0.001 ? "about " + duration(seconds * (1 - share) / share) + " left" : "time left unknown";
    std::snprintf(figures, sizeof figures, " %5.1f%%  %.1f M steps/s  %s", 100 * share, rate / 1e6, left.c_str());
    const int barWidth = std::clamp(width - static_cast<int>(std::string(figures).size()) - 3, 10, 40);
    const int filled = static_cast<int>(share * barWidth);
    return "[" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]" + figures;
}

void TerminalProgress::begin(StatusSource source)
{
    end();
    running = std::make_unique<Running>();
    Running* r = running.get();
    const int out = fd;
    r->thread = std::thread([r, out, source = std::move(source)] {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::unique_lock lock(r->mutex);
        // Nothing for a count that is over within about a second.
        if (r->wake.wait_for(lock, std::chrono::seconds(1), [r] { return r->stop; }))
            return;
        do {
            winsize size{};
            const int width = ::ioctl(out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::string text = line(source(), seconds, width - 1);
            writeAll(out, "\r" + text + "\x1b[K");
            r->drawn = true;
        } while (!r->wake.wait_for(lock, std::chrono::milliseconds(250), [r] { return r->stop; }));
    });
}

void TerminalProgress::end()
{
    if (!running)
        return;
    {
        std::lock_guard lock(running->mutex);
        running->stop = true;
    }
    running->wake.notify_all();
    running->thread.join();
    if (running->drawn)
        writeAll(fd, "\r\x1b[K");
    running.reset();
}

} // namespace nonagrid::console
