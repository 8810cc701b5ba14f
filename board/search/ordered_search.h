#pragma once

// One search of a puzzle in any of the orders (search_order.h), behind one
// interface that the desktop program, the terminal program and the tests
// drive alike: step, step back, go to a step, next solution, to the end,
// progress and cancel. The row order is SearchEngine itself; the other two
// keep the rule as bit masks as it does.
//
// The contract of every order is the engine's: a step back is the exact
// inverse of a step, down to step 0; going to step k, forward or back,
// gives the state after k steps; the counters are 64-bit. An exhausted
// search (every listed cell empty again, the board as loaded) starts
// again at its next step.

#include "board.h"
#include "digit_masks.h"
#include "search_engine.h"
#include "search_order.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace nonagrid {

// What one step did: the cell it worked on (-1: none, the list being
// empty) and that cell's value before and after.
struct StepChange {
    int cell = -1;
    int before = 0;
    int after = 0;
};

class OrderedSearch {
public:
    static constexpr long long kNoLimit = SearchEngine::kNoLimit;

    virtual ~OrderedSearch() = default;
    virtual SearchOrder order() const = 0;
    // An independent copy in the same state, for work on another thread.
    virtual std::unique_ptr<OrderedSearch> clone() const = 0;

    virtual long long stepCount() const = 0;
    virtual long long solutionCount() const = 0;
    virtual bool exhausted() const = 0;
    // The 81 cells as they stand now.
    virtual const CellValues& values() const = 0;
    int value(int index) const { return values()[index]; }
    virtual const EmptyList& list() const = 0;
    // The cell the next step works on, wherever the order takes it (once
    // exhausted, the first cell of the search begun again), or -1 when the
    // list is empty.
    virtual int currentCell() const = 0;
    // The digits the order lets the steps place at currentCell() while it
    // is worked on, as bits 1..9, asked when that cell is empty (at step 0,
    // or just after the search moved on to it); 0 for an empty list.
    virtual unsigned nextDigits() const = 0;

    // Back to step 0: both counters 0, every listed cell empty.
    virtual void reset() = 0;
    // One step; on an empty list the search is exhausted at once.
    virtual void step() = 0;
    // Undoes one step; false at step 0, where nothing happens.
    virtual bool stepBack() = 0;
    // One step, saying what it changed, for a view that repaints that cell.
    StepChange stepShowingChange()
    {
        StepChange change{currentCell(), 0, 0};
        change.before = change.cell < 0 ? 0 : value(change.cell);
        step();
        change.after = change.cell < 0 ? 0 : value(change.cell);
        return change;
    }
    // Goes on until the step count reaches maxSteps or the solution count
    // reaches maxSolutions or the search ends, whichever comes first. A set
    // cancel flag stops it early, somewhere before the limits; false then.
    virtual bool advance(long long maxSteps, long long maxSolutions = kNoLimit,
                         const std::atomic<bool>* cancel = nullptr) = 0;
    // The state after step k, forward or back; past the end, the end.
    // False when cancelled (the state is then somewhere between).
    virtual bool goToStep(long long k, const std::atomic<bool>* cancel = nullptr) = 0;
    // On to the next solution; the end when there is none. An exhausted
    // search starts again.
    virtual bool nextSolution(const std::atomic<bool>* cancel = nullptr) = 0;
    // On to the end of the search.
    virtual bool toEnd(const std::atomic<bool>* cancel = nullptr) = 0;
    // How far the search has come, 0..1, judged from its first choices.
    virtual double progress() const = 0;

    // Whether the digit standing at cell was forced rather than chosen;
    // only the propagating order forces digits.
    virtual bool forcedAt(int) const { return false; }
    // How many listed cells hold a digit now.
    virtual int filledCount() const;
    // Whether the board as it stands is a dead end the order has found
    // (the propagating order's blocked board).
    virtual bool blocked() const { return false; }
    // Whether the step just taken, which made change, found a dead end: by
    // default, a step at a cell reached afresh that found no digit.
    virtual bool stepFoundDeadEnd(const StepChange& change) const
    {
        return change.cell >= 0 && change.before == 0 && change.after == 0;
    }
};

// The search of values (the 81 cells as loaded) over list in the given
// order, at step 0.
std::unique_ptr<OrderedSearch> makeOrderedSearch(SearchOrder order, const CellValues& values, const EmptyList& list);

template <typename Grid>
std::unique_ptr<OrderedSearch> makeOrderedSearch(SearchOrder order, const Grid& board, const EmptyList& list)
{
    return makeOrderedSearch(order, valuesOf(board), list);
}

// The row order: the fast engine as it is, for those that need more of it
// (the subtrees counted on every core, a state set from outside).
class RowOrderSearch final : public OrderedSearch {
public:
    RowOrderSearch(const CellValues& values, const EmptyList& list) : search(values, list) {}

    SearchEngine& engine() { return search; }
    const SearchEngine& engine() const { return search; }

    SearchOrder order() const override { return SearchOrder::Row; }
    std::unique_ptr<OrderedSearch> clone() const override { return std::make_unique<RowOrderSearch>(*this); }
    long long stepCount() const override { return search.stepCount(); }
    long long solutionCount() const override { return search.solutionCount(); }
    bool exhausted() const override { return search.exhausted(); }
    const CellValues& values() const override { return search.values(); }
    const EmptyList& list() const override { return search.list(); }
    int currentCell() const override { return search.currentCell(); }
    unsigned nextDigits() const override;
    void reset() override { search.reset(); }
    void step() override { search.step(); }
    bool stepBack() override { return search.stepBack(); }
    bool advance(long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel) override
    {
        return search.advance(maxSteps, maxSolutions, cancel);
    }
    bool goToStep(long long k, const std::atomic<bool>* cancel) override { return search.goToStep(k, cancel); }
    bool nextSolution(const std::atomic<bool>* cancel) override { return search.nextSolution(cancel); }
    bool toEnd(const std::atomic<bool>* cancel) override { return search.toEnd(cancel); }
    // Judged as the other orders judge it, from the first cells' digits.
    double progress() const override;
    // The filled cells are the list's first ones, up to the current cell.
    int filledCount() const override
    {
        const int p = search.position();
        return p < 0 ? 0 : p + (search.value(search.list().entries[p]) != 0);
    }

private:
    SearchEngine search;
};

