#pragma once

// Each search order's rule written as it reads, on a plain board with the
// rule tested cell by cell: what the tests hold the fast searches to, and
// the baseline the benchmarks measure them against.

#include "board.h"
#include "ordered_search.h"

#include <ostream>
#include <vector>

namespace nonagrid::testing {

// What a search is after a number of steps, in any order.
struct State {
    CellValues values{};
    long long steps = 0;
    long long solutions = 0;
    bool exhausted = false;
    int current = -1;
    bool operator==(const State&) const = default;
};

inline void PrintTo(const State& s, std::ostream* os)
{
    *os << "steps " << s.steps << ", solutions " << s.solutions << (s.exhausted ? ", exhausted" : "")
        << ", current " << s.current << ", cells ";
    for (int v : s.values)
        *os << v;
}

inline State stateOf(const OrderedSearch& search)
{
    return State{search.values(), search.stepCount(), search.solutionCount(), search.exhausted(),
                 search.currentCell()};
}

// What every literal search keeps, and how each of its steps begins: the
// board as loaded (its listed cells emptied) and as it stands, the list,
// the counters and whether the search is over.
class LiteralBoard {
public:
    virtual ~LiteralBoard() = default;

    State state() const
    {
        return State{cells, steps, solutions, over, list.count == 0 ? -1 : over ? firstCell() : current()};
    }

protected:
    LiteralBoard(const CellValues& values, const EmptyList& list) : loaded(values), list(list)
    {
        for (int p = 0; p < list.count; ++p)
            loaded[list.entries[p]] = 0;
    }
    LiteralBoard(const LiteralBoard&) = default;
    LiteralBoard& operator=(const LiteralBoard&) = default;

    // The cell the next step works on, and the first of the search begun
    // again.
    virtual int current() const = 0;
    virtual int firstCell() const = 0;
    // Back to step 0.
    virtual void restart() = 0;

    // Every step's start: on an empty list the search is over at once
    // (false: the step does nothing more); an exhausted search starts
    // again; the step is counted.
    bool beginStep()
    {
        if (list.count == 0) {
            over = true;
            return false;
        }
        if (over)
            restart();
        ++steps;
        return true;
    }
    // The board as loaded, the counters 0.
    void clearBoard()
    {
        cells = loaded;
        steps = 0;
        solutions = 0;
        over = false;
    }
    static bool allows(const CellValues& board, int cell, int digit)
    {
        return isValid(board, cell / kSize, cell % kSize, digit) == 1;
    }

    CellValues loaded;
    EmptyList list;
    CellValues cells{};
    long long steps = 0;
    long long solutions = 0;
    bool over = false;
};

// Each order's rule as it reads, on a plain board with the rule tested
// cell by cell: the reference the fast searches are held to.
class LiteralSearch final : public LiteralBoard {
public:
    LiteralSearch(SearchOrder order, const CellValues& values, const EmptyList& list)
        : LiteralBoard(values, list), order(order)
    {
        restart();
    }

    void step()
    {
        if (!beginStep())
            return;
        const int cell = current();
        for (int v = cells[cell] + 1; v <= 9; ++v) {
            if (fits(cell, v)) {
                cells[cell] = v;
                moveOn(cell);
                return;
            }
        }
        cells[cell] = 0;
        moveBack();
    }

private:
    bool fits(int cell, int digit)
    {
        if (!allows(cells, cell, digit))
            return false;
        if (order != SearchOrder::ForwardCheck)
            return true;
        // With the digit placed, every later listed cell keeps a digit.
        const int kept = cells[cell];
        cells[cell] = digit;
        bool everyLaterHasOne = true;
        for (int p = position + 1; p < list.count && everyLaterHasOne; ++p) {
            bool any = false;
            for (int d = 1; d <= 9; ++d)
                any = any || allows(cells, list.entries[p], d);
            everyLaterHasOne = any;
        }
        cells[cell] = kept;
        return everyLaterHasOne;
    }

    // The empty listed cell with the fewest digits allowed, the first in
    // row-major order among equals; -1 when none is empty.
    int fewestCandidates(const CellValues& board) const
    {
        int best = -1, fewest = 10;
        for (int cell = 0; cell < kCells; ++cell) {
            bool listed = false;
            for (int p = 0; p < list.count; ++p)
                listed = listed || list.entries[p] == cell;
            if (!listed || board[cell] != 0)
                continue;
            int n = 0;
            for (int d = 1; d <= 9; ++d)
                n += allows(board, cell, d);
            if (n < fewest) {
                best = cell;
                fewest = n;
            }
        }
        return best;
    }

    int current() const override
    {
        return order == SearchOrder::FewestCandidates ? chosen.back() : list.entries[position];
    }
    int firstCell() const override
    {
        return order == SearchOrder::FewestCandidates ? fewestCandidates(loaded) : list.entries[0];
    }

    void moveOn(int cell)
    {
        if (order == SearchOrder::FewestCandidates) {
            const int next = fewestCandidates(cells);
            if (next < 0)
                ++solutions;
            else
                chosen.push_back(next);
            (void)cell;
            return;
        }
        if (++position == list.count) {
            ++solutions;
            position = list.count - 1;
        }
    }

    void moveBack()
    {
        if (order == SearchOrder::FewestCandidates) {
            chosen.pop_back();
            over = chosen.empty();
            return;
        }
        over = --position < 0;
    }

    void restart() override
    {
        clearBoard();
        position = 0;
        chosen.clear();
        if (order == SearchOrder::FewestCandidates && list.count > 0)
            chosen.push_back(fewestCandidates(cells));
    }

    SearchOrder order;
    int position = 0;
    std::vector<int> chosen;
};

} // namespace nonagrid::testing
