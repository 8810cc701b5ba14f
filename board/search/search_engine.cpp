#include "search_engine.h"

#include "search_facts.h"
#include "tree_share.h"

#include <bit>

namespace nonagrid {

void SearchEngine::load(const CellValues& values, const EmptyList& list)
{
    cells = values;
    order = list;
    count = list.count;
    path.fill(0);
    units = digitsInUnits(cells, order);
    for (int p = 0; p < count; ++p)
        cells[order.entries[p]] = 0;
    givenUnits = units;
    for (int p = 0; p < count; ++p) {
        const int index = order.entries[p];
        unitsOf[p] = kUnitsOfCell[index];
    }
    auto share = [this](int a, int b) {
        for (std::uint8_t u : unitsOf[a])
            for (std::uint8_t w : unitsOf[b])
                if (u == w)
                    return true;
        return false;
    };
    for (int p = 0; p < count; ++p) {
        sharesWithNext[p] = p + 1 < count && share(p, p + 1);
        sharesWithSecond[p] = p + 2 < count && share(p, p + 2);
    }
    floorPosition = 0;
    pos = 0;
    steps = 0;
    solutions = 0;
}

void SearchEngine::setPathDigit(int p, int digit)
{
    toggle(p, static_cast<Mask>(((1u << path[p]) ^ (1u << digit)) & kAllDigits));
    path[p] = static_cast<std::uint8_t>(digit);
}

void SearchEngine::copyPathToCells()
{
    for (int p = floorPosition; p < count; ++p)
        cells[order.entries[p]] = path[p];
}

int SearchEngine::currentCell() const
{
    if (count == 0)
        return -1;
    return order.entries[pos < floorPosition ? floorPosition : pos];
}

void SearchEngine::reset()
{
    for (int p = floorPosition; p < count; ++p)
        setPathDigit(p, 0);
    copyPathToCells();
    pos = floorPosition;
    steps = 0;
    solutions = 0;
}

void SearchEngine::standAtEnd(long long stepCount, long long solutionCount)
{
    reset();
    pos = floorPosition - 1;
    steps = stepCount;
    solutions = solutionCount;
}

void SearchEngine::setFloor(int floor)
{
    floorPosition = floor;
    pos = floor;
    steps = 0;
    solutions = 0;
}

unsigned SearchEngine::candidates(int p) const
{
    const int own = path[p];
    const auto taken = static_cast<Mask>(this->taken(p) & ~(own ? 1u << own : 0u));
    return static_cast<Mask>(~taken & kAllDigits);
}

void SearchEngine::placeAt(int p, int digit)
{
    setPathDigit(p, digit);
    cells[order.entries[p]] = digit;
}

void SearchEngine::step()
{
    if (count == 0) {
        pos = -1; // nothing to fill: exhausted at once
        return;
    }
    if (pos < floorPosition)
        reset();
    advance(steps + 1);
}

bool SearchEngine::advance(long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel)
{
    limitSteps = maxSteps;
    limitSolutions = maxSolutions;
    cancelFlag = cancel;
    cancelled = false;
    // Resume where the search stands: the cell at pos goes on with the
    // digits above the one it holds; once it is withdrawn, the cell before.
    const bool unlimited = maxSteps == kNoLimit && maxSolutions == kNoLimit;
    while (pos >= floorPosition && !reached()) {
        const int p = pos;
        const auto candidates = static_cast<Mask>(~taken(p) & digitsAbove(path[p]));
        setPathDigit(p, 0);
        if (unlimited) {
            // Nothing to stop at: count the rest of this cell's visit.
            if (p == count - 1) {
                const int k = std::popcount(candidates);
                steps += k + 1;
                solutions += k;
            } else {
                countRestOfVisit(p, candidates);
            }
            if (cancelled)
                break; // the counts so far stand; the state is not the stepper's
        } else if (visitToLimit(p, candidates)) {
            break;
        }
        pos = p - 1;
    }
    copyPathToCells();
    return !cancelled;
}

inline SearchEngine::ClosedFormCost SearchEngine::closedFormCost(int p, int digit, Mask nextFree, Mask secondFree) const
{
    const int last = count - 1;
    const int next = p + 1;
    const auto bit = static_cast<Mask>(1u << digit);
    ClosedFormCost k;
    k.next = static_cast<Mask>(sharesWithNext[p] ? nextFree & ~bit : nextFree);
    if (next == last) {
        k.solutions = std::popcount(k.next);
        k.steps = k.solutions + 2; // the placement, the last cell's solutions, its withdrawal
        return k;
    }
    if (k.next == 0) {
        k.steps = 2; // the placement and the next cell's withdrawal
        return k;
    }
    // The cell after next, for each digit of the next cell: when two cells
    // are left it is the last, whose candidates are solutions; otherwise,
    // when none of them leaves it a candidate, each costs two steps as well.
    const auto secondBase = static_cast<Mask>(sharesWithSecond[p] ? secondFree & ~bit : secondFree);
    const bool nextShares = sharesWithNext[next];
    if (next + 1 == last) {
        k.steps = 2;
        for (Mask d = k.next; d != 0; d &= static_cast<Mask>(d - 1)) {
            const int found = std::popcount(
                static_cast<Mask>(nextShares ? secondBase & ~(1u << lowestDigit(d)) : secondBase));
            k.solutions += found;
            k.steps += found + 2;
        }
        return k;
    }
    for (Mask d = k.next; d != 0; d &= static_cast<Mask>(d - 1))
        if ((nextShares ? secondBase & ~(1u << lowestDigit(d)) : secondBase) != 0)
            return k; // to be visited
    k.steps = 2 + 2 * std::popcount(k.next);
    return k;
}

// The rest of one cell's visit, counted and undone: its candidates, each
// with the search below it, then its withdrawal. The cell is empty on entry
// and on return; p is not the last cell. A loop over an explicit stack of
// the cells below, since this is where counting spends its time.
void SearchEngine::countRestOfVisit(int p, Mask candidates)
{
    const int top = p;
    const int last = count - 1;
    // Per cell being visited: its candidates still to try, and the next two
    // cells' candidates as they were when the visit began.
    std::array<Mask, kCells> left{}, nextFree{}, secondFree{};
    std::array<std::uint8_t, kCells> digitAt{};
    auto begin = [&](int q) {
        nextFree[q] = static_cast<Mask>(~taken(q + 1) & kAllDigits);
        secondFree[q] = static_cast<Mask>(q + 2 <= last ? ~taken(q + 2) & kAllDigits : 0);
    };
    left[p] = candidates;
    begin(p);
    long long s = 0;
    long long found = 0;
    for (;;) {
        if (left[p] == 0) {
            ++s; // the withdrawal
            if (p == top)
                break;
            --p;
            toggle(p, static_cast<Mask>(1u << digitAt[p]));
            continue;
        }
        const int digit = lowestDigit(left[p]);
        left[p] &= static_cast<Mask>(left[p] - 1);
        const ClosedFormCost k = closedFormCost(p, digit, nextFree[p], secondFree[p]);
        if (k.steps >= 0) {
            s += k.steps;
            found += k.solutions;
            continue;
        }
        // Descend: the digit stands while the next cell is visited.
        digitAt[p] = static_cast<std::uint8_t>(digit);
        toggle(p, static_cast<Mask>(1u << digit));
        ++s;
        ++p;
        left[p] = k.next;
        begin(p);
        if (cancelCheckDue(++rounds, kCancelCheckVisits) && isCancelled(cancelFlag)) {
            cancelled = true;
            // Undo the cells below the visit's own, then stop counting.
            for (int q = p - 1; q >= top; --q)
                toggle(q, static_cast<Mask>(1u << digitAt[q]));
            break;
        }
    }
    steps += s;
    solutions += found;
}

// The rest of one cell's visit: its candidates in ascending order, each
// with the search below it, then its withdrawal. The cell is empty on
// entry. True when a limit stopped the search part way, with the state
// then exactly the stepper's.
bool SearchEngine::visitToLimit(int p, Mask candidates)
{
    const int last = count - 1;
    if (p == last) {
        // Every candidate of the last cell is a solution.
        const int k = std::popcount(candidates);
        if (steps + k + 1 <= limitSteps && solutions + k < limitSolutions) {
            steps += k + 1;
            solutions += k;
            return steps >= limitSteps && stopAt(p - 1);
        }
        for (; candidates != 0; candidates &= static_cast<Mask>(candidates - 1)) {
            setPathDigit(p, lowestDigit(candidates));
            ++steps;
            ++solutions;
            if (reached())
                return stopAt(p);
        }
        setPathDigit(p, 0);
        ++steps;
        return reached() && stopAt(p - 1);
    }

    if (cancelFlag && cancelCheckDue(++rounds, kCancelCheckSteps) && isCancelled(cancelFlag)) {
        cancelled = true;
        limitSteps = steps; // stop here, wherever this is
    }
    const int next = p + 1;
    const auto nextFree = static_cast<Mask>(~taken(next) & kAllDigits);
    const auto secondFree = static_cast<Mask>(next + 1 <= last ? ~taken(next + 1) & kAllDigits : 0);
    int tried = 0;
    for (; candidates != 0; candidates &= static_cast<Mask>(candidates - 1)) {
        if (reached()) {
            setPathDigit(p, tried);
            return stopAt(p);
        }
        const int digit = lowestDigit(candidates);
        const ClosedFormCost k = closedFormCost(p, digit, nextFree, secondFree);
        if (k.steps >= 0 && steps + k.steps <= limitSteps && solutions + k.solutions < limitSolutions) {
            steps += k.steps;
            solutions += k.solutions;
            tried = digit;
            continue;
        }
        setPathDigit(p, digit);
        ++steps;
        if (reached())
            return stopAt(next);
        if (visitToLimit(next, k.next))
            return true;
        setPathDigit(p, 0);
        tried = digit;
    }
    if (reached()) {
        setPathDigit(p, tried);
        return stopAt(p);
    }
    ++steps; // the withdrawal: the cell is empty already
    return reached() && stopAt(p - 1);
}

bool SearchEngine::stepBack()
{
    if (steps == 0)
        return false;
    int q;
    bool placement;
    if (pos < 0) {
        q = 0; // the withdrawal of the first cell ended the search
        placement = false;
    } else if (path[pos] == 0) {
        q = pos - 1; // a digit placed in the cell before, which moved on here
        placement = true;
    } else if (pos == count - 1) {
        q = pos; // the last cell took its digit: a solution
        placement = true;
        --solutions;
    } else {
        q = pos + 1; // the cell after was emptied
        placement = false;
    }
    if (placement) {
        // It held the largest candidate below the digit it took, or nothing.
        const int took = path[q];
        setPathDigit(q, 0);
        setPathDigit(q, highestDigit(static_cast<Mask>(~taken(q) & digitsBelow(took))));
    } else {
        // It held its largest candidate, or nothing when it had none.
        setPathDigit(q, highestDigit(static_cast<Mask>(~taken(q) & kAllDigits)));
    }
    cells[order.entries[q]] = path[q];
    pos = q;
    --steps;
    return true;
}

bool SearchEngine::goToStep(long long k, const std::atomic<bool>* cancel)
{
    return goToStepIn(*this, k, cancel);
}

bool SearchEngine::nextSolution(const std::atomic<bool>* cancel)
{
    if (count == 0)
        return true;
    if (pos < floorPosition)
        reset();
    return advance(kNoLimit, solutions + 1, cancel);
}

bool SearchEngine::toEnd(const std::atomic<bool>* cancel)
{
    if (count == 0 || pos < floorPosition)
        return true;
    return advance(kNoLimit, kNoLimit, cancel);
}

double SearchEngine::progress() const
{
    if (count == 0 || pos < floorPosition)
        return 1.0;
    return chosenShare(cells, order, pos + 1, [](int i) { return i; });
}

} // namespace nonagrid
