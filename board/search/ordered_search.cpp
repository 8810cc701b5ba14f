#include "ordered_search.h"

#include "propagate_search.h"
#include "search_facts.h"
#include "tree_share.h"

#include <algorithm>
#include <bit>

namespace nonagrid {

namespace {

using Mask = MaskedSearch::Mask;

} // namespace

std::unique_ptr<OrderedSearch> makeOrderedSearch(SearchOrder order, const CellValues& values, const EmptyList& list)
{
    return orderRow(order).makeSearch(values, list);
}

int OrderedSearch::filledCount() const
{
    int filled = 0;
    for (int p = 0; p < list().count; ++p)
        filled += value(list().entries[p]) != 0;
    return filled;
}

unsigned RowOrderSearch::nextDigits() const
{
    const int cell = currentCell();
    unsigned digits = 0;
    if (cell >= 0)
        for (int digit = 1; digit <= kSize; ++digit)
            if (isValid(values(), cell / kSize, cell % kSize, digit))
                digits |= 1u << digit;
    return digits;
}

double RowOrderSearch::progress() const { return search.progress(); }

MaskedSearch::MaskedSearch(const CellValues& values, const EmptyList& list) : cells(values), order_(list), count(list.count)
{
    for (int p = 0; p < count; ++p)
        cells[order_.entries[p]] = 0;
    units = digitsInUnits(cells, list);
    for (int p = 0; p < count; ++p) {
        const int index = order_.entries[p];
        unitsOf[p] = kUnitsOfCell[index];
    }
}

MaskedSearch::Mask MaskedSearch::allowed(int p) const
{
    const int own = path[p];
    return static_cast<Mask>(~(taken(p) & ~(own ? 1u << own : 0u)) & kAllDigits);
}

void MaskedSearch::set(int p, int digit)
{
    toggleIn(units, unitsOf[p], static_cast<Mask>((digitBit(path[p]) ^ digitBit(digit)) & kAllDigits));
    path[p] = static_cast<std::uint8_t>(digit);
    cells[order_.entries[p]] = digit;
}

void MaskedSearch::clear()
{
    for (int p = 0; p < count; ++p)
        set(p, 0);
    steps = 0;
    solutions = 0;
}

template <typename Search>
bool MaskedSearch::run(Search& search, long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel)
{
    unsigned rounds = 0;
    while (!search.exhausted() && steps < maxSteps && solutions < maxSolutions) {
        search.stepOn();
        if (cancelCheckDue(++rounds, kCancelCheckSteps) && isCancelled(cancel))
            return false;
    }
    return true;
}

template <typename Search>
void MaskedSearch::stepIn(Search& search)
{
    if (count == 0) {
        search.endAtOnce();
        return;
    }
    if (search.exhausted())
        search.reset();
    search.stepOn();
}

template <typename Search>
bool MaskedSearch::advanceIn(Search& search, long long maxSteps, long long maxSolutions,
                             const std::atomic<bool>* cancel)
{
    if (count == 0) {
        search.endAtOnce();
        return true;
    }
    return run(search, maxSteps, maxSolutions, cancel);
}

bool MaskedSearch::goToStep(long long k, const std::atomic<bool>* cancel)
{
    return goToStepIn(*this, k, cancel);
}

bool MaskedSearch::nextSolution(const std::atomic<bool>* cancel)
{
    if (count == 0)
        return true;
    if (exhausted())
        reset();
    return advance(kNoLimit, solutions + 1, cancel);
}

bool MaskedSearch::toEnd(const std::atomic<bool>* cancel)
{
    if (count == 0 || exhausted())
        return true;
    return advance(kNoLimit, kNoLimit, cancel);
}

ForwardCheckSearch::ForwardCheckSearch(const CellValues& values, const EmptyList& list) : MaskedOrder(values, list)
{
    // Each position's later peers, from the twenty cells that share a unit
    // with its cell rather than from every pair of positions: the search
    // maps set one up for every choice they probe.
    std::array<int, kCells> positionOf;
    positionOf.fill(-1);
    for (int p = 0; p < count; ++p)
        positionOf[order_.entries[p]] = p;
    for (int p = 0; p < count; ++p) {
        for (const std::uint8_t peer : kPeersOfCell[order_.entries[p]]) {
            const int q = positionOf[peer];
            if (q > p)
                laterPeers[p][laterPeerCount[p]++] = static_cast<std::uint8_t>(q);
        }
        std::sort(laterPeers[p].begin(), laterPeers[p].begin() + laterPeerCount[p]);
    }
    reset();
}

int ForwardCheckSearch::currentCell() const
{
    return count == 0 ? -1 : order_.entries[pos < 0 ? 0 : pos];
}

unsigned ForwardCheckSearch::nextDigits() const
{
    return count == 0 ? 0 : fitting(pos < 0 ? 0 : pos, false);
}

void ForwardCheckSearch::reset()
{
    clear();
    pos = 0;
}

MaskedSearch::Mask ForwardCheckSearch::fitting(int p, bool quick) const
{
    if (!quick)
        for (int q = p + 1; q < count; ++q)
            if ((~taken(q) & kAllDigits) == 0)
                return 0;
    auto fit = allowed(p);
    // A digit fails when it is the only one left to a later cell it sees.
    for (int i = 0; i < laterPeerCount[p]; ++i) {
        const auto left = static_cast<Mask>(~taken(laterPeers[p][i]) & kAllDigits);
        if ((left & (left - 1)) == 0)
            fit = static_cast<Mask>(fit & ~left);
    }
    return fit;
}

void ForwardCheckSearch::stepOn()
{
    const int p = pos;
    const int v = path[p];
    // An empty cell has just been reached: past the first cell, the move
    // here left every later cell a digit.
    if (v == 0)
        fits[p] = fitting(p, p > 0);
    ++steps;
    const auto next = static_cast<Mask>(fits[p] & digitsAbove(v));
    if (next == 0) {
        set(p, 0);
        --pos;
        return;
    }
    set(p, lowestDigit(next));
    if (p == count - 1)
        ++solutions;
    else
        ++pos;
}

// As the row order's: the search never comes to the same state twice, so
// the state before a step follows from the state after it. A cell that
// took a digit held the largest digit fitting below it, or nothing; a cell
// that was emptied held the largest digit fitting it.
bool ForwardCheckSearch::stepBack()
{
    if (steps == 0)
        return false;
    int q;
    int took = 10; // the digit it went up to; 10 for a withdrawal
    if (pos < 0) {
        q = 0;
    } else if (path[pos] == 0) {
        q = pos - 1;
        took = path[q];
    } else if (pos == count - 1) {
        q = pos;
        took = path[q];
        --solutions;
    } else {
        q = pos + 1;
    }
    set(q, 0);
    fits[q] = fitting(q, false);
    set(q, highestDigit(static_cast<Mask>(fits[q] & digitsBelow(took))));
    pos = q;
    --steps;
    return true;
}

double ForwardCheckSearch::progress() const
{
    if (count == 0 || pos < 0)
        return 1.0;
    // The options of each cell are the digits that fitted it.
    TreeShare share;
    for (int p = 0; p <= pos && p < TreeShare::kDepth && share.add(fits[p], path[p], p == pos); ++p) {
    }
    return share.value();
}

FewestCandidatesSearch::FewestCandidatesSearch(const CellValues& values, const EmptyList& list)
    : MaskedOrder(values, list)
{
    reset();
}

int FewestCandidatesSearch::choose() const
{
    int best = -1;
    int fewest = kSize + 1;
    for (int p = 0; p < count; ++p) {
        if (path[p] != 0)
            continue;
        const int n = std::popcount(static_cast<Mask>(~taken(p) & kAllDigits));
        if (n < fewest) {
            best = p;
            fewest = n;
            if (n == 0)
                break;
        }
    }
    return best;
}

int FewestCandidatesSearch::currentCell() const
{
    if (count == 0)
        return -1;
    // Once over, the board is as loaded, and the search begun again would
    // choose as the first one did.
    return order_.entries[over ? choose() : chosen[chosenCount - 1]];
}

unsigned FewestCandidatesSearch::nextDigits() const
{
    if (count == 0)
        return 0;
    const int p = over ? choose() : chosen[chosenCount - 1];
    return static_cast<Mask>(~taken(p) & kAllDigits);
}

void FewestCandidatesSearch::reset()
{
    clear();
    over = false;
    emptyCount = count;
    chosenCount = 0;
    if (count > 0)
        chosen[chosenCount++] = static_cast<std::uint8_t>(choose());
}

void FewestCandidatesSearch::place(int p, int digit)
{
    emptyCount += (digit == 0) - (path[p] == 0);
    set(p, digit);
}

void FewestCandidatesSearch::stepOn()
{
    const int p = chosen[chosenCount - 1];
    const int v = path[p];
    ++steps;
    const auto next = static_cast<Mask>(~taken(p) & digitsAbove(v));
    if (next == 0) {
        place(p, 0);
        over = --chosenCount == 0;
        return;
    }
    place(p, lowestDigit(next));
    if (emptyCount == 0)
        ++solutions;
    else
        chosen[chosenCount++] = static_cast<std::uint8_t>(choose());
}

// The state before a step follows from the state after it: an empty cell
// on top was just chosen after a placement in the cell below it; a full
// board was just completed on top; otherwise a cell was withdrawn above the
// top, and it is the cell the top's digit made the choice fall on, which
// had held its largest digit.
bool FewestCandidatesSearch::stepBack()
{
    if (steps == 0)
        return false;
    const int top = over ? -1 : chosen[chosenCount - 1];
    if (top >= 0 && (path[top] == 0 || emptyCount == 0)) {
        if (path[top] == 0)
            --chosenCount;
        else
            --solutions;
        const int q = chosen[chosenCount - 1];
        const int took = path[q];
        place(q, 0);
        place(q, highestDigit(static_cast<Mask>(allowed(q) & digitsBelow(took))));
    } else {
        const int x = choose();
        place(x, highestDigit(allowed(x)));
        chosen[chosenCount++] = static_cast<std::uint8_t>(x);
        over = false;
    }
    --steps;
    return true;
}

double FewestCandidatesSearch::progress() const
{
    if (count == 0 || over)
        return 1.0;
    return chosenShare(cells, order_, chosenCount, [this](int i) { return chosen[i]; });
}

} // namespace nonagrid

namespace nonagrid {
// For the orders' step() and advance(), defined where each order is used.
template void MaskedSearch::stepIn<ForwardCheckSearch>(ForwardCheckSearch&);
template bool MaskedSearch::advanceIn<ForwardCheckSearch>(ForwardCheckSearch&, long long, long long,
                                                          const std::atomic<bool>*);
template void MaskedSearch::stepIn<FewestCandidatesSearch>(FewestCandidatesSearch&);
template bool MaskedSearch::advanceIn<FewestCandidatesSearch>(FewestCandidatesSearch&, long long, long long,
                                                              const std::atomic<bool>*);
template void MaskedSearch::stepIn<PropagateSearch>(PropagateSearch&);
template bool MaskedSearch::advanceIn<PropagateSearch>(PropagateSearch&, long long, long long,
                                                       const std::atomic<bool>*);
} // namespace nonagrid
