#include "puzzle_generator.h"

#include "fewest_candidates_solver.h"
#include "random_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>

namespace nonagrid {

namespace {

// A non-negative decimal filling all of text.
std::optional<long long> decimal(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

// How strongly, and which way, an attempt takes the givens of the first
// rows out before the rest, in quarters of the random spread per row's
// distance: below 0 the last rows go first (a short search), above 0 the
// first rows (a long one). Attempts go through a schedule, so a range that
// falls between the bands is still met by some of them. Integers only, so
// that no floating-point contraction can change an order between machines.
int tiltFor(const StepRange& range, int attempt)
{
    static constexpr std::array<int, 4> shortSearch{-12, -6, -2, 0};
    static constexpr std::array<int, 4> mediumSearch{0, 2, -2, 4};
    static constexpr std::array<int, 4> longSearch{6, 12, 2, 24};
    static constexpr std::array<int, 4> veryLongSearch{24, 12, 48, 6};
    const auto& schedule = range.max <= 2000            ? shortSearch
                           : range.min >= 10'000'000    ? veryLongSearch
                           : range.min >= 100'000       ? longSearch
                                                        : mediumSearch;
    return schedule[static_cast<std::size_t>(attempt) % schedule.size()];
}

} // namespace

StepRange lengthBand(int band)
{
    switch (band) {
    case 0:
        return {0, 2'000};
    case 1:
        return {2'000, 100'000};
    case 2:
        return {100'000, 10'000'000};
    default:
        return {10'000'001, StepRange::kOpen};
    }
}

bool orderReaches(SearchOrder order, int band)
{
    switch (order) {
    case SearchOrder::FewestCandidates:
        return band <= 1;
    case SearchOrder::Propagate:
        return band == 0;
    default:
        return true;
    }
}

std::optional<StepRange> parseStepRange(std::string_view text)
{
    const auto dots = text.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    StepRange range;
    const std::string_view low = text.substr(0, dots);
    const std::string_view high = text.substr(dots + 2);
    if (!low.empty()) {
        const auto value = decimal(low);
        if (!value)
            return std::nullopt;
        range.min = *value;
    }
    if (!high.empty()) {
        const auto value = decimal(high);
        if (!value)
            return std::nullopt;
        range.max = *value;
    }
    if (range.min > range.max)
        return std::nullopt;
    return range;
}

GenerationBudget generationBudget(SearchOrder order)
{
    GenerationBudget budget;
    budget.searchSteps = orderRow(order).generatorSteps;
    return budget;
}

PuzzleGenerator::PuzzleGenerator(std::uint64_t seed, StepRange range, SearchLength& length, GenerationBudget budget)
    : seed(seed), range(range), length(length), budget(budget)
{
}

std::uint64_t PuzzleGenerator::seedFor(int puzzle) const
{
    // The first puzzle of seed S is the one puzzle seed S names alone.
    if (puzzle == 0)
        return seed;
    std::uint64_t state = seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(puzzle));
    return splitMix64(state);
}

GeneratedPuzzle PuzzleGenerator::next(const std::function<void(const GenerationProgress&)>& progress,
                                      const std::atomic<bool>* cancel)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    RandomSource random(seedFor(made++));
    GeneratedPuzzle result;
    GenerationProgress status;

    const auto secondsSpent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const auto outOfBudget = [&] {
        return status.searchSteps >= budget.searchSteps || (budget.seconds > 0 && secondsSpent() >= budget.seconds);
    };
    const auto report = [&] {
        double spent = static_cast<double>(status.attempts) / budget.attempts;
        spent = std::max(spent, static_cast<double>(status.searchSteps) / static_cast<double>(budget.searchSteps));
        if (budget.seconds > 0)
            spent = std::max(spent, secondsSpent() / budget.seconds);
        status.spent = std::min(spent, 1.0);
        if (progress)
            progress(status);
    };
    // One measurement, its steps charged to the budget. The search is cut
    // short where the budget ends, and a measurement so cut is undecided.
    enum class Measured { Decided, Undecided, Cancelled };
    const auto measure = [&](const CellValues& puzzle, long long cap, long long& steps) {
        const long long left = budget.searchSteps - status.searchSteps;
        const bool cut = cap > left;
        steps = length.stepsToEnd(puzzle, cut ? left : cap, cancel);
        if (steps == SearchLength::kCancelled)
            return Measured::Cancelled;
        const bool tooLong = steps == SearchLength::kMoreThanCap;
        status.searchSteps += tooLong ? (cut ? left : cap) : steps;
        return tooLong && cut ? Measured::Undecided : Measured::Decided;
    };
    const auto cancelled = [&] {
        result.outcome = GeneratedPuzzle::Outcome::Cancelled;
        result.attempts = status.attempts;
        return result;
    };

    const bool bounded = range.max != StepRange::kOpen;
    while (status.attempts < budget.attempts && !outOfBudget()) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return cancelled();
        const std::int64_t tilt = tiltFor(range, status.attempts);
        ++status.attempts;
        CellValues puzzle = randomCompleteGrid(random);

        // Cells in a random order, tilted by row; the random keys are drawn
        // for all 81 cells first, so the tilt does not change the draws.
        // The noise spans 2^44; tilt quarters of that between rows 0 and 8.
        std::array<std::pair<std::int64_t, int>, kCells> order{};
        for (int index = 0; index < kCells; ++index) {
            const auto noise = static_cast<std::int64_t>(random.next() >> 20);
            order[index] = {noise + tilt * (index / kSize) * (std::int64_t{1} << 39), index};
        }
        std::sort(order.begin(), order.end());

        long long steps = 0;
        bool emptied = false;
        for (const auto& [key, index] : order) {
            const int digit = puzzle[index];
            puzzle[index] = 0;
            if (countSolutions(puzzle, 2) != 1) {
                puzzle[index] = digit;
                continue;
            }
            if (bounded) {
                long long measured = 0;
                const Measured how = measure(puzzle, range.max, measured);
                if (how == Measured::Cancelled)
                    return cancelled();
                report();
                if (how != Measured::Decided || measured == SearchLength::kMoreThanCap) {
                    puzzle[index] = digit;
                    if (how == Measured::Undecided)
                        break;
                    continue;
                }
                steps = measured;
            }
            emptied = true;
        }
        if (!emptied)
            continue;
        if (!bounded) {
            // Only the lower end is asked: the search is run no further.
            if (range.min > 0) {
                long long measured = 0;
                const Measured how = measure(puzzle, range.min - 1, measured);
                if (how == Measured::Cancelled)
                    return cancelled();
                report();
                if (how == Measured::Undecided || measured != SearchLength::kMoreThanCap)
                    continue;
            }
            steps = -1;
        } else if (steps < range.min) {
            report();
            continue;
        }
        result.outcome = GeneratedPuzzle::Outcome::Found;
        result.givens = puzzle;
        result.steps = steps;
        result.attempts = status.attempts;
        report();
        return result;
    }
    result.attempts = status.attempts;
    report();
    return result;
}

} // namespace nonagrid