// What the fc and mrv searches share: the cells, the rule as bit masks of
// the digits in every row, column and box, and the digit at each list
// position; the walk to a step, a solution or the end on top of step and
// step back.
class MaskedSearch : public OrderedSearch {
public:
    using Mask = DigitMask;

    long long stepCount() const override { return steps; }
    long long solutionCount() const override { return solutions; }
    const CellValues& values() const override { return cells; }
    const EmptyList& list() const override { return order_; }
    bool goToStep(long long k, const std::atomic<bool>* cancel) override;
    bool nextSolution(const std::atomic<bool>* cancel) override;
    bool toEnd(const std::atomic<bool>* cancel) override;

protected:
    MaskedSearch(const CellValues& values, const EmptyList& list);

    Mask taken(int p) const { return takenIn(units, unitsOf[p]); }
    // The digits the rule allows at list position p, its own left out.
    Mask allowed(int p) const;
    // The cell at list position p from its digit to digit (0: empty).
    void set(int p, int digit);
    // Every listed cell empty, the counters 0.
    void clear();
    // Steps while fewer than maxSteps steps and maxSolutions solutions are
    // counted and the search is not over; checks cancel now and then.
    template <typename Search>
    bool run(Search& search, long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel);
    // Every masked order's step() and advance(): on an empty list the
    // search is over at once (Search::endAtOnce); an exhausted search
    // starts again at its next step.
    template <typename Search>
    void stepIn(Search& search);
    template <typename Search>
    bool advanceIn(Search& search, long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel);

    CellValues cells{};
    EmptyList order_;
    int count = 0;
    std::array<CellUnits, kCells> unitsOf{};
    UnitDigits units{};                       // the digits standing in each unit
    std::array<std::uint8_t, kCells> path{};  // the digit at each list position
    long long steps = 0;
    long long solutions = 0;
};

// A masked order's name, copy, step() and advance(), from its own stepOn()
// and endAtOnce(): Order is the order's class, kOrder its row in the table.
template <typename Order, SearchOrder kOrder>
class MaskedOrder : public MaskedSearch {
public:
    SearchOrder order() const final { return kOrder; }
    std::unique_ptr<OrderedSearch> clone() const final { return std::make_unique<Order>(self()); }
    void step() final { stepIn(self()); }
    bool advance(long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel) final
    {
        return advanceIn(self(), maxSteps, maxSolutions, cancel);
    }

protected:
    using MaskedSearch::MaskedSearch;

private:
    Order& self() { return static_cast<Order&>(*this); }
    const Order& self() const { return static_cast<const Order&>(*this); }
};

// Forward checking: the row order's cells and digits, but a digit fits at a
// cell only when every later listed cell keeps a digit the rule allows.
class ForwardCheckSearch final : public MaskedOrder<ForwardCheckSearch, SearchOrder::ForwardCheck> {
public:
    ForwardCheckSearch(const CellValues& values, const EmptyList& list);

    // The list position being worked on; -1 once exhausted.
    int position() const { return pos; }

    bool exhausted() const override { return pos < 0; }
    int currentCell() const override;
    unsigned nextDigits() const override;
    void reset() override;
    bool stepBack() override;
    double progress() const override;
    int filledCount() const override { return pos < 0 ? 0 : pos + (path[pos] != 0); }

private:
    friend class MaskedSearch;
    void endAtOnce() { pos = -1; }
    // One step of a search that is not over.
    void stepOn();
    // The digits that fit at p as the board stands, p itself empty. quick:
    // the later cells are known to have a digit each, as they have when
    // the search has just moved forward to p.
    Mask fitting(int p, bool quick) const;

    int pos = 0;
    // The digits that fit at each list position up to pos, with the cells
    // before it as they stand.
    std::array<Mask, kCells> fits{};
    // The later list positions that share a unit with each position.
    std::array<std::array<std::uint8_t, kPeers>, kCells> laterPeers{};
    std::array<std::uint8_t, kCells> laterPeerCount{};
};

// Fewest candidates first: the next cell is chosen at each move forward,
// and the cells chosen so far are kept as a stack.
class FewestCandidatesSearch final : public MaskedOrder<FewestCandidatesSearch, SearchOrder::FewestCandidates> {
public:
    FewestCandidatesSearch(const CellValues& values, const EmptyList& list);

    // The list positions chosen, from the first; the last is worked on.
    int depth() const { return chosenCount; }
    int chosenAt(int i) const { return chosen[i]; }

    bool exhausted() const override { return over; }
    int currentCell() const override;
    unsigned nextDigits() const override;
    void reset() override;
    bool stepBack() override;
    double progress() const override;
    int filledCount() const override { return count - emptyCount; }

private:
    friend class MaskedSearch;
    void endAtOnce() { over = true; }
    void stepOn();
    // set(), keeping count of the empty cells.
    void place(int p, int digit);
    // The empty list position with the fewest digits allowed, the first
    // among equals; -1 when none is empty.
    int choose() const;

    std::array<std::uint8_t, kCells> chosen{};
    int chosenCount = 0;
    int emptyCount = 0;
    bool over = false;
};

} // namespace nonagrid
