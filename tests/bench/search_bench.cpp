// What a search step, a recursion call and a terminal frame cost. Every
// figure that matters is a ratio or a rate measured side by side in one
// run, since the machines are noisy.

#include "console_main.h"
#include "puzzle_file.h"
#include "search_stepper.h"
#include "utilwin32.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every write(2) of this process is counted, the terminal frames' included.
static std::atomic<long> writeCalls{0};
extern "C" ssize_t write(int fd, const void* buffer, size_t size)
{
    ++writeCalls;
    return syscall(SYS_write, fd, buffer, size);
}

namespace {

using namespace nonagrid;
using Clock = std::chrono::steady_clock;

constexpr long kSteps = 10'000'000;

std::string hardPuzzle()
{
    const auto text = readPuzzleText(NONAGRID_DATA_DIR "/hard-one-solution.txt");
    if (!text)
        std::abort();
    return *text;
}

class NoHost : public StepperHost {
public:
    void stopStepTimer() override {}
    void invalidateArea(const Rect& area) override { benchmark::DoNotOptimize(area); }
};

// The baseline: the same search written plainly, 27 cells scanned on an
// int board, candidates in the same order.
class ReferenceStepper {
public:
    explicit ReferenceStepper(const Board& board, const EmptyList& list) : count(list.count)
    {
        for (int i = 0; i < kCells; ++i)
            cells[i] = board[i].getValue();
        for (int i = 0; i < count; ++i)
            entries[i] = list.entries[i];
    }

    void step()
    {
        if (position < 0) {
            position = 0;
            steps = 0;
            solutions = 0;
        }
        const int index = entries[position];
        int v = cells[index];
        ++steps;
        int move = -1;
        while (++v < 10) {
            if (fits(index, v)) {
                cells[index] = v;
                move = +1;
                break;
            }
        }
        if (move < 0)
            cells[index] = 0;
        position += move;
        if (position == count) {
            ++solutions;
            position = count - 1;
        }
    }

    int position = 0;
    long steps = 0;
    int solutions = 0;

private:
    bool fits(int index, int digit) const
    {
        const int row = index / 9, column = index % 9;
        for (int r = 0; r < 9; ++r)
            if (cells[r * 9 + column] == digit)
                return false;
        for (int c = 0; c < 9; ++c)
            if (cells[row * 9 + c] == digit)
                return false;
        const int top = row / 3 * 3, left = column / 3 * 3;
        for (int r = top; r < top + 3; ++r)
            for (int c = left; c < left + 3; ++c)
                if (cells[r * 9 + c] == digit)
                    return false;
        return true;
    }

    int cells[kCells] = {};
    int entries[kCells] = {};
    int count;
};

// The first 10^7 steps of the hard puzzle: ours against the baseline,
// alternately in each iteration.
void StepperAgainstReference(benchmark::State& state)
{
    const std::string text = hardPuzzle();
    double oursSeconds = 0, referenceSeconds = 0;
    for (auto _ : state) {
        Board board;
        EmptyList list;
        std::ostringstream diagnostics;
        applyPuzzleText(text, board, list, diagnostics);
        ReferenceStepper reference(board, list);
        NoHost host;
        SearchStepper stepper(board, list, host);

        auto start = Clock::now();
        for (long i = 0; i < kSteps; ++i)
            stepper.step();
        oursSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(stepper.position);

        start = Clock::now();
        for (long i = 0; i < kSteps; ++i)
            reference.step();
        referenceSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(reference.position);

        if (reference.position != stepper.position || reference.steps != stepper.stepCount)
            state.SkipWithError("the two searches went apart");
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["steps/s"] = kSteps * iterations / oursSeconds;
    state.counters["ref_steps/s"] = kSteps * iterations / referenceSeconds;
    state.counters["vs_ref"] = referenceSeconds / oursSeconds; // 1.0 = as fast as the baseline
}
BENCHMARK(StepperAgainstReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// The terminal program's recursion with a visitor that does nothing but
// end the search after a number of calls.
class CallLimit : public EnumerationVisitor {
public:
    explicit CallLimit(long limit) : limit(limit) {}
    bool visit(int, const ValueBoard&, int, const int*, int) override { return ++calls < limit; }
    long calls = 0;

private:
    long limit;
};

void CountUpCalls(benchmark::State& state)
{
    const std::string text = hardPuzzle();
    long calls = 0;
    for (auto _ : state) {
        ValueBoard board{};
        EmptyList list;
        readConsolePuzzle(text, board, list);
        CallLimit display(kSteps);
        Enumeration enumeration(display);
        enumeration.countUp(list.count, list.entries.data(), board, 0);
        calls += enumeration.nCalls;
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(CountUpCalls)->Unit(benchmark::kMillisecond)->Iterations(3);

// One terminal frame: its bytes, the time to produce it, and the system
// calls that put it on the screen (standard output sent to /dev/null).
void TerminalFrame(benchmark::State& state)
{
    const std::string text = hardPuzzle();
    ValueBoard board{};
    EmptyList list;
    readConsolePuzzle(text, board, list);
    for (int i = 0; i < list.count / 2; ++i) // half the cells filled: some highlight
        board[list.entries[i] / 9][list.entries[i] % 9] = 1 + i % 9;

    console::Screen screen(true);
    console::setConsole(&screen);
    const int savedStdout = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);

    console::TerminalDisplay display;
    long frames = 0, bytes = 0;
    const long writesBefore = writeCalls;
    int step = 0;
    for (auto _ : state) {
        display.drawFrame(step++, board, list.count, list.entries.data(), 0);
        bytes += static_cast<long>(screen.pending().size());
        console::flushOutput();
        ++frames;
    }
    const long writes = writeCalls - writesBefore;

    dup2(savedStdout, STDOUT_FILENO);
    close(devNull);
    close(savedStdout);
    console::setConsole(nullptr);
    state.counters["bytes/frame"] = static_cast<double>(bytes) / frames;
    state.counters["writes/frame"] = static_cast<double>(writes) / frames;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(TerminalFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
