// What a search step, a recursion call and a terminal frame cost. Every
// figure that matters is a ratio or a rate measured side by side in one
// run, since the machines are noisy.

#include "interactive_mode.h"
#include "node_count.h"
#include "order_count.h"
#include "propagate_search.h"
#include "literal_propagation.h"
#include "literal_search.h"
#include "ordered_search.h"
#include "puzzle_file.h"
#include "search_count.h"
#include "search_engine.h"
#include "search_statistics.h"
#include "search_stepper.h"
#include "tree_count.h"
#include "utilwin32.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/resource.h>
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

// The brute-force worst case for this search order: one solution, at step
// 138,350,568 of 138,414,452.
constexpr const char* kWorstCase =
    "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9";

SearchEngine engineFor(const std::string& text, Board* board = nullptr, EmptyList* list = nullptr)
{
    Board b;
    EmptyList l;
    std::ostringstream diagnostics;
    applyPuzzleText(text, b, l, diagnostics);
    if (board)
        *board = b;
    if (list)
        *list = l;
    return SearchEngine(b, l);
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's processor time so far, all its threads', in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The work's time on the clock, and its processor time into cpu.
double secondsOf(const std::function<void()>& work, double& cpu)
{
    const double before = processorSeconds();
    const double seconds = secondsOf(work);
    cpu = processorSeconds() - before;
    return seconds;
}

// One thread counting the whole worst case, against the stepper's rate on
// its first steps, in the same run.
void EngineAgainstStepper(benchmark::State& state)
{
    Board board;
    EmptyList list;
    const SearchEngine start = engineFor(kWorstCase, &board, &list);
    double engineRate = 0, stepperRate = 0;
    for (auto _ : state) {
        SearchEngine engine = start;
        const double engineSeconds = secondsOf([&] { engine.toEnd(); });
        if (engine.stepCount() != 138'414'452)
            state.SkipWithError("the engine's count is wrong");
        engineRate += engine.stepCount() / engineSeconds;

        Board copy = board;
        NoHost host;
        SearchStepper stepper(copy, list, host);
        const double stepperSeconds = secondsOf([&] {
            for (long i = 0; i < 2 * kSteps; ++i)
                stepper.step();
        });
        benchmark::DoNotOptimize(stepper.position);
        stepperRate += 2 * kSteps / stepperSeconds;
    }
    state.counters["engine_steps/s"] = engineRate / state.iterations();
    state.counters["stepper_steps/s"] = stepperRate / state.iterations();
    state.counters["vs_stepper"] = engineRate / stepperRate;
}
BENCHMARK(EngineAgainstStepper)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each search order counting the worst case to its end on one thread,
// against the order's rule written plainly (the tests' literal search) over
// its first steps, in the same iteration. The run checks the figures.
void OrderAgainstLiteral(benchmark::State& state)
{
    struct Figures {
        SearchOrder order;
        long long end;
        long long literalSteps;
    };
    static constexpr Figures kOrders[] = {{SearchOrder::Row, 138'414'452, 20'000'000},
                                          {SearchOrder::ForwardCheck, 26'847'880, 200'000},
                                          {SearchOrder::FewestCandidates, 146'964, 146'964}};
    const Figures& figures = kOrders[state.range(0)];
    Board board;
    EmptyList list;
    engineFor(kWorstCase, &board, &list);
    const CellValues values = valuesOf(board);
    const auto start = makeOrderedSearch(figures.order, values, list);
    double oursRate = 0, literalRate = 0;
    for (auto _ : state) {
        const auto search = start->clone();
        const double oursSeconds = secondsOf([&] { search->toEnd(); });
        if (search->stepCount() != figures.end || search->solutionCount() != 1)
            state.SkipWithError("the search's figures are wrong");
        oursRate += search->stepCount() / oursSeconds;

        testing::LiteralSearch literal(figures.order, values, list);
        const double literalSeconds = secondsOf([&] {
            for (long long i = 0; i < figures.literalSteps; ++i)
                literal.step();
        });
        literalRate += figures.literalSteps / literalSeconds;
        search->goToStep(figures.literalSteps);
        if (!(testing::stateOf(*search) == literal.state()))
            state.SkipWithError("the two searches went apart");
    }
    state.SetLabel(std::string(orderName(figures.order)));
    state.counters["steps/s"] = oursRate / state.iterations();
    state.counters["literal_steps/s"] = literalRate / state.iterations();
    state.counters["vs_literal"] = oursRate / literalRate;
}
BENCHMARK(OrderAgainstLiteral)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

// A hard collection of our own (there is no published one in the tree):
// the row order's worst case, and the same with each of its givens taken
// out in turn, kept where prop's search ends within a million steps.
std::vector<CellValues> hardCollection()
{
    std::vector<CellValues> puzzles;
    const std::string worst = kWorstCase;
    for (int cell = -1; cell < kCells; ++cell) {
        if (cell >= 0 && worst[cell] == '.')
            continue;
        CellValues values{};
        for (int i = 0; i < kCells; ++i)
            values[i] = worst[i] == '.' || i == cell ? 0 : worst[i] - '0';
        EmptyList list;
        list.rebuild(values);
        const OrderFigures figures = countOrder(SearchOrder::Propagate, values, list, 1, 1'000'000);
        if (!figures.exceeded)
            puzzles.push_back(values);
    }
    return puzzles;
}

// prop counting the hard collection to its end on one thread, against its
// rules written plainly (tests/literal_propagation.h) over the first steps
// of each puzzle, in the same iteration.
void PropagationAgainstLiteral(benchmark::State& state)
{
    const std::vector<CellValues> puzzles = hardCollection();
    constexpr long long kLiteralSteps = 2'000;
    double oursRate = 0, literalRate = 0;
    long long total = 0;
    for (auto _ : state) {
        long long steps = 0, literalSteps = 0;
        double oursSeconds = 0, literalSeconds = 0;
        for (const CellValues& values : puzzles) {
            EmptyList list;
            list.rebuild(values);
            PropagateSearch search(values, list);
            oursSeconds += secondsOf([&] { search.toEnd(nullptr); });
            steps += search.stepCount();
            testing::LiteralPropagation literal(values, list);
            const long long n = std::min(kLiteralSteps, search.stepCount());
            literalSeconds += secondsOf([&] {
                for (long long i = 0; i < n; ++i)
                    literal.step();
            });
            literalSteps += n;
            search.goToStep(n, nullptr);
            if (!(testing::stateOf(search) == literal.state()))
                state.SkipWithError("the two searches went apart");
        }
        oursRate += steps / oursSeconds;
        literalRate += literalSteps / literalSeconds;
        total = steps;
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["steps"] = static_cast<double>(total);
    state.counters["steps/s"] = oursRate / state.iterations();
    state.counters["literal_steps/s"] = literalRate / state.iterations();
    state.counters["vs_literal"] = oursRate / literalRate;
}
BENCHMARK(PropagationAgainstLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statistics of a search against stepping it to the same step, one
// step at a time through OrderedSearch, in every order over the hard
// puzzle's first steps; then the memory an empty board's statistics take
// (capped as every count is), as the growth of the peak resident size.
void StatisticsAgainstStepping(benchmark::State& state)
{
    const SearchOrder order = kSearchOrders[state.range(0)];
    Board board;
    EmptyList list;
    engineFor(hardPuzzle(), &board, &list);
    const CellValues values = valuesOf(board);
    constexpr long long kStepsHere = 5'000'000;
    double ratio = 0;
    for (auto _ : state) {
        const auto search = makeOrderedSearch(order, values, list);
        const double stepping = secondsOf([&] {
            for (long long i = 0; i < kStepsHere && !search->exhausted(); ++i)
                search->step();
        });
        OrderStatistics figures;
        const double statistics = secondsOf([&] { figures = statisticsOf(order, values, list, search->stepCount()); });
        if (figures.steps != search->stepCount() || figures.solutions != search->solutionCount())
            state.SkipWithError("the statistics' figures are not the search's");
        ratio += statistics / stepping;
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    const OrderStatistics capped = statisticsOf(order, empty, all, kStepsHere);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    if (!capped.exceeded)
        state.SkipWithError("the empty board's search ended");
    state.SetLabel(std::string(orderName(order)));
    state.counters["statistics_vs_stepping"] = ratio / state.iterations();
    state.counters["empty_board_growth_KiB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss);
}
BENCHMARK(StatisticsAgainstStepping)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// Going to a step far into the search, and stepping back, against
// counting and stepping forward.
void GoToStepAndStepBack(benchmark::State& state)
{
    const SearchEngine start = engineFor(kWorstCase);
    constexpr long long kFar = 100'000'000;
    double goToRate = 0, countRate = 0, backOverForward = 0;
    for (auto _ : state) {
        SearchEngine engine = start;
        const double goTo = secondsOf([&] { engine.goToStep(kFar); });
        goToRate += kFar / goTo;
        SearchEngine counting = start;
        const double count = secondsOf([&] { counting.toEnd(); });
        countRate += counting.stepCount() / count;

        const double forward = secondsOf([&] {
            for (long i = 0; i < kSteps; ++i)
                engine.step();
        });
        const double back = secondsOf([&] {
            for (long i = 0; i < kSteps; ++i)
                engine.stepBack();
        });
        if (engine.stepCount() != kFar)
            state.SkipWithError("stepping back did not return");
        backOverForward += back / forward;
    }
    state.counters["goto_steps/s"] = goToRate / state.iterations();
    state.counters["count_steps/s"] = countRate / state.iterations();
    state.counters["goto_vs_count"] = goToRate / countRate;
    state.counters["back_vs_step"] = backOverForward / state.iterations();
}
BENCHMARK(GoToStepAndStepBack)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst case split over every core, against one thread.
void CountOnAllCores(benchmark::State& state)
{
    const SearchEngine start = engineFor(kWorstCase);
    const int cores = threadsFor(0);
    double efficiency = 0;
    for (auto _ : state) {
        SearchCount one, all;
        const double alone = secondsOf([&] { one = countSearch(start, 1); });
        const double together = secondsOf([&] { all = countSearch(start, cores); });
        if (one.steps != all.steps || one.solutions != all.solutions)
            state.SkipWithError("the counts differ");
        efficiency += alone / together / cores;
    }
    state.counters["cores"] = cores;
    state.counters["speedup_per_core"] = efficiency / state.iterations();
}
BENCHMARK(CountOnAllCores)->Unit(benchmark::kMillisecond)->Iterations(3);

// A collection of 400 puzzles made from one grid with 52 to 58 cells taken
// out at random, counted puzzle by puzzle on every core against one.
void CollectionOnAllCores(benchmark::State& state)
{
    const std::string grid = "427569381931872645865431279189756432756324198342198567214687953598243716673915824";
    std::mt19937 random(42);
    std::vector<SearchEngine> puzzles;
    for (int n = 0; n < 400; ++n) {
        std::string digits = grid;
        std::vector<int> cells(kCells);
        for (int i = 0; i < kCells; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        const int holes = 52 + n % 7;
        for (int i = 0; i < holes; ++i)
            digits[cells[i]] = '.';
        puzzles.push_back(engineFor(digits));
    }
    const int cores = threadsFor(0);
    double efficiency = 0, steps = 0;
    for (auto _ : state) {
        std::vector<SearchCount> alone, together;
        const double oneThread = secondsOf([&] { alone = countSearches(puzzles, CountRequest{0, false, 1}); });
        const double allCores = secondsOf([&] { together = countSearches(puzzles, CountRequest{0, false, cores}); });
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            if (alone[i].steps != together[i].steps || alone[i].solutions != together[i].solutions)
                state.SkipWithError("the counts differ");
            steps += static_cast<double>(alone[i].steps);
        }
        efficiency += oneThread / allCores / cores;
    }
    state.counters["cores"] = cores;
    state.counters["steps_per_puzzle"] = steps / state.iterations() / puzzles.size();
    state.counters["speedup_per_core"] = efficiency / state.iterations();
}
BENCHMARK(CollectionOnAllCores)->Unit(benchmark::kMillisecond)->Iterations(3);

// The process's peak resident memory so far, in MB.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The node counter on the worst case, one thread, against the literal rule
// (the reference stepper over its first 2*10^7 steps) and against the
// stepping engine counting to the end, in the same iteration.
void NodeCountAgainstLiteral(benchmark::State& state)
{
    Board board;
    EmptyList list;
    const SearchEngine start = engineFor(kWorstCase, &board, &list);
    double nodeRate = 0, engineRate = 0, literalRate = 0;
    for (auto _ : state) {
        SearchCount counted;
        const double nodeSeconds = secondsOf([&] { counted = countNodesToEnd(start, 1); });
        if (counted.steps != 138'414'452 || counted.solutions != 1)
            state.SkipWithError("the node count is wrong");
        nodeRate += static_cast<double>(counted.steps) / nodeSeconds;

        SearchEngine engine = start;
        const double engineSeconds = secondsOf([&] { engine.toEnd(); });
        if (engine.stepCount() != counted.steps)
            state.SkipWithError("the engine's count differs");
        engineRate += static_cast<double>(engine.stepCount()) / engineSeconds;

        ReferenceStepper literal(board, list);
        const double literalSeconds = secondsOf([&] {
            for (long i = 0; i < 2 * kSteps; ++i)
                literal.step();
        });
        benchmark::DoNotOptimize(literal.position);
        literalRate += 2 * kSteps / literalSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["node_steps/s"] = nodeRate / n;
    state.counters["engine_steps/s"] = engineRate / n;
    state.counters["literal_steps/s"] = literalRate / n;
    state.counters["vs_literal"] = nodeRate / literalRate;
    state.counters["vs_engine"] = nodeRate / engineRate;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(NodeCountAgainstLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst case on every core against one thread, both by the node counter.
void NodeCountOnAllCores(benchmark::State& state)
{
    const SearchEngine start = engineFor(kWorstCase);
    const int cores = threadsFor(0);
    double efficiency = 0;
    for (auto _ : state) {
        SearchCount one, all;
        const double alone = secondsOf([&] { one = countNodesToEnd(start, 1); });
        const double together = secondsOf([&] { all = countNodesToEnd(start, cores); });
        if (one.steps != all.steps || one.solutions != all.solutions)
            state.SkipWithError("the counts differ");
        efficiency += alone / together / cores;
    }
    state.counters["cores"] = cores;
    state.counters["speedup_per_core"] = efficiency / state.iterations();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(NodeCountOnAllCores)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU seconds of every thread of this process so far.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The empty board's row statistics past a cap of 10^n steps, as the
// comparison counts them on every core, against the count to the same cap
// without them (its first solution's step among its figures): wall and CPU
// seconds of each, and their ratio.
void RowStatisticsPastTheCap(benchmark::State& state)
{
    long long cap = 1;
    for (int i = 0; i < state.range(0); ++i)
        cap *= 10;
    const CellValues empty{};
    EmptyList all;
    all.rebuild(empty);
    double countWall = 0, countCpu = 0, statisticsWall = 0, statisticsCpu = 0;
    for (auto _ : state) {
        OrderFigures counted;
        OrderStatistics tallied;
        double cpu = cpuSeconds();
        countWall += secondsOf([&] { counted = countTreeToStep(SearchOrder::Row, empty, all, 0, cap); });
        countCpu += cpuSeconds() - cpu;
        cpu = cpuSeconds();
        statisticsWall += secondsOf([&] { tallied = countTreeStatistics(SearchOrder::Row, empty, all, 0, cap); });
        statisticsCpu += cpuSeconds() - cpu;
        if (!counted.exceeded || !tallied.exceeded || tallied.steps != cap ||
            static_cast<long long>(tallied.statistics.steps()) != cap ||
            tallied.firstSolutionStep != counted.firstSolutionStep)
            state.SkipWithError("the statistics are not those of the steps up to the cap");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["count_s"] = countWall / n;
    state.counters["count_cpu_s"] = countCpu / n;
    state.counters["statistics_s"] = statisticsWall / n;
    state.counters["statistics_cpu_s"] = statisticsCpu / n;
    state.counters["statistics_vs_count"] = statisticsWall / countWall;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(RowStatisticsPastTheCap)->DenseRange(9, 12)->ArgName("cap_log10")->Unit(benchmark::kSecond)->Iterations(1);

// The worst case with one given taken out (the 1 of row 2, column 2): a
// search of seconds in every order, with many solutions in subtrees of
// very different sizes.
const char* const kWorstLessOne =
    "..............3.85....2.......5.7.....4...1...9.......5......73..2.1........4...9";

// The worst case less one given with its 5 of row 4 taken out as well: a
// search of seconds in mrv and prop too (1.0·10^8 and 2.5·10^7 steps,
// 1,859,209 solutions).
const char* const kWorstLessTwo =
    "..............3.85....2.........7.....4...1...9.......5......73..2.1........4...9";

// One puzzle in an order counted on every core against one thread; and,
// for fc, mrv and prop, the count on one thread against the order's own
// search stepped to the end, the engine before the counter.
void countOnAllCores(benchmark::State& state, SearchOrder order, const std::string& text)
{
    const SearchEngine start = engineFor(text);
    const int cores = threadsFor(0);
    double efficiency = 0, vsStepping = 0, seconds = 0, statisticsVsStepping = 0, statisticsEfficiency = 0;
    double work = 0;
    for (auto _ : state) {
        SearchCount one, all;
        // The row order is counted run by run, as every count of it is.
        auto count = [&](int jobs) {
            return order == SearchOrder::Row ? countNodesToEnd(start, jobs)
                                             : countTreesToEnd(order, {start}, jobs).front();
        };
        double aloneCpu = 0, togetherCpu = 0;
        const double alone = secondsOf([&] { one = count(1); }, aloneCpu);
        const double together = secondsOf([&] { all = count(cores); }, togetherCpu);
        if (one.steps != all.steps || one.solutions != all.solutions ||
            one.firstSolutionStep != all.firstSolutionStep)
            state.SkipWithError("the counts differ");
        efficiency += alone / together / cores;
        // The processor time of every core against one thread's: above 1
        // by the work the threads repeat or wait on, whatever the load.
        work += togetherCpu / aloneCpu;
        seconds += alone;
        if (order != SearchOrder::Row) {
            const auto search = makeOrderedSearch(order, start.values(), start.list());
            const double stepping = secondsOf([&] { search->toEnd(); });
            if (search->stepCount() != one.steps)
                state.SkipWithError("the stepped search differs");
            vsStepping += stepping / alone;
            // The statistics from the tree, on one thread and on every
            // core, against the same stepping.
            OrderStatistics figures;
            const double tallied =
                secondsOf([&] { figures = countTreeStatistics(order, start.values(), start.list(), 1); });
            const double talliedAll =
                secondsOf([&] { figures = countTreeStatistics(order, start.values(), start.list(), cores); });
            if (figures.steps != one.steps || static_cast<long long>(figures.statistics.steps()) != one.steps)
                state.SkipWithError("the statistics' steps differ");
            statisticsVsStepping += stepping / tallied;
            statisticsEfficiency += tallied / talliedAll / cores;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cores"] = cores;
    state.counters["one_thread_s"] = seconds / n;
    state.counters["speedup_per_core"] = efficiency / n;
    state.counters["cpu_vs_one_thread"] = work / n;
    if (order != SearchOrder::Row) {
        state.counters["vs_stepping"] = vsStepping / n;
        state.counters["statistics_vs_stepping"] = statisticsVsStepping / n;
        state.counters["statistics_speedup_per_core"] = statisticsEfficiency / n;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

// Each order (0: row, 1: fc, 2: mrv, 3: prop) on the worst case and on the
// worst case less one given.
void OrderCountOnAllCores(benchmark::State& state)
{
    countOnAllCores(state, kSearchOrders[static_cast<std::size_t>(state.range(0))],
                    state.range(1) ? kWorstLessOne : kWorstCase);
}
BENCHMARK(OrderCountOnAllCores)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"order", "less_one"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// mrv and prop (2, 3), whose counts of the worst case less one given take
// well under a second, on the worst case less two givens.
void OrderCountLessTwo(benchmark::State& state)
{
    countOnAllCores(state, kSearchOrders[static_cast<std::size_t>(state.range(0))], kWorstLessTwo);
}
BENCHMARK(OrderCountLessTwo)->DenseRange(2, 3)->ArgName("order")->Unit(benchmark::kMillisecond)->Iterations(1);

// A hundred hard puzzles of our own: the longest searches among 600 made
// from relabelled copies of one grid with 54 to 57 cells taken out.
std::vector<SearchEngine> hardHundred()
{
    const std::string grid = "427569381931872645865431279189756432756324198342198567214687953598243716673915824";
    std::mt19937 random(19);
    struct Candidate {
        long long steps;
        SearchEngine engine;
    };
    std::vector<Candidate> candidates;
    for (int n = 0; n < 600; ++n) {
        std::array<char, 10> relabel{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
        std::shuffle(relabel.begin() + 1, relabel.end(), random);
        std::string digits = grid;
        for (char& c : digits)
            c = relabel[c - '0'];
        std::vector<int> cells(kCells);
        for (int i = 0; i < kCells; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        const int holes = 54 + n % 4;
        for (int i = 0; i < holes; ++i)
            digits[cells[i]] = '.';
        SearchEngine engine = engineFor(digits);
        candidates.push_back({countNodesToEnd(engine, 0).steps, engine});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.steps > b.steps; });
    std::vector<SearchEngine> puzzles;
    for (int i = 0; i < 100; ++i)
        puzzles.push_back(candidates[i].engine);
    return puzzles;
}

// The hundred hard puzzles in fc, mrv and prop (1, 2, 3) counted together,
// on every core against one thread.
void OrderCountHardHundred(benchmark::State& state)
{
    const SearchOrder order = kSearchOrders[static_cast<std::size_t>(state.range(0))];
    const std::vector<SearchEngine> puzzles = hardHundred();
    const int cores = threadsFor(0);
    double efficiency = 0, work = 0, seconds = 0;
    for (auto _ : state) {
        std::vector<SearchCount> alone, together;
        double oneCpu = 0, allCpu = 0;
        const double one = secondsOf([&] { alone = countTreesToEnd(order, puzzles, 1); }, oneCpu);
        const double all = secondsOf([&] { together = countTreesToEnd(order, puzzles, cores); }, allCpu);
        for (std::size_t i = 0; i < puzzles.size(); ++i)
            if (alone[i].steps != together[i].steps || alone[i].solutions != together[i].solutions)
                state.SkipWithError("the counts differ");
        efficiency += one / all / cores;
        work += allCpu / oneCpu;
        seconds += one;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cores"] = cores;
    state.counters["one_thread_s"] = seconds / n;
    state.counters["speedup_per_core"] = efficiency / n;
    state.counters["cpu_vs_one_thread"] = work / n;
}
BENCHMARK(OrderCountHardHundred)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The hundred counted together: the node counter against the stepping
// engine counting each to its end, on one thread, then the node counter on
// every core.
void NodeCountHardHundred(benchmark::State& state)
{
    const std::vector<SearchEngine> puzzles = hardHundred();
    const int cores = threadsFor(0);
    double vsEngine = 0, efficiency = 0, steps = 0, work = 0, seconds = 0;
    for (auto _ : state) {
        std::vector<SearchCount> nodes, engine, together;
        double oneCpu = 0, allCpu = 0;
        const double nodeSeconds = secondsOf([&] { nodes = countNodesToEnd(puzzles, 1); }, oneCpu);
        const double engineSeconds = secondsOf([&] {
            engine.clear();
            for (SearchEngine e : puzzles) {
                e.toEnd();
                engine.push_back(SearchCount{e.stepCount(), e.solutionCount()});
            }
        });
        const double allSeconds = secondsOf([&] { together = countNodesToEnd(puzzles, cores); }, allCpu);
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            if (nodes[i].steps != engine[i].steps || nodes[i].solutions != engine[i].solutions ||
                together[i].steps != nodes[i].steps || together[i].solutions != nodes[i].solutions)
                state.SkipWithError("the counts differ");
            steps += static_cast<double>(nodes[i].steps);
        }
        vsEngine += engineSeconds / nodeSeconds;
        efficiency += nodeSeconds / allSeconds / cores;
        work += allCpu / oneCpu;
        seconds += nodeSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps_per_puzzle"] = steps / n / puzzles.size();
    state.counters["cpu_vs_one_thread"] = work / n;
    state.counters["one_thread_s"] = seconds / n;
    state.counters["vs_engine"] = vsEngine / n;
    state.counters["cores"] = cores;
    state.counters["speedup_per_core"] = efficiency / n;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(NodeCountHardHundred)->Unit(benchmark::kMillisecond)->Iterations(3);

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
