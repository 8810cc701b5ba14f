#include "tree_count.h"

#include "digit_masks.h"
#include "mask_table.h"
#include "node_count.h"
#include "ordered_search.h"
#include "search_facts.h"
#include "search_statistics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

namespace nonagrid {
namespace {

using Mask = DigitMask;

// A set of up to 128 list positions (or prop's ranks).
struct PositionSet {
    std::array<std::uint64_t, 2> words{};

    static std::uint64_t bitOf(int p) { return std::uint64_t{1} << (p % 64); }
    void insert(int p) { words[p / 64] |= bitOf(p); }
    void erase(int p) { words[p / 64] &= ~bitOf(p); }
    bool empty() const { return (words[0] | words[1]) == 0; }
    // The lowest position; the set must not be empty.
    int lowest() const { return words[0] != 0 ? std::countr_zero(words[0]) : 64 + std::countr_zero(words[1]); }
    // Calls visit(p) for each position, ascending.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (int w = 0; w < 2; ++w)
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                visit(64 * w + std::countr_zero(bits));
    }
    PositionSet operator&(const PositionSet& other) const
    {
        return {{words[0] & other.words[0], words[1] & other.words[1]}};
    }
    PositionSet& operator|=(const PositionSet& other)
    {
        words[0] |= other.words[0];
        words[1] |= other.words[1];
        return *this;
    }
    PositionSet& operator-=(const PositionSet& other)
    {
        words[0] &= ~other.words[0];
        words[1] &= ~other.words[1];
        return *this;
    }
};

// The listed cells each list position shares a unit with: all of them, and
// those later in the list.
struct Peers {
    int count = 0;
    std::array<std::array<std::uint8_t, 20>, kCells> all{};
    std::array<std::uint8_t, kCells> allCount{};
    std::array<std::array<std::uint8_t, 20>, kCells> later{};
    std::array<std::uint8_t, kCells> laterCount{};
    std::array<Mask, kCells> start{}; // each position's digits with only the givens standing
    std::array<CellUnits, kCells> unitsOf{}; // each position's row, column and box
    std::array<PositionSet, kCells> around{}; // all the listed cells each position shares a unit with
    UnitDigits givens{};

    Peers(const CellValues& values, const EmptyList& list) : count(list.count)
    {
        std::array<int, kCells> positionOf;
        positionOf.fill(-1);
        for (int p = 0; p < count; ++p)
            positionOf[list.entries[p]] = p;
        givens = digitsInUnits(values, list);
        for (int p = 0; p < count; ++p) {
            const int cell = list.entries[p];
            unitsOf[p] = kUnitsOfCell[cell];
            start[p] = static_cast<Mask>(~takenIn(givens, unitsOf[p]) & kAllDigits);
            for (const std::uint8_t peer : kPeersOfCell[cell]) {
                const int q = positionOf[peer];
                if (q < 0)
                    continue;
                all[p][allCount[p]++] = static_cast<std::uint8_t>(q);
                around[p].insert(q);
                if (q > p)
                    later[p][laterCount[p]++] = static_cast<std::uint8_t>(q);
            }
            std::sort(later[p].begin(), later[p].begin() + laterCount[p]);
        }
    }
};

// The trees of the orders, each a search state that places and takes back
// digits with its masks kept up to date. choices() gives the list position
// the order works on next and the digits it tries there, ascending; place()
// returns what undo() needs.

// What the row order keeps: the digits standing in every unit, three bits
// flipped by each placement; a position's digits are read from its three
// units when the search reaches it.
class UnitTree {
public:
    static constexpr bool kPropagates = false;
    using Tables = Peers;

    explicit UnitTree(const Peers& peers, const UnitDigits& givens) : peers(&peers), standing(givens) {}

    int size() const { return peers->count; }
    int filled() const { return depth; }
    std::uint32_t place(int at, int digit)
    {
        flip(at, digit);
        ++depth;
        return 0;
    }
    void undo(int at, int digit, std::uint32_t)
    {
        flip(at, digit);
        --depth;
    }
    void note(int, int) {}
    // The digits standing in every unit, givens included.
    const UnitDigits& units() const { return standing; }

protected:
    Mask left(int p) const { return static_cast<Mask>(~takenIn(standing, peers->unitsOf[p]) & kAllDigits); }

    const Peers* peers;
    UnitDigits standing;
    int depth = 0;

private:
    void flip(int at, int digit) { toggleIn(standing, peers->unitsOf[at], digitBit(digit)); }
};

// The row order: the list's cells in turn, every digit the rule allows.
class RowTree : public UnitTree {
public:
    explicit RowTree(const Peers& peers) : UnitTree(peers, peers.givens) {}

    Mask choices(int& at) const
    {
        at = depth;
        return left(depth);
    }
};

// fc's tables: the listed cells' peers, and where the list, in row-major
// order, reaches a band below the first. There the subtree depends only on
// the digits placed in each column above, and of those only on the ones
// the cells below may take: the rows and boxes below hold givens alone,
// and the forward check of a cell looks only at cells after it.
struct ForwardCheckTables : Peers {
    std::array<bool, kCells> bandStart{};
    // At a band's start: each column's digits its cells below may take.
    std::array<std::array<Mask, kSize>, kCells> bandDigits{};
    std::array<std::uint8_t, kCells> columnOf{};
    std::array<PositionSet, kCells> laterAround{}; // each position's later peers
    std::uint64_t search = 0; // which search of a count, for the memo's keys
    // Whether subtrees of the search have gone out to other threads: only
    // then do its subtrees go into the memo the threads share.
    mutable std::atomic<bool> handedOut{false};

    ForwardCheckTables(const CellValues& values, const EmptyList& list) : Peers(values, list)
    {
        bool rowMajor = true;
        for (int p = 0; p < count; ++p) {
            for (int i = 0; i < laterCount[p]; ++i)
                laterAround[p].insert(later[p][i]);
            columnOf[p] = static_cast<std::uint8_t>(list.entries[p] % kSize);
            rowMajor = rowMajor && (p == 0 || list.entries[p - 1] < list.entries[p]);
        }
        for (int p = 1; rowMajor && p < count; ++p) {
            if (list.entries[p] / (3 * kSize) == list.entries[p - 1] / (3 * kSize))
                continue;
            bandStart[p] = true;
            for (int q = p; q < count; ++q)
                bandDigits[p][columnOf[q]] |= start[q];
        }
    }
};

// Forward checking: the row order's cells, but a digit is skipped when it
// is the last one left to a later cell it sees; at the start, nothing fits
// when a later cell has no digit at all.
//
// The later cells' digits are kept as the cells before them fill, by digit:
// for each digit, the positions still open to it, a placement taking it
// from the later peers' and its undo giving it back. A position's check
// finds the later peers with one digit left from the nine sets at once,
// with no branch on what the board holds. No later cell is ever left
// without a digit, since its last one is skipped.
class ForwardCheckTree {
public:
    static constexpr bool kPropagates = false;
    using Tables = ForwardCheckTables;

    explicit ForwardCheckTree(const ForwardCheckTables& tables) : tables(&tables)
    {
        for (int q = 0; q < tables.count; ++q) {
            dead = dead || (q > 0 && tables.start[q] == 0);
            for (int d = 1; d <= kSize; ++d)
                if (tables.start[q] & digitBit(d))
                    open[d].insert(q);
        }
    }

    int size() const { return tables->count; }
    int filled() const { return depth; }
    Mask choices(int& at) const
    {
        at = depth;
        if (depth == 0 && dead)
            return 0;
        const auto& later = tables->laterAround[depth].words;
        const int word = depth / 64;
        const int shift = depth % 64;
        // The later peers with a digit once, and those with two or more.
        std::uint64_t once0 = 0, once1 = 0, twice0 = 0, twice1 = 0;
        unsigned own = 0;
        for (int d = 1; d <= kSize; ++d) {
            const auto& set = open[d].words;
            const std::uint64_t a = set[0] & later[0], b = set[1] & later[1];
            twice0 |= once0 & a;
            once0 |= a;
            twice1 |= once1 & b;
            once1 |= b;
            own |= static_cast<unsigned>(set[word] >> shift & 1) << d;
        }
        const std::uint64_t single0 = once0 & ~twice0, single1 = once1 & ~twice1;
        unsigned last = 0;
        for (int d = 1; d <= kSize; ++d) {
            const auto& set = open[d].words;
            last |= static_cast<unsigned>(((set[0] & single0) | (set[1] & single1)) != 0) << d;
        }
        return static_cast<Mask>(own & ~last);
    }
    std::uint32_t place(int at, int digit)
    {
        const PositionSet& later = tables->laterAround[at];
        taken[at] = open[digit] & later;
        open[digit] -= later;
        columns[tables->columnOf[at]] ^= digitBit(digit);
        ++depth;
        return 0;
    }
    void undo(int at, int digit, std::uint32_t)
    {
        open[digit] |= taken[at];
        columns[tables->columnOf[at]] ^= digitBit(digit);
        --depth;
    }
    void note(int, int) {}

