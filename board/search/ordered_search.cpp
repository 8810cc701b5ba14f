#include "ordered_search.h"

#include <algorithm>
#include <bit>

namespace nonagrid {

namespace {

using Mask = MaskedSearch::Mask;

constexpr Mask kDigits = 0x3FE; // bits 1..9

// The digits above v, and below it, as bits.
constexpr Mask above(int v) { return static_cast<Mask>(kDigits & ~((2u << v) - 1)); }
constexpr Mask below(int v) { return static_cast<Mask>(kDigits & ((1u << v) - 1)); }

int lowest(Mask bits) { return std::countr_zero(bits); }
int highest(Mask bits) { return bits ? 15 - std::countl_zero(bits) : 0; }

int boxIndex(int index) { return boxOf(index / kSize, index % kSize); }

using UnitMasks = UnitDigits; // rows, then columns, then boxes

void addDigit(UnitMasks& units, int index, int digit)
{
    const auto bit = static_cast<Mask>(1u << digit);
    units[index / kSize] |= bit;
    units[kSize + index % kSize] |= bit;
    units[2 * kSize + boxIndex(index)] |= bit;
}

// A search's place among all its ways, as a number in mixed radix: at each
// of its first choices, the options left behind over all it had.
class TreeShare {
public:
    static constexpr int kDepth = 16;

