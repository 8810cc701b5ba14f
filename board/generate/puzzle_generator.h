#pragma once

// Making puzzles with exactly one solution whose search to the end, in a
// chosen order, takes a wanted number of steps. The output depends on the
// seed alone (random_source.h), so a seed names its puzzles everywhere.
//
// Each attempt starts from a random complete grid and takes givens out, one
// at a time in a random order, keeping a removal only while the puzzle stays
// unique and its search no longer than the range allows; the attempt yields
// a puzzle when no more can go and the search is long enough. The order of
// removal is steered by the range: a short search keeps the givens of the
// first rows (the row order's search is cheap while its first cells are
// forced), a long one takes them out first.

#include "board.h"
#include "search_length.h"
#include "search_order.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace nonagrid {

// The steps a search takes to its end, MIN..MAX with either end open.
struct StepRange {
    static constexpr long long kOpen = std::numeric_limits<long long>::max();
    long long min = 0;
    long long max = kOpen;

    bool contains(long long steps) const { return steps >= min && steps <= max; }
    bool operator==(const StepRange&) const = default;
};

// "MIN..MAX", "..MAX", "MIN.." or "..": decimal, MIN <= MAX; nothing else.
std::optional<StepRange> parseStepRange(std::string_view text);

// The lengths of search a user picks from, shortest first: short (up to
// 2,000 steps), medium (2,000 to 100,000), long (100,000 to 10,000,000) and
// very long (past 10,000,000).
inline constexpr int kLengthBands = 4;
StepRange lengthBand(int band);
// Whether order's searches reach band's steps often enough to be generated
// within the budget: the fewest-candidates order's searches almost never
// run past 100,000 steps, the propagating order's past 2,000.
bool orderReaches(SearchOrder order, int band);

// How much an impossible or very rare range may cost before the generator
// says so. Attempts and steps keep the outcome the same on every machine;
// the time limit (0: none) is a guard that can end a run sooner on a slow one.
struct GenerationBudget {
    int attempts = 2000;                 // complete grids started, per puzzle
    long long searchSteps = 20'000'000'000; // search steps measured, per puzzle
    double seconds = 0;
};

// The budget a generation in the order has for one puzzle before it says
// that the range cannot be met: some seconds of searching in the order on
// one thread (its row of the order table), counted in steps so that the
// outcome is the same on every machine. Both programs generate with it.
GenerationBudget generationBudget(SearchOrder order);

// Where a generation stands, for a progress display.
struct GenerationProgress {
    int attempts = 0;       // grids started for this puzzle
    long long searchSteps = 0;
    double spent = 0;       // share of the budget used, 0..1
};

struct GeneratedPuzzle {
    enum class Outcome { Found, OutOfBudget, Cancelled };
    Outcome outcome = Outcome::OutOfBudget;
    CellValues givens{};     // when found: the puzzle, 0 for an empty cell
    // When found: its search's steps to the end; -1 when the range has no
    // upper end, whose search is run only as far as range.min.
    long long steps = 0;
    int attempts = 0;
};

class PuzzleGenerator {
public:
    PuzzleGenerator(std::uint64_t seed, StepRange range, SearchLength& length, GenerationBudget budget = {});

    // The next puzzle of the seed's sequence. progress is told after every
    // measured removal; cancel is looked at as often.
    GeneratedPuzzle next(const std::function<void(const GenerationProgress&)>& progress = {},
                         const std::atomic<bool>* cancel = nullptr);

private:
    struct Attempt;
    std::uint64_t seedFor(int puzzle) const;

    std::uint64_t seed;
    StepRange range;
    SearchLength& length;
    GenerationBudget budget;
    int made = 0;
};

} // namespace nonagrid