    // Where the state starts a band: the key its subtree's figures are
    // kept by (the search, the band, the columns' digits that matter).
    bool memoKey(std::uint64_t& low, std::uint64_t& high) const
    {
        if (!tables->bandStart[depth])
            return false;
        Mask cut[kSize];
        for (int c = 0; c < kSize; ++c)
            cut[c] = static_cast<Mask>(columns[c] & tables->bandDigits[depth][c]);
        packMasks(cut, kSize, low, high);
        high |= static_cast<std::uint64_t>(depth) << 18 | tables->search << 25;
        return true;
    }
    // Whether other threads may count subtrees of the search too.
    bool shared() const { return tables->handedOut.load(std::memory_order_relaxed); }
    void handOut() const { tables->handedOut.store(true, std::memory_order_relaxed); }

private:
    const ForwardCheckTables* tables;
    std::array<PositionSet, kSize + 1> open{}; // by digit: the positions that may still take it
    std::array<PositionSet, kCells> taken{};   // by position placed: the later peers its digit was taken from
    std::array<Mask, kSize> columns{};        // the digits placed in each column
    int depth = 0;
    bool dead = false;
};

// The empty positions of a tree filed by how many digits each has left,
// one set of positions for each count from 0 to 9: the first with the
// fewest is the lowest of the lowest set that is not empty, and a digit
// lost moves a position from one set to the next below.
class CountSets {
public:
    void add(int p, int n) { sets[n].insert(p); }
    void remove(int p, int n) { sets[n].erase(p); }
    void move(int p, int from, int to)
    {
        sets[from].erase(p);
        sets[to].insert(p);
    }
    bool any(int n) const { return !sets[n].empty(); }
    // The lowest position with n digits left; any(n) must hold.
    int lowest(int n) const { return sets[n].lowest(); }
    // The lowest of the positions with the fewest digits left, from n
    // digits up; -1 when none is left.
    int fewest(int n = 0) const
    {
        for (; n <= kSize; ++n)
            if (any(n))
                return lowest(n);
        return -1;
    }

private:
    std::array<PositionSet, kSize + 1> sets{};
};

// The digits each empty position of a tree has left, kept as digits are
// placed and taken back: by position, with their count, the positions
// filed by that count, and the positions that allow each digit, so that a
// placement finds the peers it takes its digit from in one intersection
// with the positions around it. A filled position keeps its digits as
// they were when it was filled, and is set apart from the empty ones.
class Candidates {
public:
    Candidates(int count, const std::array<Mask, kCells>& start) : left(start)
    {
        for (int p = 0; p < count; ++p) {
            counts[p] = static_cast<std::uint8_t>(std::popcount(left[p]));
            byCount.add(p, counts[p]);
            open.insert(p);
            for (Mask digits = left[p]; digits != 0; digits &= digits - 1)
                allowing[std::countr_zero(digits)].insert(p);
        }
    }

    Mask digitsOf(int p) const { return left[p]; }
    const CountSets& filed() const { return byCount; }
    // The first empty position among among that allows digit; there must
    // be one.
    int firstAllowing(int digit, const PositionSet& among) const { return (allowing[digit] & among & open).lowest(); }

    // Fills p with digit, which its empty peers among around lose; lost(q)
    // is told of each. Returns those peers, for takeBack().
    template <typename Lost>
    PositionSet fill(int p, int digit, const PositionSet& around, Lost&& lost)
    {
        const auto bit = digitBit(digit);
        byCount.remove(p, counts[p]);
        open.erase(p);
        const PositionSet hit = allowing[digit] & around & open;
        allowing[digit] -= hit;
        hit.forEach([&](int q) {
            left[q] = static_cast<Mask>(left[q] & ~bit);
            byCount.move(q, counts[q], counts[q] - 1);
            --counts[q];
            lost(q);
        });
        return hit;
    }
    // Takes back fill(p, digit)'s placement, hit being what it returned.
    template <typename Regained>
    void empty(int p, int digit, const PositionSet& hit, Regained&& regained)
    {
        const auto bit = digitBit(digit);
        allowing[digit] |= hit;
        hit.forEach([&](int q) {
            left[q] |= bit;
            byCount.move(q, counts[q], counts[q] + 1);
            ++counts[q];
            regained(q);
        });
        open.insert(p);
        byCount.add(p, counts[p]);
    }

private:
    std::array<Mask, kCells> left;
    std::array<std::uint8_t, kCells> counts{};
    CountSets byCount;
    PositionSet open;                           // the empty positions
    std::array<PositionSet, kSize + 1> allowing{}; // by digit; a filled position's as when it was filled
};

// Fewest candidates first: the empty position with the fewest digits the
// rule allows, the first in the list among equals; each empty position's
// digits kept as the cells around it fill.
class FewestCandidatesTree {
public:
    static constexpr bool kPropagates = false;
    using Tables = Peers;

    explicit FewestCandidatesTree(const Peers& peers) : peers(&peers), digits(peers.count, peers.start) {}

    int size() const { return peers->count; }
    int filled() const { return depth; }
    Mask choices(int& at) const
    {
        at = digits.filed().fewest();
        return digits.digitsOf(at);
    }
    std::uint32_t place(int at, int digit)
    {
        lost[depth++] = digits.fill(at, digit, peers->around[at], [](int) {});
        return 0;
    }
    void undo(int at, int digit, std::uint32_t)
    {
        digits.empty(at, digit, lost[--depth], [](int) {});
    }
    void note(int, int) {}

private:
    const Peers* peers;
    Candidates digits;
    std::array<PositionSet, kCells> lost{}; // by depth: the peers each placement took its digit from
    int depth = 0;
};

// prop's tables, by rank: the listed cells in row-major order, as the
// order takes them when it looks for a forced digit or a choice.
struct PropagationTables {
    int count = 0;
    std::array<CellUnits, kCells> unitsOf{};
    std::array<PositionSet, kCells> around{};      // the listed cells each one shares a unit with
    std::array<PositionSet, 3 * kSize> inUnit{};   // each unit's listed cells
    std::array<Mask, kCells> start{};              // each one's digits with only the givens standing
    UnitDigits givens{};

    PropagationTables(const CellValues& values, const EmptyList& list) : givens(digitsInUnits(values, list))
    {
        std::array<int, kCells> rankOf;
        rankOf.fill(-1);
        for (int p = 0; p < list.count; ++p)
            rankOf[list.entries[p]] = 0;
        for (int cell = 0; cell < kCells; ++cell)
            if (rankOf[cell] == 0)
                rankOf[cell] = count++;
        for (int cell = 0; cell < kCells; ++cell) {
            const int r = rankOf[cell];
            if (r < 0)
                continue;
            unitsOf[r] = kUnitsOfCell[cell];
            start[r] = static_cast<Mask>(~takenIn(givens, unitsOf[r]) & kAllDigits);
            for (const std::uint8_t u : unitsOf[r])
                inUnit[u].insert(r);
            for (const std::uint8_t peer : kPeersOfCell[cell])
                if (rankOf[peer] >= 0)
                    around[r].insert(rankOf[peer]);
        }
    }
};

// Constraint propagation's tree of choices. A state is a board as the
// order leaves it once nothing more is forced: full, blocked, or calling
// for a choice; place() makes a choice and places the forced digits after
// it, one at a time as the search does (a block is found between two
// of them, so which come first matters). Each empty cell's digits are kept
// as the board fills, the cells filed by their count (none left blocks the
// board, one is a naked single, the fewest is the choice), and each unit's
// tally of the empty cells that allow each digit, with the units where a
// digit has one such cell (a hidden single) or a missing digit has none
// (a block): what the board calls for is then read without a scan.
class PropagationTree {
public:
    static constexpr bool kPropagates = true;
    using Tables = PropagationTables;

    explicit PropagationTree(const PropagationTables& tables)
        : tables(&tables), digits(tables.count, tables.start), standing(tables.givens)
    {
        for (int r = 0; r < tables.count; ++r)
            for (Mask left = digits.digitsOf(r); left != 0; left &= left - 1)
                for (const std::uint8_t u : tables.unitsOf[r])
                    ++tally[u][std::countr_zero(left)];
        for (int u = 0; u < 3 * kSize; ++u) {
            for (int d = 1; d <= kSize; ++d) {
                once[u] = static_cast<Mask>(once[u] | (tally[u][d] == 1 ? digitBit(d) : 0));
                some[u] = static_cast<Mask>(some[u] | (tally[u][d] > 0 ? digitBit(d) : 0));
            }
            refresh(u);
        }
        propagate();
    }

