/*
 * Counts a board's solutions, or fills an empty board at random, with one backtracking search.
 * load copies the values and marks their digits in the masks; countFrom then recurses, taking its
 * next cell from choose, until no choice is left or the limit is met. cells and masks must change
 * together on the way down and back, and a solver is loaded once, before its search.
 */
#include "fewest_candidates_solver.h"

#include "digit_masks.h"

#include <array>
#include <bit>
#include <cstdint>

namespace nonagrid {

namespace {

class MaskSolver {
public:
    // False when two givens clash.
    bool load(const CellValues& values)
    {
        for (int index = 0; index < kCells; ++index) {
            cells[index] = values[index];
            const int digit = values[index];
            if (digit < 1 || digit > 9)
                continue;
            const unsigned bit = 1u << digit;
            if (taken(index) & bit)
                return false;
            mark(index, bit);
        }
        return true;
    }

    int count(int limit)
    {
        found = 0;
        this->limit = limit;
        countFrom();
        return found;
    }

    bool fillRandom(RandomSource& source)
    {
        random = &source;
        return count(1) == 1;
    }

    const CellValues& values() const { return cells; }

private:
    unsigned taken(int index) const { return masks.taken(index); }
    // Toggles the digit, so a second call with the same bit takes it back.
    void mark(int index, unsigned bit) { masks.flip(index, static_cast<DigitMask>(bit)); }

    // The empty cell with the fewest candidates, -1 when none is empty.
    int choose(unsigned& candidates) const
    {
        int best = -1;
        int fewest = 10;
        for (int index = 0; index < kCells; ++index) {
            if (cells[index] != 0)
                continue;
            const unsigned free = kAllDigits & ~taken(index);
            const int n = std::popcount(free);
            if (n < fewest) {
                best = index;
                fewest = n;
                candidates = free;
                // One candidate is a forced move and none is a dead end, for which countFrom has
                // nothing to try and backs up, so looking further gains little.
                if (n <= 1)
                    break;
            }
        }
        return best;
    }

    void countFrom()
    {
        unsigned free = 0;
        const int index = choose(free);
        if (index < 0) {
            ++found;
            return;
        }
        std::array<int, 9> digits{};
        int n = 0;
        // Takes the lowest set bit each time: free 0b100100 gives 2, then 5.
        for (unsigned rest = free; rest != 0; rest &= rest - 1)
            digits[n++] = std::countr_zero(rest);
        if (random != nullptr)
            random->shuffle(std::span<int>(digits.data(), static_cast<std::size_t>(n)));
        for (int i = 0; i < n && found < limit; ++i) {
            const unsigned bit = 1u << digits[i];
            cells[index] = digits[i];
            mark(index, bit);
            countFrom();
            // Skips the undo at every level, so that values() can hand out the complete grid; a
            // plain count does undo.
            if (found >= limit && random != nullptr)
                return; // keep the grid just found
            mark(index, bit);
            cells[index] = 0;
        }
    }

    CellValues cells{};
    UnitMasks masks;
    int found = 0;
    int limit = 0;
    RandomSource* random = nullptr;
};

} // namespace

int countSolutions(const CellValues& values, int limit)
{
    MaskSolver solver;
    // The limit is tested here because countFrom counts a full board before it looks at limit, and
    // would answer 1 for a limit of 0.
    if (limit <= 0 || !solver.load(values))
        return 0;
    return solver.count(limit);
}

CellValues randomCompleteGrid(RandomSource& random)
{
    MaskSolver solver;
    solver.load(CellValues{});
    solver.fillRandom(random);
    return solver.values();
}

} // namespace nonagrid