    // One more choice: digit taken among options, the search below it done
    // when finished is set. False once nothing more can be told (no digit
    // yet, or no options).
    bool add(Mask options, int digit, bool finished = false)
    {
        const int all = std::popcount(options);
        if (digit == 0 || all == 0)
            return false;
        share += weight * std::popcount(static_cast<Mask>(options & below(finished ? digit + 1 : digit))) / all;
        weight /= all;
        return true;
    }
    double value() const { return share; }

private:
    double share = 0.0;
    double weight = 1.0;
};

// The share of a search whose choices so far are the list positions
// positionAt(0 .. chosen - 1), the digits they hold now, each among the
// options the rule gave it with the cells chosen before it filled. The last
// one's search below its digit is done, if it has one: the search came back
// to it, or it completed a solution.
template <typename PositionAt>
double chosenShare(const CellValues& cells, const EmptyList& list, int chosen, PositionAt positionAt)
{
    UnitMasks standing = digitsInUnits(cells, list);
    TreeShare share;
    for (int i = 0; i < chosen && i < TreeShare::kDepth; ++i) {
        const int index = list.entries[positionAt(i)];
        const auto options = static_cast<Mask>(
            ~(standing[index / kSize] | standing[kSize + index % kSize] | standing[2 * kSize + boxIndex(index)]) &
            kDigits);
        if (!share.add(options, cells[index], i == chosen - 1))
            break;
        addDigit(standing, index, cells[index]);
    }
    return share.value();
}

} // namespace

std::unique_ptr<OrderedSearch> makeOrderedSearch(SearchOrder order, const CellValues& values, const EmptyList& list)
{
    return orderRow(order).makeSearch(values, list);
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

double RowOrderSearch::progress() const
{
    if (search.list().count == 0 || search.exhausted())
        return 1.0;
    return chosenShare(search.values(), search.list(), search.position() + 1, [](int i) { return i; });
}

MaskedSearch::MaskedSearch(const CellValues& values, const EmptyList& list) : cells(values), order_(list), count(list.count)
{
    for (int p = 0; p < count; ++p)
        cells[order_.entries[p]] = 0;
    units = digitsInUnits(cells, list);
    for (int p = 0; p < count; ++p) {
        const int index = order_.entries[p];
        unitsOf[p] = {static_cast<std::uint8_t>(index / kSize), static_cast<std::uint8_t>(kSize + index % kSize),
                      static_cast<std::uint8_t>(2 * kSize + boxIndex(index))};
    }
}

MaskedSearch::Mask MaskedSearch::allowed(int p) const
{
    const int own = path[p];
    return static_cast<Mask>(~(taken(p) & ~(own ? 1u << own : 0u)) & kDigits);
}

void MaskedSearch::set(int p, int digit)
{
    // A placed digit stands nowhere else in its units, so its bit can be
    // toggled in and out.
    const auto bits = static_cast<Mask>(((1u << path[p]) ^ (1u << digit)) & kDigits);
    const auto& u = unitsOf[p];
    units[u[0]] ^= bits;
    units[u[1]] ^= bits;
    units[u[2]] ^= bits;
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
        if ((++rounds & 0xFFFF) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            return false;
    }
    return true;
}

bool MaskedSearch::goToStep(long long k, const std::atomic<bool>* cancel)
{
    if (count == 0 || k < 0)
        return true;
    if (k < steps) {
        // A step back costs about a step forward: whichever way is shorter.
        if (steps - k <= k) {
            for (unsigned rounds = 1; steps > k; ++rounds) {
                stepBack();
                if ((rounds & 0xFFFF) == 0 && cancel && cancel->load(std::memory_order_relaxed))
                    return false;
            }
            return true;
        }
        reset();
    } else if (exhausted()) {
        return true; // at the end already, and k lies beyond it
    }
    return advance(k, kNoLimit, cancel);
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

ForwardCheckSearch::ForwardCheckSearch(const CellValues& values, const EmptyList& list) : MaskedSearch(values, list)
{
    // Each position's later peers, from the twenty cells that share a unit
    // with its cell rather than from every pair of positions: the search
    // maps set one up for every choice they probe.
    std::array<int, kCells> positionOf;
    positionOf.fill(-1);
    for (int p = 0; p < count; ++p)
        positionOf[order_.entries[p]] = p;
    for (int p = 0; p < count; ++p) {
        const int row = order_.entries[p] / kSize;
        const int column = order_.entries[p] % kSize;
        const int boxRow = row - row % 3;
        const int boxColumn = column - column % 3;
        auto add = [&](int r, int c) {
            const int q = positionOf[r * kSize + c];
            if (q > p)
                laterPeers[p][laterPeerCount[p]++] = static_cast<std::uint8_t>(q);
        };
        for (int i = 0; i < kSize; ++i) {
            if (i != column)
                add(row, i);
            if (i != row)
                add(i, column);
            const int r = boxRow + i / 3;
            const int c = boxColumn + i % 3;
            if (r != row && c != column)
                add(r, c);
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
            if ((~taken(q) & kDigits) == 0)
                return 0;
    auto fit = allowed(p);
    // A digit fails when it is the only one left to a later cell it sees.
    for (int i = 0; i < laterPeerCount[p]; ++i) {
        const auto left = static_cast<Mask>(~taken(laterPeers[p][i]) & kDigits);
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
    const auto next = static_cast<Mask>(fits[p] & above(v));
    if (next == 0) {
        set(p, 0);
        --pos;
        return;
    }
    set(p, lowest(next));
    if (p == count - 1)
        ++solutions;
    else
        ++pos;
}

void ForwardCheckSearch::step()
{
    if (count == 0) {
        pos = -1;
        return;
    }
    if (pos < 0)
        reset();
    stepOn();
}

bool ForwardCheckSearch::advance(long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel)
{
    if (count == 0) {
        pos = -1;
        return true;
    }
    return run(*this, maxSteps, maxSolutions, cancel);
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
    set(q, highest(static_cast<Mask>(fits[q] & below(took))));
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
    : MaskedSearch(values, list)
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
        const int n = std::popcount(static_cast<Mask>(~taken(p) & kDigits));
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
    return static_cast<Mask>(~taken(p) & kDigits);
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
    const auto next = static_cast<Mask>(~taken(p) & above(v));
    if (next == 0) {
        place(p, 0);
        over = --chosenCount == 0;
        return;
    }
    place(p, lowest(next));
    if (emptyCount == 0)
        ++solutions;
    else
        chosen[chosenCount++] = static_cast<std::uint8_t>(choose());
}

void FewestCandidatesSearch::step()
{
    if (count == 0) {
        over = true;
        return;
    }
    if (over)
        reset();
    stepOn();
}

bool FewestCandidatesSearch::advance(long long maxSteps, long long maxSolutions, const std::atomic<bool>* cancel)
{
    if (count == 0) {
        over = true;
        return true;
    }
    return run(*this, maxSteps, maxSolutions, cancel);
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
        place(q, highest(static_cast<Mask>(allowed(q) & below(took))));
    } else {
        const int x = choose();
        place(x, highest(allowed(x)));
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