    int size() const { return tables->count; }
    int filled() const { return depth; }
    bool closed() const { return status != Status::Open; }
    bool full() const { return status == Status::Full; }
    // The forced digits placed on the way to this state, and whether a
    // choice led to it (not so at the start).
    int forcedOnArrival() const { return forced; }
    bool chosenOnArrival() const { return chosen; }
    Mask choices(int& at) const
    {
        at = choice;
        return digits.digitsOf(choice);
    }
    // What undo() needs: the placements to keep, and the state's own
    // figures, which the child's replace.
    std::uint32_t place(int at, int digit)
    {
        const auto mark = static_cast<std::uint32_t>(logged) | static_cast<std::uint32_t>(choice) << 7 |
                          static_cast<std::uint32_t>(forced) << 14 | static_cast<std::uint32_t>(chosen) << 21 |
                          static_cast<std::uint32_t>(status) << 22;
        put(at, digit);
        chosen = true;
        propagate();
        return mark;
    }
    void undo(int, int, std::uint32_t mark)
    {
        while (logged > static_cast<int>(mark & 0x7F))
            takeBack();
        choice = static_cast<int>(mark >> 7 & 0x7F);
        forced = static_cast<int>(mark >> 14 & 0x7F);
        chosen = (mark >> 21 & 1) != 0;
        status = static_cast<Status>(mark >> 22 & 3);
    }
    void note(int, int) {}

private:
    enum class Status : std::uint8_t { Open, Full, Blocked };

    // One empty cell fewer allows digit d in unit u, or one more.
    void drop(int u, int d)
    {
        const int n = --tally[u][d];
        if (n > 1)
            return;
        if (n == 1) {
            once[u] = static_cast<Mask>(once[u] | digitBit(d));
        } else {
            once[u] = static_cast<Mask>(once[u] & ~digitBit(d));
            some[u] = static_cast<Mask>(some[u] & ~digitBit(d));
        }
        refresh(u);
    }
    void raise(int u, int d)
    {
        const int n = tally[u][d]++;
        if (n > 1)
            return;
        if (n == 0) {
            once[u] = static_cast<Mask>(once[u] | digitBit(d));
            some[u] = static_cast<Mask>(some[u] | digitBit(d));
        } else {
            once[u] = static_cast<Mask>(once[u] & ~digitBit(d));
        }
        refresh(u);
    }
    // Files unit u among those with a hidden single and those blocked by
    // a missing digit that no empty cell allows.
    void refresh(int u)
    {
        const std::uint32_t bit = 1u << u;
        loneUnits = once[u] != 0 ? loneUnits | bit : loneUnits & ~bit;
        blockedUnits = (~standing[u] & kAllDigits & ~some[u]) != 0 ? blockedUnits | bit : blockedUnits & ~bit;
    }
    void refreshUnitsOf(int r)
    {
        for (const std::uint8_t u : tables->unitsOf[r])
            refresh(u);
    }
    void put(int r, int digit)
    {
        const CellUnits& units = tables->unitsOf[r];
        for (Mask left = digits.digitsOf(r); left != 0; left &= left - 1)
            for (const std::uint8_t u : units)
                drop(u, std::countr_zero(left));
        toggleIn(standing, units, digitBit(digit));
        log[logged++] = {digits.fill(r, digit, tables->around[r],
                                     [&](int q) {
                                         for (const std::uint8_t u : tables->unitsOf[q])
                                             drop(u, digit);
                                     }),
                         static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(digit)};
        refreshUnitsOf(r);
        ++depth;
    }
    void takeBack()
    {
        const Placement& last = log[--logged];
        const int r = last.at, digit = last.digit;
        digits.empty(r, digit, last.lost, [&](int q) {
            for (const std::uint8_t u : tables->unitsOf[q])
                raise(u, digit);
        });
        const CellUnits& units = tables->unitsOf[r];
        toggleIn(standing, units, digitBit(digit));
        for (Mask left = digits.digitsOf(r); left != 0; left &= left - 1)
            for (const std::uint8_t u : units)
                raise(u, std::countr_zero(left));
        refreshUnitsOf(r);
        --depth;
    }
    // Places what is forced, one digit at a time, until the board is full
    // or blocked or calls for a choice.
    void propagate()
    {
        forced = 0;
        while (true) {
            int at = 0, digit = 0;
            status = look(at, digit);
            if (status != Status::Open || digit == 0) {
                choice = at;
                return;
            }
            put(at, digit);
            ++forced;
        }
    }
    // What the board calls for: a forced digit (at, digit), a choice (at,
    // digit 0), or nothing, being full or blocked. A naked single comes
    // first, the first cell's; then the first unit's hidden single, its
    // lowest digit; then the first of the cells with the fewest digits.
    Status look(int& at, int& digit) const
    {
        if (depth == tables->count)
            return Status::Full;
        const CountSets& byCount = digits.filed();
        if (byCount.any(0) || blockedUnits != 0)
            return Status::Blocked;
        if (byCount.any(1)) {
            at = byCount.lowest(1);
            digit = lowestDigit(digits.digitsOf(at));
            return Status::Open;
        }
        if (loneUnits != 0) {
            const int u = std::countr_zero(loneUnits);
            digit = lowestDigit(once[u]);
            at = digits.firstAllowing(digit, tables->inUnit[u]);
            return Status::Open;
        }
        at = byCount.fewest(2);
        return Status::Open;
    }

    // A placement, and the cells that lost its digit.
    struct Placement {
        PositionSet lost;
        std::uint8_t at = 0;
        std::uint8_t digit = 0;
    };

    const PropagationTables* tables;
    Candidates digits;
    // Each unit's empty cells that allow each digit, the digits with one
    // such cell and those with any, and the units filed by them.
    std::array<std::array<std::uint8_t, kSize + 1>, 3 * kSize> tally{};
    std::array<Mask, 3 * kSize> once{}, some{};
    std::uint32_t loneUnits = 0, blockedUnits = 0;
    UnitDigits standing;
    std::array<Placement, kCells> log{}; // latest last
    int logged = 0;
    int depth = 0;
    int choice = 0;
    int forced = 0;
    bool chosen = false;
    Status status = Status::Open;
};

// What a count shares between its threads.
struct Shared {
    // Read at every node, written once: apart from what the threads write
    // as they go, so that their writes do not take the line from readers.
    const std::atomic<bool>* cancel = nullptr;
    CountProgress* progress = nullptr;
    std::atomic<bool> stop{false};
    long long stepLimit = -1;             // stop once more steps than this are counted; -1: none
    int wantPending = 1;
    int splitDepth = 0;                   // no subtree is handed out below this many filled cells
    int threads = 1;
    alignas(64) std::atomic<long long> counted{0}; // steps counted, for the limit
    std::atomic<bool> overLimit{false};
    alignas(64) std::atomic<int> pending{0};       // subtrees handed out, and searches, not yet begun
    std::atomic<int> running{0};                   // tasks begun and not yet done

    bool stopped() const { return stop.load(std::memory_order_relaxed); }
};

// Whole subtrees' figures by a key of their state, shared by a count's
// threads, in the orders whose subtrees below a band's start have one. A
// subtree is kept only once counted whole, on one task, before the count
// stopped. A thread that meets a key another is counting counts it too:
// the threads seldom meet so (on a puzzle of 10^8 nodes, one node in ten
// thousand is counted twice), and waiting would leave a thread idle.
using SubtreeMemo = SharedMaskTable<SubtreeCount>;
// A thread's memo in front of it: the only one asked while its search is
// counted by one thread alone.
using ThreadMemo = FrontedMaskTable<SubtreeCount>;

// One thread's meter of the nodes it counts: every so often their steps go
// into the progress and the limit, and the cancel flag is looked at. With
// Tallies, it keeps the statistics of the steps it counts as well
// (search_statistics.h), for the threads' meters to be summed.
template <bool Tallies>
class alignas(64) Meter {
public:
    static constexpr unsigned kPeriod = 1u << 12;
    static constexpr bool kTallies = Tallies;

