// What making a puzzle costs in each band of search lengths, and how much of
// it is the uniqueness check; and what explaining a step costs.

#include "puzzle_generator.h"
#include "search_engine.h"
#include "step_explanation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace nonagrid {
namespace {

using Clock = std::chrono::steady_clock;

// The row order, with the time spent in it kept.
class TimedRowOrder : public SearchLength {
public:
    long long stepsToEnd(const CellValues& values, long long cap, const std::atomic<bool>* cancel) override
    {
        const auto start = Clock::now();
        const long long steps = row.stepsToEnd(values, cap, cancel);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        return steps;
    }
    double seconds = 0;

private:
    RowOrderLength row;
};

struct Band {
    const char* name;
    StepRange range;
};

constexpr std::array<Band, 5> kBands{{
    {"any length (uniqueness alone)", {0, StepRange::kOpen}},
    {"short ..2000", {0, 2000}},
    {"medium 2000..100000", {2000, 100'000}},
    {"long 100000..10000000", {100'000, 10'000'000}},
    {"very long 10000000..", {10'000'000, StepRange::kOpen}},
}};

// Successive puzzles of seed 7's sequence in one band.
void GeneratePuzzle(benchmark::State& state)
{
    const Band& band = kBands[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(band.name);
    TimedRowOrder length;
    PuzzleGenerator generator(7, band.range, length);
    double seconds = 0;
    long long attempts = 0, givens = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const GeneratedPuzzle made = generator.next();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (made.outcome != GeneratedPuzzle::Outcome::Found)
            state.SkipWithError("no puzzle found");
        attempts += made.attempts;
        givens += kCells - std::count(made.givens.begin(), made.givens.end(), 0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms/puzzle"] = 1000 * seconds / n;
    state.counters["attempts"] = attempts / n;
    state.counters["givens"] = givens / n;
    // The rest is making grids and checking uniqueness.
    state.counters["search_share"] = length.seconds / seconds;
}
BENCHMARK(GeneratePuzzle)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(GeneratePuzzle)->DenseRange(3, 4)->Unit(benchmark::kMillisecond)->Iterations(10);

// An explanation of the next step, with its English line, at states along
// the worst case's search for the row order.
void ExplainStep(benchmark::State& state)
{
    const char* worst = "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9";
    CellValues values{};
    for (int i = 0; i < kCells; ++i)
        values[i] = worst[i] == '.' ? 0 : worst[i] - '0';
    EmptyList list;
    list.rebuild(values);
    // States a thousand steps apart, taken before the timing.
    std::vector<SearchEngine> states;
    SearchEngine engine(values, list);
    for (int i = 0; i < 1000; ++i) {
        engine.advance(engine.stepCount() + 997);
        states.push_back(engine);
    }
    double seconds = 0;
    std::size_t characters = 0, explained = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const SearchEngine& at : states) {
            const std::string line = describeStep(explainNextStep(at));
            characters += line.size();
            benchmark::DoNotOptimize(line.data());
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        explained += states.size();
    }
    state.counters["us/explanation"] = 1e6 * seconds / static_cast<double>(explained);
    state.counters["chars"] = static_cast<double>(characters) / static_cast<double>(explained);
}
BENCHMARK(ExplainStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace nonagrid
