#pragma once

// The terminal program's search: a recursion that fills the listed cells in
// every way the rule allows, in list order and ascending digits, and tells a
// visitor of every call before the call does its work. In the other orders
// (search_order.h) it takes its cells and digits as they say: the calls are
// then one for each placement that order's search makes, and the first
// (in the propagating order, the forced digits each one call).

#include "board.h"
#include "search_order.h"

#include <array>
#include <vector>

namespace nonagrid {

class EnumerationVisitor {
public:
    virtual ~EnumerationVisitor() = default;
    // Before call number `call` (from 0) does its work, on the board as it
    // stands. solution is the number of the solution the board is (from
    // 1) when every listed cell holds a digit, else 0. False ends the whole
    // search. list holds the count listed cells, those holding a digit
    // first, each part in row-major order (in the row order, the list).
    virtual bool visit(int call, const ValueBoard& board, int count, const int* list, int solution) = 0;
    // In the propagating order, just before each visit: the cells whose
    // digits were forced rather than chosen.
    virtual void forcedCells(const std::array<bool, kCells>&) {}
};

class Enumeration {
public:
    explicit Enumeration(EnumerationVisitor& visitor, SearchOrder order = SearchOrder::Row)
        : visitor(visitor), order(order)
    {
    }

    int solCount = 0; // solutions found so far
    int nCalls = 0;   // countUp calls so far

    // Fills list[depth..count-1] in every way the rule allows. False when
    // the visitor ended the search.
    bool countUp(int count, const int* list, ValueBoard& board, int depth);

private:
    template <SearchOrder Order>
    bool fill(int count, const int* list, ValueBoard& board, int depth);
    // The whole search in the propagating order, from its start.
    bool propagate(int count, const int* list, ValueBoard& board);
    // The empty listed cell with the fewest digits allowed, the first among
    // equals.
    static int fewestCandidates(int count, const int* list, const ValueBoard& board);
    // With digit placed at index, whether every listed cell after depth
    // keeps a digit the rule allows.
    static bool laterCellsKeepADigit(int count, const int* list, ValueBoard& board, int depth, int index,
                                     int digit);
    // The listed cells, those holding a digit first, for the visitor.
    const int* filledFirst(int count, const int* list, const ValueBoard& board);

    EnumerationVisitor& visitor;
    SearchOrder order;
    std::array<int, kCells> shown{};
};

// Lets every call go on and keeps the solutions, in the order found.
class SolutionCollector : public EnumerationVisitor {
public:
    std::vector<ValueBoard> solutions;
    bool visit(int, const ValueBoard& board, int, const int*, int solution) override
    {
        if (solution != 0)
            solutions.push_back(board);
        return true;
    }
};

} // namespace nonagrid