    void bind(Shared& shared) { this->shared = &shared; }
    // The nodes worked on, those of subtrees known whole left out.
    long long nodes() const { return total + prefixes - known; }
    // A node, and the steps its arrival took beyond its placement.
    void node(long long more = 0)
    {
        ++prefixes;
        extra += more;
        if (++ticks == kPeriod)
            flush();
    }
    // A leaf: its solutions and the steps beyond those its shape gives.
    void leaf(long long solutions, long long more)
    {
        solved += solutions;
        extra += more;
    }
    void solutions(long long n) { solved += n; }
    // A subtree's figures known already, its root's own arrival told
    // apart: the nodes below it, their solutions and their statistics.
    void knownBelow(long long nodes, long long solutions, const SearchStatistics& statistics)
    {
        prefixes += nodes;
        solved += solutions;
        known += nodes;
        if constexpr (Tallies)
            figures.merge(statistics);
        ticks += static_cast<unsigned>(std::min<long long>(nodes, kPeriod));
        if (ticks >= kPeriod)
            flush();
    }
    // A whole subtree whose figures were known.
    void subtree(const SubtreeCount& count)
    {
        prefixes += count.prefixes;
        solved += count.solutions;
        extra += count.extra;
        known += count.prefixes;
    }
    // A share of the whole counted, for the progress.
    void cover(double share) { covered += share; }
    // n placements that left depth - n + 1 up to depth cells filled, the
    // last `forced` of them forced digits.
    void placed(int depth, int n, int forced)
    {
        if constexpr (Tallies) {
            figures.placements += static_cast<std::uint64_t>(n);
            figures.forced += static_cast<std::uint64_t>(forced);
            for (int i = 0; i < n; ++i)
                ++figures.placementsByDepth[static_cast<std::size_t>(depth - i)];
            if (n > 0)
                figures.deepest = std::max(figures.deepest, depth);
        }
    }
    // n solutions placed in the last cell, each leaving depth cells filled.
    void completed(int depth, int n)
    {
        if constexpr (Tallies) {
            figures.placements += static_cast<std::uint64_t>(n);
            figures.placementsByDepth[static_cast<std::size_t>(depth)] += static_cast<std::uint64_t>(n);
            if (n > 0)
                figures.deepest = std::max(figures.deepest, depth);
        }
    }
    void back()
    {
        if constexpr (Tallies)
            ++figures.backs;
    }
    void deadEnd()
    {
        if constexpr (Tallies)
            ++figures.deadEnds;
    }
    const SearchStatistics& statistics() const { return figures; }
    void flush()
    {
        ticks = 0;
        total += prefixes;
        const long long steps = 2 * prefixes + solved + extra;
        prefixes = solved = extra = 0;
        if (!shared)
            return;
        if (shared->progress) {
            shared->progress->steps.fetch_add(steps, std::memory_order_relaxed);
            if (covered != 0 && !shared->stopped())
                addShare(shared->progress->covered, covered);
        }
        covered = 0;
        const long long total = shared->counted.fetch_add(steps, std::memory_order_relaxed) + steps;
        if (shared->stepLimit >= 0 && total > shared->stepLimit) {
            shared->overLimit = true;
            shared->stop = true;
        }
        if (isCancelled(shared->cancel))
            shared->stop = true;
    }
    bool stopped() const { return shared && shared->stopped(); }

    // The thread's memo of whole subtrees, in front of the count's, or none.
    std::optional<ThreadMemo> memo;

private:
    Shared* shared = nullptr;
    long long total = 0; // nodes flushed
    long long known = 0; // nodes of subtrees known whole
    long long prefixes = 0;
    long long solved = 0;
    long long extra = 0;
    double covered = 0;
    unsigned ticks = 0;
    SearchStatistics figures;
};

using PlainMeter = Meter<false>;
using TallyingMeter = Meter<true>;

// A task that has counted this many nodes hands out the subtrees it meets;
// prop's nodes each take a propagation, many times a cell's work.
template <typename Tree>
constexpr long long kLongTask = Tree::kPropagates ? 1LL << 9 : 1LL << 15;

// Whether the next choice is of the list's last cell, whose digits each
// complete a solution; prop never chooses there, a lone cell's digit being
// forced.
template <typename Tree>
bool lastCellNext(const Tree& tree)
{
    return !Tree::kPropagates && tree.filled() + 1 == tree.size();
}

// The figures of the tree's state as the search arrives there, its
// placement and forced digits told to the meter: true for a node, whose
// children are still to count; false for a leaf (prop's full or blocked
// board), whose figures are then whole. A leaf's steps are its forced
// digits, and at the start the end's back.
template <typename Tree, typename M>
bool arriveAt(const Tree& tree, M& meter, SubtreeCount& count)
{
    if constexpr (Tree::kPropagates) {
        const int forced = tree.forcedOnArrival();
        const bool chosen = tree.chosenOnArrival();
        meter.placed(tree.filled(), forced + (chosen ? 1 : 0), forced);
        if (tree.closed()) {
            const bool full = tree.full();
            count = SubtreeCount{0, full ? 1 : 0, forced + (full ? 0 : 1) + (chosen ? 0 : 1), full ? forced : -1};
            meter.leaf(count.solutions, count.extra);
            if (!full)
                meter.deadEnd();
            if (!chosen)
                meter.back();
            return false;
        }
        count = SubtreeCount{1, 0, forced, -1};
        meter.node(forced);
    } else {
        meter.placed(tree.filled(), tree.filled() > 0 ? 1 : 0, 0);
        count = SubtreeCount{1, 0, 0, -1};
        meter.node();
    }
    return true;
}

// A node's back, once its digits are known: a dead end when it has none.
template <typename M>
void backOf(Mask digits, M& meter)
{
    meter.back();
    if (digits == 0)
        meter.deadEnd();
}

// A node whose one empty cell is left: each of its digits completes a
// solution.
template <typename M>
SubtreeCount lastCell(SubtreeCount count, Mask digits, int depth, M& meter)
{
    if (digits != 0) {
        count.solutions = std::popcount(digits);
        count.firstStep = 1;
        meter.solutions(count.solutions);
        meter.completed(depth, static_cast<int>(count.solutions));
    }
    return count;
}

// Whether the tree's subtrees are kept in the memo: not with statistics,
// which the memo does not keep.
template <typename Tree, typename M>
constexpr bool kRemembers =
    !M::kTallies && requires(const Tree& tree, std::uint64_t& key) { tree.memoKey(key, key); };

template <typename Tree, typename M>
SubtreeCount countInside(Tree& tree, M& meter);

// The subtree below the tree's state, counted on the caller's thread, or
// known from the memo.
template <typename Tree, typename M>
SubtreeCount countBelow(Tree& tree, M& meter)
{
    if constexpr (kRemembers<Tree, M>) {
        std::uint64_t low = 0, high = 0;
        if (meter.memo && tree.memoKey(low, high)) {
            SubtreeCount count;
            if (meter.memo->lookup(low, high, count, tree.shared())) {
                meter.subtree(count);
                return count;
            }
            count = countInside(tree, meter);
            if (!meter.stopped())
                meter.memo->insert(low, high, count, tree.shared());
            return count;
        }
    }
    return countInside(tree, meter);
}

// The same, counted here.
template <typename Tree, typename M>
SubtreeCount countInside(Tree& tree, M& meter)
{
    SubtreeCount count;
    if (!arriveAt(tree, meter, count) || meter.stopped())
        return count;
    int at = 0;
    Mask digits = tree.choices(at);
    backOf(digits, meter);
    if (lastCellNext(tree))
        return lastCell(count, digits, tree.size(), meter);
    for (; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint32_t changed = tree.place(at, d);
        count.append(countBelow(tree, meter));
        tree.undo(at, d, changed);
        if (meter.stopped())
            break;
    }
    return count;
}

// A stretch of the walk in the search's order: its steps, its solutions,
// and where among those steps its first solution stands (-1: none).
struct Stretch {
    long long steps = 0;
    long long solutions = 0;
    long long first = -1;

    void append(const Stretch& next)
    {
        if (first < 0 && next.first >= 0)
            first = steps + next.first;
        steps += next.steps;
        solutions += next.solutions;
    }
};

// A subtree's figures as a stretch, from its state on.
Stretch stretchOf(const SubtreeCount& count) { return {count.steps(), count.solutions, count.firstStep}; }

// A whole subtree's stretch as its figures, in a tree with no steps beyond
// those its shape gives.
SubtreeCount subtreeOf(const Stretch& whole)
{
    return SubtreeCount{(whole.steps - whole.solutions + 1) / 2, whole.solutions, 0, whole.first};
}

// Where a task handed out the children of a node, its part of the walk
// waits for theirs: a task's part is a row of stretches and of such
// hand-outs, in the walk's order, put together once every task is done. So
// no task waits for the tasks it hands out.
struct HandOut;
struct Pieces {
    struct Piece {
        Stretch stretch;
        const HandOut* handOut = nullptr;
    };
    std::vector<Piece> row;

    void add(const Stretch& stretch)
    {
        if (!row.empty() && !row.back().handOut)
            row.back().stretch.append(stretch);
        else
            row.push_back({stretch, nullptr});
    }
    void add(const HandOut* handOut) { row.push_back({{}, handOut}); }
    Stretch total() const;
};
struct HandOut {
    std::array<Pieces, kSize> parts;
    int count = 0;
};

Stretch Pieces::total() const
{
    Stretch sum;
    for (const Piece& piece : row) {
        if (!piece.handOut) {
            sum.append(piece.stretch);
            continue;
        }
        for (int i = 0; i < piece.handOut->count; ++i)
            sum.append(piece.handOut->parts[static_cast<std::size_t>(i)].total());
    }
    return sum;
}

// The hand-outs of a count, each thread keeping those it made.
struct HandOuts {
    std::vector<std::vector<std::unique_ptr<HandOut>>> byThread;

    explicit HandOuts(int threads) : byThread(static_cast<std::size_t>(threads)) {}
    HandOut* make(int count)
    {
        auto& mine = byThread[static_cast<std::size_t>(countingThread())];
        mine.push_back(std::make_unique<HandOut>());
        mine.back()->count = count;
        return mine.back().get();
    }
};

// One task's count of the subtree below its tree's state into out,
// handing subtrees out to the other threads while they run short of work.
// A subtree is handed out only from a task that has counted a good many
// nodes since it began, so that no time goes on handing out small ones,
// and then from the top: the children not yet begun of the open node
// nearest the task's root, the largest part of its work left. Each open
// node keeps its stretch so far; once the child it is in has been counted,
// the open nodes' stretches go into out in the walk's order, then the
// hand-out, and each goes on from nothing. weight is a subtree's share of
// the whole, for the progress.
template <typename Tree, typename M>
class SpreadTask {
public:
    SpreadTask(Shared& shared, HandOuts& handOuts, std::vector<M>& meters, Pieces& out)
        : shared(shared), handOuts(handOuts), meters(meters),
          meter(meters[static_cast<std::size_t>(countingThread())]), out(out)
    {
    }

