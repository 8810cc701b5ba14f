#pragma once

// The desktop program's search (search_stepper.h), built for speed: the
// same cells in list order, the same digits in ascending order, the same
// steps, counted the same way, but with the rule kept as bit masks of the
// digits in every row, column and box, and without stepping where the
// outcome is already known:
//  - a digit after which the next cell has no candidate costs exactly two
//    steps (its placement, then the next cell's withdrawal);
//  - the last cell's k candidates are k steps and k solutions, and its
//    withdrawal one more step.
//
// After any number of steps the engine is in exactly the state the stepper
// is in after as many: the same listed cells, position, step count and
// solution count. The counters are 64-bit, since searches of boards with
// few givens run past any int.
//
// A step back is the exact inverse of a step. The search never comes to
// the same state twice, so the state before a step follows from the state
// after it, with no history: a digit was placed in the cell before a cell
// that is empty, or the last cell took its digit; otherwise the cell after
// the current one was emptied, and it had held its largest candidate.

#include "board.h"
#include "digit_masks.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

namespace nonagrid {

class SearchEngine {
public:
    static constexpr long long kNoLimit = std::numeric_limits<long long>::max();

    SearchEngine() = default;
    // values: the 81 cells as loaded (listed cells 0); list: the cells the
    // search fills. The engine keeps its own copy of both.
    template <typename Grid>
    SearchEngine(const Grid& board, const EmptyList& list)
    {
        CellValues values{};
        for (int i = 0; i < kCells; ++i)
            values[i] = valueAt(board, i / kSize, i % kSize);
        load(values, list);
    }
    void load(const CellValues& values, const EmptyList& list);
    // The search as a stepper left it: board holds the listed cells' digits
    // up to position (-1: exhausted), with the stepper's two counters.
    template <typename Grid>
    void resume(const Grid& board, const EmptyList& list, int position, long long stepCount, long long solutionCount)
    {
        *this = SearchEngine(board, list);
        for (int p = 0; p < list.count && p <= position; ++p)
            placeAt(p, valueAt(board, list.entries[p] / kSize, list.entries[p] % kSize));
        pos = list.count == 0 ? -1 : position;
        steps = stepCount;
        solutions = solutionCount;
    }

    // The stepper's state.
    int position() const { return pos; }
    long long stepCount() const { return steps; }
    long long solutionCount() const { return solutions; }
    bool exhausted() const { return pos < 0; }
    // A cell's value now.
    int value(int index) const { return cells[index]; }
    const CellValues& values() const { return cells; }
    const EmptyList& list() const { return order; }
    // The listed cell the next step works on, or -1 when there is none
    // (an empty list; an exhausted search starts again at the first).
    int currentCell() const;

    // Back to step 0: position 0, both counters 0, every listed cell empty.
    void reset();
    // The end of the search, its final counters counted elsewhere
    // (search_count.h): every listed cell empty, position -1.
    void standAtEnd(long long stepCount, long long solutionCount);
    // One step, as SearchStepper::step: an exhausted search starts again.
    void step();
    // Undoes one step; false at step 0, where nothing happens.
    bool stepBack();

    // Goes on until the step count reaches maxSteps or the solution count
    // reaches maxSolutions, or the search is exhausted; whichever comes
    // first. The state is then exactly the stepper's after as many steps.
    // A set cancel flag stops it early, at some step before the limits.
    // Returns true unless cancelled.
    bool advance(long long maxSteps, long long maxSolutions = kNoLimit,
                 const std::atomic<bool>* cancel = nullptr);
    // The state after step k, reached forward or back. Past the end of the
    // search: the exhausted state. False when cancelled (the state is then
    // somewhere between; the caller keeps a copy to return to).
    bool goToStep(long long k, const std::atomic<bool>* cancel = nullptr);
    // On to the next solution; the end of the search when there is none.
    // An exhausted search starts again.
    bool nextSolution(const std::atomic<bool>* cancel = nullptr);
    // On to the end of the search: the board as loaded, the final counters.
    bool toEnd(const std::atomic<bool>* cancel = nullptr);

    // How far the search has come, 0..1: the share of the search tree
    // left behind, judged from the first few listed cells' candidates.
    double progress() const;

    // The search below a fixed prefix: positions before floor are never
    // changed, and the search ends (exhausted) once it withdraws the cell at
    // floor. Used to count subtrees apart; 0 is the whole search.
    void setFloor(int floor);
    // Places digit at list position p < floor while setting up a subtree.
    void placeAt(int p, int digit);
    // The digits the rule allows at list position p as the board stands,
    // as bits (bit d for digit d), the cell's own digit left out.
    unsigned candidates(int p) const;

private:
    using Mask = DigitMask;

    Mask taken(int p) const { return takenIn(units, unitsOf[p]); }
    // Flips bits in the three units of list position p.
    void toggle(int p, Mask bits) { toggleIn(units, unitsOf[p], bits); }
    // The cell at list position p from its digit to digit (0: empty), in
    // the masks and the path; copyPathToCells() puts the path into the cells.
    void setPathDigit(int p, int digit);
    void copyPathToCells();
    // The rest of a cell's visit, stopped exactly at the advance's limits;
    // true when one stopped it.
    bool visitToLimit(int p, Mask candidates);
    // The rest of a cell's visit with no limit: counted, and undone.
    void countRestOfVisit(int p, Mask candidates);
    // What digit at p costs when the search below it is known without a
    // visit: its steps and solutions (steps -1 when it must be visited),
    // and the next cell's candidates after it. nextFree and secondFree are
    // the next two cells' candidates with p empty.
    struct ClosedFormCost {
        long long steps = -1;
        int solutions = 0;
        Mask next = 0;
    };
    [[gnu::always_inline]] inline ClosedFormCost closedFormCost(int p, int digit, Mask nextFree, Mask secondFree) const;
    bool reached() const { return steps >= limitSteps || solutions >= limitSolutions; }
    bool stopAt(int p)
    {
        pos = p;
        return true;
    }

    CellValues cells{};
    EmptyList order;
    int count = 0;
    // Each list position's row, column and box, as indices into units: the
    // rows first, then the columns, then the boxes.
    std::array<CellUnits, kCells> unitsOf{};
    std::array<bool, kCells> sharesWithNext{};   // position p and p + 1 share a unit
    std::array<bool, kCells> sharesWithSecond{}; // position p and p + 2 share a unit
    UnitDigits units{};                          // the digits standing in each unit
    UnitDigits givenUnits{};                     // the same, for the givens alone
    std::array<std::uint8_t, kCells> path{};     // the digit at each list position
    int pos = 0;
    int floorPosition = 0; // setFloor: the first list position the search may change
    long long steps = 0;
    long long solutions = 0;

    // The limits of the advance under way.
    long long limitSteps = 0;
    long long limitSolutions = 0;
    const std::atomic<bool>* cancelFlag = nullptr;
    bool cancelled = false;
    unsigned rounds = 0;
};

} // namespace nonagrid
