#pragma once

// The terminal program's search: a recursion that fills the listed cells in
// every way the rule allows, in list order and ascending digits, and tells a
// visitor of every call before the call does its work.

#include "board.h"

#include <vector>

namespace nonagrid {

class EnumerationVisitor {
public:
    virtual ~EnumerationVisitor() = default;
    // Before call number `call` (from 0) does its work, on the board as it
    // stands. solution is the number of the solution the board is (from
    // 1) when every listed cell holds a digit, else 0. False ends the whole
    // search.
    virtual bool visit(int call, const ValueBoard& board, int count, const int* list, int solution) = 0;
};

class Enumeration {
public:
    explicit Enumeration(EnumerationVisitor& visitor) : visitor(visitor) {}

    int solCount = 0; // solutions found so far
    int nCalls = 0;   // countUp calls so far

    // Fills list[depth..count-1] in every way the rule allows. False when
    // the visitor ended the search.
    bool countUp(int count, const int* list, ValueBoard& board, int depth);

private:
    EnumerationVisitor& visitor;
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