    // started: the meter's nodes as the task began.
    void run(Tree& tree, double weight, long long started)
    {
        begun = started;
        shared.running.fetch_add(1, std::memory_order_relaxed);
        count(tree, 0, weight);
        shared.running.fetch_sub(1, std::memory_order_relaxed);
        out.add(open[0]);
    }

private:
    // An open node of the walk: the digits of its children not yet begun,
    // the child it is in, and its children handed out to go after that one.
    struct Level {
        Mask rest = 0;
        int at = 0;
        int digit = 0;
        std::uint32_t undo = 0;
        double part = 0;
        HandOut* handedOut = nullptr;
    };

    void count(Tree& tree, int level, double weight)
    {
        const auto l = static_cast<std::size_t>(level);
        Stretch& mine = open[l];
        if (tree.filled() >= shared.splitDepth) {
            mine = stretchOf(countBelow(tree, meter));
            meter.cover(weight);
            return;
        }
        if constexpr (kRemembers<Tree, M>) {
            std::uint64_t low = 0, high = 0;
            if (meter.memo && tree.memoKey(low, high)) {
                SubtreeCount known;
                if (meter.memo->lookup(low, high, known, tree.shared())) {
                    meter.subtree(known);
                    mine = stretchOf(known);
                    meter.cover(weight);
                    return;
                }
                // Kept where none of it went out: its stretch is then
                // whole, counted here with no other task between.
                const std::size_t pieces = out.row.size();
                countNode(tree, level, weight);
                if (out.row.size() == pieces && !shared.stopped())
                    meter.memo->insert(low, high, subtreeOf(mine), tree.shared());
                return;
            }
        }
        countNode(tree, level, weight);
    }

    // The same, at a state the memo does not keep.
    void countNode(Tree& tree, int level, double weight)
    {
        const auto l = static_cast<std::size_t>(level);
        Stretch& mine = open[l];
        SubtreeCount head;
        if (!arriveAt(tree, meter, head)) {
            mine = stretchOf(head);
            meter.cover(weight);
            return;
        }
        mine = Stretch{};
        if (meter.stopped())
            return;
        int at = 0;
        const Mask digits = tree.choices(at);
        backOf(digits, meter);
        if (digits == 0 || lastCellNext(tree)) {
            mine = stretchOf(lastCell(head, digits, tree.size(), meter));
            meter.cover(weight);
            return;
        }
        // The node's own steps: the forced digits on the way to it, a
        // placement before each child, and its back.
        constexpr Stretch placement{1, 0, -1};
        mine.append(Stretch{head.extra, 0, -1});
        Level& here = levels[l];
        here = Level{digits, at, 0, 0, weight * kShareOf[std::popcount(digits)], nullptr};
        while (here.rest != 0) {
            if (hungry())
                handOutFromTop(tree, level);
            if (here.rest == 0)
                break;
            here.digit = std::countr_zero(here.rest);
            here.rest &= here.rest - 1;
            here.undo = tree.place(at, here.digit);
            tree.note(at, here.digit);
            mine.append(placement);
            count(tree, level + 1, here.part);
            mine.append(open[l + 1]);
            tree.undo(at, here.digit, here.undo);
            if (here.handedOut) {
                emit(level, here.handedOut);
                here.handedOut = nullptr;
            }
            if (shared.stopped())
                break;
        }
        mine.append(placement); // the back, a step as a placement is
    }

    // Whether to hand out now: while fewer subtrees wait than wanted, from
    // a task that has counted long enough to be worth splitting, or from
    // any while a thread has nothing to count (as the count starts, when
    // the first tasks would otherwise each count that long alone, and as
    // it ends).
    bool hungry() const
    {
        if (shared.wantPending == 0)
            return false;
        const int waiting = shared.pending.load(std::memory_order_relaxed);
        return waiting < shared.wantPending &&
               (meter.nodes() - begun > kLongTask<Tree> ||
                (waiting == 0 && shared.running.load(std::memory_order_relaxed) < shared.threads));
    }

    // The open nodes' stretches down to level into out, then a hand-out.
    void emit(int level, const HandOut* handOut)
    {
        for (int i = 0; i <= level; ++i) {
            out.add(open[static_cast<std::size_t>(i)]);
            open[static_cast<std::size_t>(i)] = Stretch{};
        }
        out.add(handOut);
    }

    // The children not yet begun of the open node nearest the root, each
    // a task of its own; tree is the state of the node at level.
    void handOutFromTop(const Tree& tree, int level)
    {
        int top = 0;
        while (levels[static_cast<std::size_t>(top)].rest == 0)
            ++top;
        Level& from = levels[static_cast<std::size_t>(top)];
        Tree state = tree;
        for (int i = level - 1; i >= top; --i) {
            const Level& open = levels[static_cast<std::size_t>(i)];
            state.undo(open.at, open.digit, open.undo);
        }
        HandOut* handOut = handOuts.make(std::popcount(from.rest));
        if constexpr (kRemembers<Tree, M>)
            tree.handOut();
        const double part = from.part;
        Shared& shared = this->shared;
        HandOuts& handOuts = this->handOuts;
        std::vector<M>& meters = this->meters;
        for (int i = 0; from.rest != 0; from.rest &= from.rest - 1, ++i) {
            const int d = std::countr_zero(from.rest);
            Tree child = state;
            child.place(from.at, d);
            child.note(from.at, d);
            shared.pending.fetch_add(1, std::memory_order_relaxed);
#pragma omp task default(none) firstprivate(child, i, part, handOut) shared(shared, handOuts, meters)
            {
                shared.pending.fetch_sub(1, std::memory_order_relaxed);
                // Worked on in this thread's own stack: the task's copy may
                // share a cache line with its sibling's.
                Tree own = child;
                Pieces& theirs = handOut->parts[static_cast<std::size_t>(i)];
                theirs.add(Stretch{1, 0, -1}); // its placement
                SpreadTask task(shared, handOuts, meters, theirs);
                task.run(own, part, task.meter.nodes());
            }
        }
        // The node at level has no child under way yet: the hand-out goes
        // out now; an ancestor's goes once its child under way is counted.
        if (top == level)
            emit(level, handOut);
        else
            from.handedOut = handOut;
    }

    // 1 / n, for each child's share of its parent's weight.
    static constexpr std::array<double, kSize + 1> kShareOf = {0,     1,     1 / 2., 1 / 3., 1 / 4.,
                                                               1 / 5., 1 / 6., 1 / 7., 1 / 8., 1 / 9.};

    Shared& shared;
    HandOuts& handOuts;
    std::vector<M>& meters;
    M& meter;
    Pieces& out;
    long long begun = 0;
    std::array<Stretch, kCells + 1> open{};
    std::array<Level, kCells + 1> levels{};
};

// The subtree below the tree's state into out, as a task of its own.
template <typename Tree, typename M>
void countSpread(Tree& tree, Shared& shared, HandOuts& handOuts, std::vector<M>& meters, double weight,
                 long long started, Pieces& out)
{
    SpreadTask<Tree, M>(shared, handOuts, meters, out).run(tree, weight, started);
}

SearchCount figuresOf(const Stretch& count, bool interrupted)
{
    SearchCount figures;
    figures.steps = count.steps;
    figures.solutions = count.solutions;
    figures.firstSolutionStep = interrupted ? -1 : count.first;
    figures.interrupted = interrupted;
    return figures;
}

// How subtrees are handed out on threads.
void setUpSpread(Shared& shared, int threads, int longest)
{
    // Subtrees are handed out while fewer than this wait for a thread; on
    // one thread, never.
    shared.wantPending = threads > 1 ? 2 * threads : 0;
    shared.threads = threads;
    // Below this depth a subtree is always counted where it stands: what
    // is left there is short, and handing it out would cost more.
    shared.splitDepth = std::max(1, longest - 6);
}

template <typename M>
std::vector<M> metersFor(int threads, Shared& shared)
{
    std::vector<M> meters(static_cast<std::size_t>(threads));
    for (M& meter : meters)
        meter.bind(shared);
    return meters;
}

// The count's memo, where the tree has one, behind a memo of each meter's
// own: on one thread its budget goes to the meter's, on many each thread's
// budget is halved between the two.
template <typename Tree, typename M>
std::unique_ptr<SubtreeMemo> memoFor(std::vector<M>& meters)
{
    std::unique_ptr<SubtreeMemo> memo;
    if constexpr (kRemembers<Tree, M>) {
        const int threads = static_cast<int>(meters.size());
        const std::size_t budget = nodeCountBudget(threads);
        const std::size_t behind = threads > 1 ? budget / 2 : 0;
        memo = std::make_unique<SubtreeMemo>(behind * meters.size(), threads);
        for (M& meter : meters)
            meter.memo.emplace(*memo, budget - behind);
    }
    return memo;
}

// The subtree below tree's state on up to threads threads; with a
// tallying meter, statistics gets its statistics too.
template <typename Tree, typename M = PlainMeter>
SubtreeCount countSpreadOver(const Tree& tree, int threads, Shared& shared, SearchStatistics* statistics = nullptr)
{
    std::vector<M> meters = metersFor<M>(threads, shared);
    const std::unique_ptr<SubtreeMemo> memo = memoFor<Tree>(meters);
    HandOuts handOuts(threads);
    setUpSpread(shared, threads, tree.size());
    Pieces pieces;
#pragma omp parallel num_threads(threads) default(none) shared(tree, pieces, handOuts, meters, shared)
#pragma omp single
    {
        Tree own = tree;
        countSpread(own, shared, handOuts, meters, 1.0, -kLongTask<Tree> - 1, pieces);
    }
    for (M& meter : meters) {
        meter.flush();
        if (statistics)
            statistics->merge(meter.statistics());
    }
    // As a subtree's figures: steps() is the stretch's steps.
    const Stretch whole = pieces.total();
    return SubtreeCount{0, whole.solutions, whole.steps - whole.solutions + 1, whole.first};
}

// The searches of one order counted to their ends, all on one team of
// threads, each search's root handed out as a task of its own; with a
// tallying meter, statistics gets the statistics of them all.
template <typename Tree, typename M>
std::vector<SearchCount> countAllToEnd(const std::vector<const typename Tree::Tables*>& tables, int threads,
                                       Shared& shared, SearchStatistics* statistics = nullptr)
{
    std::vector<Pieces> counts(tables.size());
    std::vector<M> meters = metersFor<M>(threads, shared);
    const std::unique_ptr<SubtreeMemo> memo = memoFor<Tree>(meters);
    HandOuts handOuts(threads);
    const double weight = 1.0 / static_cast<double>(std::max<std::size_t>(tables.size(), 1));
    int longest = 0;
    for (const auto* t : tables)
        longest = std::max(longest, t->count);
    setUpSpread(shared, threads, longest);
    // The searches not yet begun wait as subtrees handed out do: while
    // enough wait, no task hands out its own.
#pragma omp parallel num_threads(threads) default(none) shared(tables, counts, handOuts, meters, shared, weight)
#pragma omp single
    for (std::size_t i = 0; i < tables.size(); ++i) {
        shared.pending.fetch_add(1, std::memory_order_relaxed);
#pragma omp task default(none) firstprivate(i) shared(tables, counts, handOuts, meters, shared, weight)
        {
            shared.pending.fetch_sub(1, std::memory_order_relaxed);
            if (tables[i]->count > 0) {
                Tree tree(*tables[i]);
                countSpread(tree, shared, handOuts, meters, weight,
                            meters[static_cast<std::size_t>(countingThread())].nodes() - kLongTask<Tree> - 1,
                            counts[i]);
            }
        }
    }
    for (M& meter : meters) {
        meter.flush();
        if (statistics)
            statistics->merge(meter.statistics());
    }
    std::vector<SearchCount> figures;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        figures.push_back(tables[i]->count == 0 ? kCompleteBoardCount : figuresOf(counts[i].total(), shared.stopped()));
        if (shared.progress)
            ++shared.progress->searchesDone;
    }
    return figures;
}

// The same from the searches' boards, each order's tables built for them.
template <typename Tree, typename M>
std::vector<SearchCount> countEachToEnd(const std::vector<SearchEngine>& engines, int threads, Shared& shared,
                                        SearchStatistics* statistics = nullptr)
{
    using Tables = typename Tree::Tables;
    std::vector<std::unique_ptr<const Tables>> owned;
    std::vector<const Tables*> tables;
    for (const SearchEngine& engine : engines) {
        auto made = std::make_unique<Tables>(engine.values(), engine.list());
        if constexpr (requires { made->search; })
            made->search = tables.size();
        tables.push_back(made.get());
        owned.push_back(std::move(made));
    }
    return countAllToEnd<Tree, M>(tables, threads, shared, statistics);
}

// work.template operator()<Tree>() with the order's tree.
template <typename Work>
decltype(auto) withTreeOf(SearchOrder order, Work&& work)
{
    switch (order) {
    case SearchOrder::ForwardCheck:
        return work.template operator()<ForwardCheckTree>();
    case SearchOrder::FewestCandidates:
        return work.template operator()<FewestCandidatesTree>();
    case SearchOrder::Propagate:
        return work.template operator()<PropagationTree>();
    case SearchOrder::Row:
        break;
    }
    return work.template operator()<RowTree>();
}

// ---------------------------------------------------------------------
// Counting to a step cap, exactly.

// A subtree's figures as a probe found them, with its statistics when the
// walk tallies them (its root's placement among them, as the meter counts
// it), or nothing when it was larger than the probe's size.
struct Probed {
    SubtreeCount count;
    SearchStatistics statistics;
};
using Probe = std::optional<Probed>;

// Subtrees this small are walked step by step once the cap or the first
// solution is found in them.
constexpr long long kWalkedSize = 1LL << 20;

// The search's figures so far in a walk to the cap, and where it stands;
// with tally, the statistics of the steps taken too.
struct Walk {
    long long used = 0;   // steps taken
    long long budget = 0; // the cap
    long long solutions = 0;
    long long first = -1; // the step of the first solution
    CountProgress* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    SearchStatistics* tally = nullptr;
    bool cancelled = false;
    bool stopAtFirst = false; // the walk ends at the first solution

    // A placement that leaves depth cells filled, forced or chosen, a
    // solution where it fills the board: false when the cap came first,
    // or the first solution when it is all the walk is for.
    bool place(int depth, bool forced, bool solution)
    {
        if (used == budget)
            return false;
        if (tally) {
            ++tally->placements;
            ++tally->placementsByDepth[static_cast<std::size_t>(depth)];
            tally->forced += forced ? 1 : 0;
            tally->deepest = std::max(tally->deepest, depth);
        }
        return step(solution);
    }
    // A back, which finds a dead end where the cell had no digit to try.
    bool back(bool deadEnd)
    {
        if (used == budget)
            return false;
        if (tally) {
            ++tally->backs;
            tally->deadEnds += deadEnd ? 1 : 0;
        }
        return step(false);
    }
    // The forced digits on the way to a state that leaves depth cells
    // filled, the last a solution or the step that finds the board blocked
    // (at the start, the board itself is).
    bool arrive(int depth, int forced, bool solution, bool blocked)
    {
        for (int i = 1; i <= forced; ++i)
            if (!place(depth - forced + i, true, solution && i == forced))
                return false;
        if (blocked && tally)
            ++tally->deadEnds;
        return true;
    }
    // A whole subtree, its root's placement, at choiceDepth, already taken.
    void take(const Probed& probe, int choiceDepth)
    {
        used += probe.count.steps();
        solutions += probe.count.solutions;
        if (tally) {
            tally->merge(probe.statistics);
            --tally->placements;
            --tally->placementsByDepth[static_cast<std::size_t>(choiceDepth)];
        }
        show();
    }
    // The most steps a subtree is counted to before it is opened up.
    long long largestCount(int threads) const
    {
        const long long share = (budget - used) / (256 * static_cast<long long>(threads));
        return std::clamp(share, kWalkedSize, stopAtFirst ? 16 * kWalkedSize : 1LL << 40);
    }
    // What the walk has found so far, for a display on another thread; the
    // steps shown stay at the cap the count has passed.
    void show()
    {
        if (!progress)
            return;
        progress->pastCap.store(true, std::memory_order_relaxed);
        progress->firstSolutionStep.store(first, std::memory_order_relaxed);
        progress->solutions.store(solutions, std::memory_order_relaxed);
    }

private:
    bool step(bool solution)
    {
        ++used;
        if (solution) {
            ++solutions;
            if (first < 0) {
                first = used;
                show();
                return !stopAtFirst;
            }
        }
        return true;
    }
};

// The steps of prop's forced digits on the way to the tree's state, the
// last of them a solution where they fill the board or a dead end where
// they block it; none in the other orders. False when the cap came first.
template <typename Tree>
bool walkArrival(const Tree& tree, Walk& walk)
{
    if constexpr (Tree::kPropagates)
        return walk.arrive(tree.filled(), tree.forcedOnArrival(), tree.full(), tree.closed() && !tree.full());
    return true;
}

// The cells filled once the choice that led to the tree's state was
// placed, before its forced digits.
template <typename Tree>
int choiceDepth(const Tree& tree)
{
    if constexpr (Tree::kPropagates)
        return tree.filled() - tree.forcedOnArrival();
    return tree.filled();
}

// Whether the tree's state is a leaf, with no choice to make.
template <typename Tree>
bool isLeaf(const Tree& tree)
{
    if constexpr (Tree::kPropagates)
        return tree.closed();
    return false;
}

// Walks the subtree below tree's state step by step (its root's placement
// already taken), its root's withdrawal included. False when the cap or
// a cancel came first.
template <typename Tree>
bool walkSteps(Tree& tree, Walk& walk)
{
    if (cancelCheckDue(static_cast<unsigned long long>(walk.used), kCancelCheckSteps) && isCancelled(walk.cancel)) {
        walk.cancelled = true;
        return false;
    }
    if (!walkArrival(tree, walk))
        return false;
    if (isLeaf(tree))
        return true;
    int at = 0;
    const Mask choices = tree.choices(at);
    for (Mask digits = choices; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const bool full = lastCellNext(tree);
        if (!walk.place(tree.filled() + 1, false, full))
            return false;
        if (full)
            continue;
        const std::uint32_t changed = tree.place(at, d);
        const bool on = walkSteps(tree, walk);
        tree.undo(at, d, changed);
        if (!on)
            return false;
    }
    return walk.back(choices == 0);
}

// What one stretch of a walk's plan is: a placement of a choice, the
// forced digits that follow one (prop), a back, or a whole subtree to
// count.
struct Planned {
    enum Kind : std::uint8_t { Place, Arrive, Back, Subtree } kind;
    int depth = 0;         // Place, Arrive: the cells filled after it
    int n = 0;             // Arrive: the forced digits
    bool solution = false; // Place, Arrive: its last placement fills the board
    bool deadEnd = false;  // Arrive: it blocks the board; Back: the cell had no digit
    int subtree = 0;

    bool walk(Walk& on) const
    {
        switch (kind) {
        case Place:
            return on.place(depth, false, solution);
        case Arrive:
            return on.arrive(depth, n, solution, deadEnd);
        case Back:
            return on.back(deadEnd);
        case Subtree:
            break;
        }
        return true;
    }
};

template <typename Tree>
void plan(Tree& tree, int levels, std::vector<Planned>& steps, std::vector<Tree>& subtrees)
{
    int at = 0;
    const Mask choices = tree.choices(at);
    const int next = tree.filled() + 1;
    for (Mask digits = choices; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        if (lastCellNext(tree)) {
            steps.push_back({Planned::Place, next, 0, true});
            continue;
        }
        steps.push_back({Planned::Place, next});
        const std::uint32_t changed = tree.place(at, d);
        tree.note(at, d);
        if constexpr (Tree::kPropagates) {
            if (tree.closed()) {
                // A leaf: its forced digits, the last a solution when they
                // fill the board.
                steps.push_back({Planned::Arrive, tree.filled(), tree.forcedOnArrival(), tree.full(), !tree.full()});
                tree.undo(at, d, changed);
                continue;
            }
        }
        if (levels == 1 || lastCellNext(tree)) {
            steps.push_back({Planned::Subtree, 0, 0, false, false, static_cast<int>(subtrees.size())});
            subtrees.push_back(tree);
        } else {
            if constexpr (Tree::kPropagates)
                steps.push_back({Planned::Arrive, tree.filled(), tree.forcedOnArrival()});
            plan(tree, levels - 1, steps, subtrees);
        }
        tree.undo(at, d, changed);
    }
    steps.push_back({Planned::Back, 0, 0, false, choices == 0});
}

// Counts subtrees up to a size each, on every thread; Counter is the
// order's own counter of one subtree.
template <typename Tree, typename Counter>
class CappedWalker {
public:
    CappedWalker(Counter& counter, int threads, Walk& walk) : counter(counter), threads(threads), walk(walk) {}

    // The subtree below tree's state (its placement taken), its
    // withdrawal included. False when the cap or a cancel came first.
    bool below(Tree& tree)
    {
        if (walk.used == walk.budget)
            return false;
        if (!walkArrival(tree, walk))
            return false;
        if (isLeaf(tree))
            return true;
        // A plan of at least a few subtrees for each thread.
        std::vector<Planned> steps;
        std::vector<Tree> subtrees;
        const std::size_t wanted = 16 * static_cast<std::size_t>(threads);
        for (int levels = 1;; ++levels) {
            steps.clear();
            subtrees.clear();
            plan(tree, levels, steps, subtrees);
            if (subtrees.size() >= wanted || levels >= tree.size() - tree.filled() - 1 ||
                steps.size() > 64 * wanted)
                break;
        }
        // The subtrees are counted a batch at a time, in the walk's order,
        // each up to a size: one larger than that is opened up in turn,
        // the batch's later ones kept for when the walk comes to them.
        // After a large one the next is counted alone, on every thread, as
        // its neighbours are likely large too; the batches grow again as
        // the subtrees come out small.
        std::vector<Probe> probes(subtrees.size());
        std::size_t probed = 0;
        std::size_t batch = 1;
        for (const Planned& step : steps) {
            if (step.kind != Planned::Subtree) {
                if (!step.walk(walk))
                    return false;
                continue;
            }
            const auto at = static_cast<std::size_t>(step.subtree);
            if (at >= probed) {
                // No larger than the steps left: a subtree that takes more
                // is opened up anyway.
                const long long size = std::min(walk.largestCount(threads), walk.budget - walk.used);
                const std::size_t end = std::min(subtrees.size(), at + batch);
                counter.count(subtrees, at, end, size, walk.cancel, probes);
                probed = end;
                if (isCancelled(walk.cancel)) {
                    walk.cancelled = true;
                    return false;
                }
            }
            const Probe& probe = probes[at];
            Tree& subtree = subtrees[at];
            batch = probe ? std::min(2 * batch, 4 * static_cast<std::size_t>(threads)) : 1;
            if (probe) {
                const SubtreeCount& count = probe->count;
                const long long cost = count.steps();
                const bool wantFirst = walk.first < 0 && count.solutions > 0;
                if (walk.used + cost <= walk.budget && (!wantFirst || count.firstStep >= 0)) {
                    if (wantFirst) {
                        walk.first = walk.used + count.firstStep;
                        if (walk.stopAtFirst)
                            return false;
                    }
                    walk.take(*probe, choiceDepth(subtree));
                    continue;
                }
                if (cost <= kWalkedSize) {
                    if (!walkSteps(subtree, walk))
                        return false;
                    continue;
                }
            }
            if (!below(subtree))
                return false;
        }
        walk.show();
        return true;
    }

private:
    Counter& counter;
    int threads;
    Walk& walk;
};

// The subtrees of an order counted by its own tree, on a tallying meter
// where the walk wants their statistics.
template <typename Tree, typename M = PlainMeter>
struct TreeCounter {
    int threads = 1;

    void count(const std::vector<Tree>& subtrees, std::size_t begin, std::size_t end, long long size,
               const std::atomic<bool>* cancel, std::vector<Probe>& probes)
    {
        if (end - begin == 1 && threads > 1) {
            // One subtree on every thread.
            Shared shared;
            shared.cancel = cancel;
            shared.stepLimit = size;
            Probed probe;
            probe.count = countSpreadOver<Tree, M>(subtrees[begin], threads, shared, &probe.statistics);
            if (!shared.stopped())
                probes[begin] = probe;
            return;
        }
        const auto from = static_cast<long long>(begin), to = static_cast<long long>(end);
        // No more threads than subtrees: a team's start and end cost
        // each thread, and a batch is often a single subtree.
        [[maybe_unused]] const int team = static_cast<int>(std::min<long long>(threads, to - from));
#pragma omp parallel for schedule(dynamic, 1) num_threads(team) default(none) \
    shared(subtrees, size, cancel, probes, from, to)
        for (long long i = from; i < to; ++i) {
            Shared shared;
            shared.cancel = cancel;
            shared.stepLimit = size;
            M meter;
            meter.bind(shared);
            Tree tree = subtrees[static_cast<std::size_t>(i)];
            const SubtreeCount count = countBelow(tree, meter);
            meter.flush();
            if (!shared.stopped())
                probes[static_cast<std::size_t>(i)] = Probed{count, meter.statistics()};
        }
    }
};

// Runs work(own, i) for each i from begin to end on a team of threads,
// own the thread's own of owned, made by make when it is first wanted and
// kept, with its caches, from one batch to the next.
template <typename Own, typename Make, typename Work>
void onEachThread(std::size_t begin, std::size_t end, int threads, std::vector<std::unique_ptr<Own>>& owned,
                  const Make& make, const Work& work)
{
    owned.resize(static_cast<std::size_t>(threads));
    const auto from = static_cast<long long>(begin), to = static_cast<long long>(end);
    // No more threads than subtrees: a team's start and end cost
    // each thread, and a batch is often a single subtree.
    [[maybe_unused]] const int team = static_cast<int>(std::min<long long>(threads, to - from));
#pragma omp parallel for schedule(dynamic, 1) num_threads(team) default(none) shared(owned, make, work, from, to)
    for (long long i = from; i < to; ++i) {
        auto& own = owned[static_cast<std::size_t>(countingThread())];
        if (!own)
            own = make();
        work(*own, static_cast<std::size_t>(i));
    }
}

// The row order's subtrees counted run by run (node_count.h), each thread
// keeping its counter, and so its caches, from one batch to the next.
struct RowCounter {
    int threads = 1;
    const SearchEngine* engine = nullptr;
    std::vector<std::unique_ptr<RowSubtreeCounter>> counters;

    void count(const std::vector<RowTree>& subtrees, std::size_t begin, std::size_t end, long long size,
               const std::atomic<bool>* cancel, std::vector<Probe>& probes)
    {
        onEachThread(
            begin, end, threads, counters, [&] { return std::make_unique<RowSubtreeCounter>(*engine); },
            [&](RowSubtreeCounter& counter, std::size_t i) {
                SubtreeCount count;
                if (counter.count(subtrees[i].filled(), subtrees[i].units(), size, cancel, count))
                    probes[i] = Probed{count, {}};
            });
    }
};

// The row order's subtrees with their statistics, counted run by run as
// RowCounter counts them, on caches that keep what the statistics need.
struct RowStatisticsCounter {
    int threads = 1;
    const SearchEngine* engine = nullptr;
    std::vector<std::unique_ptr<RowSubtreeCounter>> counters;

    void count(const std::vector<RowTree>& subtrees, std::size_t begin, std::size_t end, long long size,
               const std::atomic<bool>* cancel, std::vector<Probe>& probes)
    {
        onEachThread(
            begin, end, threads, counters,
            [&] { return std::make_unique<RowSubtreeCounter>(*engine, nodeCountBudget(threads), true); },
            [&](RowSubtreeCounter& counter, std::size_t i) {
                Probed probe;
                if (counter.count(subtrees[i].filled(), subtrees[i].units(), size, cancel, probe.count,
                                  &probe.statistics))
                    probes[i] = probe;
            });
    }
};

template <typename Tree, typename Counter>
bool walkToCap(const typename Tree::Tables& tables, Counter& counter, int threads, Walk& walk)
{
    Tree root(tables);
    CappedWalker<Tree, Counter> walker(counter, threads, walk);
    // prop's board, filled or blocked by propagation alone, ends with a
    // back of its own.
    return walker.below(root) && (!isLeaf(root) || walk.back(false));
}

// The whole search, counted to its end or given up soon after stepCap
// steps (over then says so); with statistics, their sum too.
template <typename M>
SearchCount countToEndOrCap(SearchOrder order, const SearchEngine& engine, int threads, long long stepCap,
                            CountProgress* progress, const std::atomic<bool>* cancel, bool& over,
                            SearchStatistics* statistics = nullptr)
{
    Shared shared;
    shared.cancel = cancel;
    shared.progress = progress;
    shared.stepLimit = stepCap;
    if (order == SearchOrder::Row && !statistics) {
        CountProgress own;
        CountProgress& shown = progress ? *progress : own;
        const long long before = shown.steps;
        const SearchCount counted = countNodesToEnd(engine, threads, &shown, cancel, kNodeCountBudget, before + stepCap);
        over = (counted.interrupted && !isCancelled(cancel)) || counted.steps > stepCap;
        return counted;
    }
    const SearchCount counted = withTreeOf(order, [&]<typename Tree>() {
        return countEachToEnd<Tree, M>({engine}, threads, shared, statistics).front();
    });
    over = shared.overLimit || counted.steps > stepCap;
    return counted;
}

} // namespace

std::vector<SearchCount> countTreesToEnd(SearchOrder order, const std::vector<SearchEngine>& engines, int jobs,
                                         CountProgress* progress, const std::atomic<bool>* cancel)
{
    Shared shared;
    shared.cancel = cancel;
    shared.progress = progress;
    return withTreeOf(order, [&]<typename Tree>() {
        return countEachToEnd<Tree, PlainMeter>(engines, threadsFor(jobs), shared);
    });
}

OrderFigures countTreeToStep(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                             long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel,
                             long long steppedCap)
{
    OrderFigures figures;
    if (list.count == 0) {
        static_cast<SearchCount&>(figures) = kCompleteBoardCount;
        return figures;
    }
    const int threads = threadsFor(jobs);
    const SearchEngine engine(values, list);

    // Counted to the end, or given up soon after the cap, which tells
    // whether the search ends within it.
    bool over = false;
    const SearchCount counted = countToEndOrCap<PlainMeter>(order, engine, threads, stepCap, progress, cancel, over);
    if (!over || isCancelled(cancel)) {
        static_cast<SearchCount&>(figures) = counted;
        figures.interrupted = counted.interrupted || isCancelled(cancel);
        return figures;
    }
    if (stepCap <= steppedCap) {
        // A near cap is stepped to: every figure at the cap exactly.
        const auto search = makeOrderedSearch(order, values, list);
        const bool done = search->advance(stepCap, 1, cancel) &&
                          (search->solutionCount() > 0 ? (figures.firstSolutionStep = search->stepCount(), true)
                                                       : true) &&
                          search->advance(stepCap, OrderedSearch::kNoLimit, cancel);
        figures.steps = search->stepCount();
        figures.solutions = search->solutionCount();
        figures.interrupted = !done;
        figures.exceeded = done && !search->exhausted();
        if (progress)
            progress->steps = figures.steps;
        return figures;
    }
    // Past a far cap, a walk in the search's order to the cap: subtrees
    // counted whole on every core where they lie within it, the one it
    // falls in opened up. Its solutions and first solution are those of
    // exactly the first stepCap steps, shown as the walk finds them.
    if (progress)
        progress->steps = stepCap;
    Walk walk;
    walk.budget = stepCap;
    walk.cancel = cancel;
    walk.progress = progress;
    walk.show();
    bool ended = false;
    if (order == SearchOrder::Row) {
        RowCounter counter{threads, &engine, {}};
        ended = walkToCap<RowTree>(Peers(values, list), counter, threads, walk);
    } else {
        withTreeOf(order, [&]<typename Tree>() {
            TreeCounter<Tree> counter{threads};
            ended = walkToCap<Tree>(typename Tree::Tables(values, list), counter, threads, walk);
        });
    }
    walk.show();
    figures.steps = walk.used;
    figures.solutions = walk.solutions;
    figures.firstSolutionStep = walk.first;
    figures.interrupted = walk.cancelled || isCancelled(cancel);
    figures.exceeded = !ended && !figures.interrupted;
    if (progress)
        progress->steps = figures.steps;
    return figures;
}

OrderStatistics countTreeStatistics(SearchOrder order, const CellValues& values, const EmptyList& list, int jobs,
                                    long long stepCap, CountProgress* progress, const std::atomic<bool>* cancel)
{
    OrderStatistics figures;
    if (list.count == 0) {
        static_cast<SearchCount&>(figures) = kCompleteBoardCount;
        return figures;
    }
    const int threads = threadsFor(jobs);
    const SearchEngine engine(values, list);
    bool over = false;
    SearchCount counted;
    if (order == SearchOrder::Row) {
        // The row order's node counter is many times faster than its tree
        // with statistics: it tells whether the search ends within the cap
        // first, and the tree tallies only a search that does. The progress
        // stays at the figure counted meanwhile.
        counted = countToEndOrCap<PlainMeter>(order, engine, threads, stepCap, progress, cancel, over);
        if (!over && !isCancelled(cancel)) {
            CountProgress own;
            counted = countToEndOrCap<TallyingMeter>(order, engine, threads, stepCap, &own, cancel, over,
                                                     &figures.statistics);
        }
    } else {
        counted = countToEndOrCap<TallyingMeter>(order, engine, threads, stepCap, progress, cancel, over,
                                                 &figures.statistics);
    }
    if (!over || isCancelled(cancel)) {
        static_cast<SearchCount&>(figures) = counted;
        figures.interrupted = counted.interrupted || isCancelled(cancel);
        return figures;
    }

    // Past the cap, the statistics of exactly the steps up to it, with
    // their solutions and the first one's step: a walk in the search's
    // order that takes whole subtrees' statistics where they lie within the
    // cap and opens up the one it falls in. Its solutions and first
    // solution are shown as the walk finds them.
    figures.statistics = SearchStatistics{};
    Walk walk;
    walk.budget = stepCap;
    walk.cancel = cancel;
    walk.tally = &figures.statistics;
    walk.progress = progress;
    walk.show();
    const bool ended = withTreeOf(order, [&]<typename Tree>() {
        const typename Tree::Tables tables(values, list);
        if constexpr (std::is_same_v<Tree, RowTree>) {
            RowStatisticsCounter counter{threads, &engine, {}};
            return walkToCap<Tree>(tables, counter, threads, walk);
        } else {
            TreeCounter<Tree, TallyingMeter> counter{threads};
            return walkToCap<Tree>(tables, counter, threads, walk);
        }
    });
    walk.show();
    figures.steps = walk.used;
    figures.solutions = walk.solutions;
    figures.firstSolutionStep = walk.first;
    figures.interrupted = walk.cancelled || isCancelled(cancel);
    figures.exceeded = !ended && !figures.interrupted;
    if (progress)
        progress->steps = figures.steps;
    return figures;
}

} // namespace nonagrid
