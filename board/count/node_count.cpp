#include "node_count.h"

#include "digit_masks.h"
#include "mask_table.h"
#include "search_facts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>

namespace nonagrid {

namespace {

using Mask = DigitMask;
constexpr Mask kDigits = kAllDigits;
constexpr int kUnits = 3 * kSize; // rows, then columns, then boxes
using Units = std::array<Mask, kUnits>;

// A run of listed cells of one row that follow each other in the list.
struct Run {
    int length = 0;
    std::uint8_t row = 0;
    std::array<std::uint8_t, kSize> column{}; // unit indices
    std::array<std::uint8_t, kSize> box{};
};

// A puzzle as the counter sees it: its runs, and the digits the givens put
// into each unit.
struct Layout {
    std::vector<Run> runs;
    std::vector<int> start; // the list position of each run's first cell
    int cells = 0;          // the list's
    Units givens{};
    bool empty = true;
    // For a run that starts a band below the first, the list being in row
    // order: the digits each column may still take below, else empty. The
    // search from such a run depends only on the columns' masks cut down to
    // these digits, since the rows and boxes below hold only givens.
    std::vector<std::array<Mask, kSize>> bandDigits;
    std::vector<char> bandStart; // bandDigits[r] is not empty
};

Layout layoutOf(const SearchEngine& engine)
{
    Layout layout;
    const EmptyList& list = engine.list();
    layout.givens = digitsInUnits(engine.values(), list);
    for (int p = 0; p < list.count; ++p) {
        const int row = list.entries[p] / kSize, column = list.entries[p] % kSize;
        if (layout.runs.empty() || layout.runs.back().row != row || layout.runs.back().length == kSize) {
            layout.runs.push_back(Run{0, static_cast<std::uint8_t>(row), {}, {}});
            layout.start.push_back(p);
        }
        Run& run = layout.runs.back();
        run.column[run.length] = static_cast<std::uint8_t>(kSize + column);
        run.box[run.length] = static_cast<std::uint8_t>(2 * kSize + boxOf(row, column));
        ++run.length;
    }
    layout.empty = list.count == 0;
    layout.cells = list.count;

    layout.bandDigits.assign(layout.runs.size(), {});
    bool rowOrder = true;
    for (int p = 1; p < list.count; ++p)
        rowOrder = rowOrder && list.entries[p - 1] < list.entries[p];
    for (std::size_t r = 1; rowOrder && r < layout.runs.size(); ++r) {
        if (layout.runs[r].row / 3 == layout.runs[r - 1].row / 3)
            continue;
        for (std::size_t q = r; q < layout.runs.size(); ++q) {
            const Run& run = layout.runs[q];
            for (int i = 0; i < run.length; ++i)
                layout.bandDigits[r][run.column[i] - kSize] |=
                    static_cast<Mask>(~(layout.givens[run.row] | layout.givens[run.box[i]]) & kDigits);
        }
    }
    for (const auto& digits : layout.bandDigits)
        layout.bandStart.push_back(digits != std::array<Mask, kSize>{} ? 1 : 0);
    return layout;
}

// The candidates of each cell of run as the board stands.
void candidatesOf(const Run& run, const Units& units, Mask* masks)
{
    const Mask row = units[run.row];
    for (int i = 0; i < run.length; ++i)
        masks[i] = static_cast<Mask>(~(row | units[run.column[i]] | units[run.box[i]]) & kDigits);
}

// Places (or takes back: the same flips) the digits of a filling of run,
// from its cell `from` on.
void toggleFilling(const Run& run, const std::uint8_t* digits, Units& units, int from = 0)
{
    Mask row = 0;
    for (int i = from; i < run.length; ++i) {
        const auto bit = static_cast<Mask>(1u << digits[i]);
        row |= bit;
        units[run.column[i]] ^= bit;
        units[run.box[i]] ^= bit;
    }
    units[run.row] ^= row;
}

// Counts complete fillings where their digits are not wanted.
struct FillingCount {
    long long count = 0;
    void operator()(const std::uint8_t*) { ++count; }
    void add(int fillings) { count += fillings; }
};

// What a walk through a run's fillings tells of its partial fillings
// beyond their number: nothing, for a plain count.
struct NoLevels {
    void partial(int) {}
    void deadEnd() {}
};

// The number of digits in a mask, from a table: a builtin count of bits
// takes a dozen instructions where the processor is not assumed to have one.
inline constexpr std::array<std::uint8_t, kDigits + 1> kDigitCount = [] {
    std::array<std::uint8_t, kDigits + 1> counts{};
    for (unsigned m = 0; m <= kDigits; ++m)
        counts[m] = static_cast<std::uint8_t>(std::popcount(m));
    return counts;
}();
inline int digitCount(unsigned mask) { return kDigitCount[mask]; }

// The last cells of a run, from cell `first` on (one, two or three of
// them), after used: each complete filling handed to visit (a FillingCount
// told only how many the last cell adds); returns the partial fillings met
// below the one standing, which the caller counts. Their number follows
// from the cells' candidates left, with no walk, and the walk to the
// complete fillings skips every digit after which the last cells have
// none.
template <typename Visit>
long long lastCells(const Mask* masks, int first, int length, Mask used, std::uint8_t* digits, Visit& visit)
{
    const unsigned c = masks[length - 1] & ~used & kDigits;
    auto each = [&](unsigned left) {
        if constexpr (std::is_same_v<Visit, FillingCount>) {
            visit.add(digitCount(left));
        } else {
            for (; left != 0; left &= left - 1) {
                digits[length - 1] = static_cast<std::uint8_t>(std::countr_zero(left));
                visit(digits);
            }
        }
    };
    if (length - first == 1) {
        each(c);
        return 0;
    }
    const unsigned b = masks[length - 2] & ~used & kDigits;
    // The last two cells, their digits all different, from bs and cs.
    auto lastTwo = [&](unsigned bs, unsigned cs) {
        for (; bs != 0; bs &= bs - 1) {
            const unsigned bit = bs & (0u - bs);
            if ((cs & ~bit) == 0)
                continue;
            digits[length - 2] = static_cast<std::uint8_t>(std::countr_zero(bit));
            each(cs & ~bit);
        }
    };
    if (length - first == 2) {
        lastTwo(b, c);
        return digitCount(b);
    }
    // Each digit of the third cell from the end leaves the one before the
    // last its candidates less that digit: a partial filling for each.
    const unsigned a = masks[first] & ~used & kDigits;
    for (unsigned as = a; as != 0; as &= as - 1) {
        const unsigned bit = as & (0u - as);
        const unsigned bs = b & ~bit, cs = c & ~bit;
        if (bs == 0 || cs == 0)
            continue;
        digits[first] = static_cast<std::uint8_t>(std::countr_zero(bit));
        lastTwo(bs, cs);
    }
    const int na = digitCount(a);
    return na + na * digitCount(b) - digitCount(a & b);
}

// Every complete filling of cells i.. of a run, all different from used
// and from each other, handed to visit with the digits so far; returns
// the consistent partial fillings met from cell i on, the one standing
// included, full fillings left out. Walked without recursion down to the
// last three cells, whose fillings are taken all at once. levels hears of
// each partial filling by the cells it fills, and of those with no digit
// for their next cell: where it listens, the walk goes down to the last
// cell.
template <typename Visit, typename Levels = NoLevels>
long long fillings(const Mask* masks, int i, int length, Mask used, std::uint8_t* digits, Visit& visit,
                   Levels&& levels = {})
{
    if (i == length) {
        visit(digits);
        return 0;
    }
    constexpr bool listens = !std::is_same_v<std::decay_t<Levels>, NoLevels>;
    const int from = i, last = length - 1;
    // Where the walk stops and the last cells are taken at once.
    const int tail = listens ? last : std::max(from, length - 3);
    // The last cell's digits left after used: each one a complete filling.
    auto complete = [&](Mask taken) {
        if constexpr (listens) {
            const unsigned left = masks[last] & ~taken & kDigits;
            levels.partial(last);
            if (left == 0)
                levels.deadEnd();
            if constexpr (std::is_same_v<Visit, FillingCount>) {
                visit.add(digitCount(left));
            } else {
                for (unsigned c = left; c != 0; c &= c - 1) {
                    digits[last] = static_cast<std::uint8_t>(std::countr_zero(c));
                    visit(digits);
                }
            }
            return 0LL;
        } else {
            return lastCells(masks, tail, length, taken, digits, visit);
        }
    };
    if (i == tail)
        return 1 + complete(used);
    std::array<Mask, kSize> usedAt{};
    std::array<unsigned, kSize> left{}; // the digits cell i has yet to take
    usedAt[i] = used;
    left[i] = masks[i] & ~used & kDigits;
    levels.partial(i);
    if (left[i] == 0)
        levels.deadEnd();
    long long nodes = 1;
    while (i >= from) {
        if (left[i] == 0) {
            --i;
            continue;
        }
        const unsigned bit = left[i] & (0u - left[i]);
        left[i] ^= bit;
        digits[i] = static_cast<std::uint8_t>(std::countr_zero(bit));
        const auto taken = static_cast<Mask>(usedAt[i] | bit);
        ++nodes;
        if (i + 1 == tail) {
            nodes += complete(taken);
            continue;
        }
        ++i;
        usedAt[i] = taken;
        left[i] = masks[i] & ~taken & kDigits;
        levels.partial(i);
        if (left[i] == 0)
            levels.deadEnd();
    }
    return nodes;
}

// What a count has found: prefixes short of a full list, and solutions.
struct Tally {
    long long prefixes = 0;
    long long solutions = 0;
    Tally& operator+=(const Tally& other)
    {
        prefixes += other.prefixes;
        solutions += other.solutions;
        return *this;
    }
    long long steps() const { return stepsFromPrefixes(prefixes, solutions); }
};

// What a run's cache keeps of a tuple of candidate masks: its partial
// fillings and its complete fillings, their digits in the cache's pool
// when they fit.
struct RunFillings {
    std::uint32_t nodes = 0; // at most 986,410 for nine cells
    std::uint32_t offset = 0;
    std::uint32_t count = 0; // complete fillings
    bool stored = false;     // their digits are in the pool
};

// The same where the count keeps statistics: the partial fillings by the
// cells they fill, and those that find no digit for their next cell.
struct TalliedFillings {
    std::uint32_t nodes = 0;
    std::uint32_t offset = 0;
    std::uint32_t count = 0;
    std::uint32_t deadEnds : 31 = 0;
    std::uint32_t stored : 1 = 0;
    // [i - 1]: the partial fillings of the run's first i cells, i from 1
    // (the one standing, of none, is the last filling of the run before).
    std::array<std::uint32_t, kSize - 1> partial{};
};

// One run's cache. A frame of the count works on a run only once at a
// time, and only deeper runs are worked on while it goes through a stored
// entry's fillings; so clearing a run's cache when it is full, at the
// moment a new tuple arrives, is safe.
template <typename Fillings>
class RunCache {
public:
    using Table = MaskTable<Fillings>;
    using Entry = typename Table::Slot;
    static_assert(sizeof(Entry) == (std::is_same_v<Fillings, RunFillings> ? 32 : 64),
                  "whole entries to a cache line");
    static constexpr std::uint64_t kFree = Table::kFree;

    void setBudget(std::size_t bytes, int length)
    {
        runLength = std::max(length, 1);
        table.setBudget(bytes / 2, 256);
        maxPool = bytes - std::min(bytes, table.bytes());
        clear();
    }
    void clear()
    {
        table.clear();
        pool.clear();
    }
    Entry& find(std::uint64_t low, std::uint64_t high) { return table.find(low, high); }
    void prefetch(std::uint64_t low, std::uint64_t high) const { table.prefetch(low, high); }
    void insert(Entry& slot, std::uint64_t low, std::uint64_t high, const Fillings& fillings)
    {
        table.insert(slot, low, high, fillings);
    }
    // Room in the pool for count fillings, or nullptr.
    std::uint8_t* room(std::uint32_t count, std::uint32_t& offset)
    {
        const std::size_t bytes = static_cast<std::size_t>(count) * runLength;
        if (pool.size() + bytes > maxPool)
            return nullptr;
        offset = static_cast<std::uint32_t>(pool.size());
        pool.resize(pool.size() + bytes);
        return pool.data() + offset;
    }
    const std::uint8_t* digits(std::uint32_t offset) const { return pool.data() + offset; }
    bool poolFull(std::uint32_t count) const
    {
        return pool.size() + static_cast<std::size_t>(count) * runLength > maxPool;
    }
    std::size_t poolLimit() const { return maxPool; }

private:
    Table table;
    std::vector<std::uint8_t> pool;
    std::size_t maxPool = 0;
    int runLength = 1;
};

// Exact counts of whole subtrees at the start of a band, keyed by the
// columns' masks cut down to the digits that matter, the band's run and
// the search: each thread's own, in front of one that all the threads of a
// count share, so that a subtree one thread has counted serves every other
// that counts the same search. The shared one is asked only while the
// search is shared.
using SharedBandMemo = SharedMaskTable<Tally>;

class BandMemo {
public:
    // bytes: the thread's own memo's memory.
    BandMemo(SharedBandMemo& behind, std::size_t bytes) : memo(behind, bytes) {}

    // Whether other threads may be counting the search too.
    void share(bool on) { shared = on; }
    // Forgets this thread's own subtrees, as its search changes.
    void clear() { memo.clear(); }

    bool lookup(std::size_t search, int r, const Mask* columns, Tally& figures)
    {
        std::uint64_t low, high;
        keyOf(search, r, columns, low, high);
        return memo.lookup(low, high, figures, shared);
    }
    void insert(std::size_t search, int r, const Mask* columns, const Tally& figures)
    {
        std::uint64_t low, high;
        keyOf(search, r, columns, low, high);
        memo.insert(low, high, figures, shared);
    }

private:
    // Nine masks take 63 bits of low and 18 of high; the run (under 81)
    // and the search go above them.
    static void keyOf(std::size_t search, int r, const Mask* columns, std::uint64_t& low, std::uint64_t& high)
    {
        packMasks(columns, kSize, low, high);
        high |= static_cast<std::uint64_t>(r) << 18 | static_cast<std::uint64_t>(search) << 25;
    }

    FrontedMaskTable<Tally> memo;
    bool shared = false;
};

// A thread's budget, split between its run caches, its own band memo and
// its share of the band memo the threads share. A count on one thread
// shares nothing. On many, the shared memo keeps the quarter it had before
// the threads had memos of their own, and these come out of the run
// caches: with half of it, one long search on every core repeated a third
// more work.
struct BudgetSplit {
    std::size_t runs = 0;
    std::size_t ownBands = 0;
    std::size_t sharedBands = 0;
};

BudgetSplit splitOf(std::size_t budget, int threads)
{
    const std::size_t bands = budget / 4;
    if (threads <= 1)
        return {budget - bands, bands, 0};
    return {budget - bands - bands / 2, bands / 2, bands};
}

// The statistics a count keeps as it goes: the placements by the cells
// they leave filled, and the dead ends.
struct DepthTally {
    std::array<std::uint64_t, kCells + 1> placements{};
    std::uint64_t deadEnds = 0;
};

// Whole subtrees at one band's start, as the band memo keeps them, for a
// count that keeps statistics on one thread: with each subtree, its dead
// ends and its placements at each depth below the band's start, those kept
// apart, as many to an entry as the list has cells below. Cleared when
// full.
class TalliedBandMemo {
public:
    struct Kept {
        Tally figures;
        std::uint64_t deadEnds = 0;
        std::size_t at = 0; // its placements in the store
    };
    using Table = MaskTable<Kept>;

    void setBudget(std::size_t bytes, int depths)
    {
        width = static_cast<std::size_t>(std::max(depths, 1));
        // A table of n slots holds up to 3n/4 entries, each with its row of
        // placements.
        const std::size_t perSlot = sizeof(typename Table::Slot) + 6 * width;
        table.setBudget(bytes / perSlot * sizeof(typename Table::Slot), 1024);
        most = table.bytes() / sizeof(typename Table::Slot) * 3 / 4 * width;
        clear();
    }
    void clear()
    {
        table.clear();
        store.clear();
    }
    const Kept* lookup(std::uint64_t low, std::uint64_t high) const
    {
        const typename Table::Slot* slot = table.lookup(low, high);
        return slot ? &slot->value : nullptr;
    }
    const std::uint64_t* placements(const Kept& kept) const { return store.data() + kept.at; }
    // Files a subtree's figures, its placements from below the band's start.
    void insert(std::uint64_t low, std::uint64_t high, const Tally& figures, std::uint64_t deadEnds,
                const std::uint64_t* placements)
    {
        if (store.size() + width > most)
            clear();
        if (store.capacity() < most)
            store.reserve(most);
        const std::size_t at = store.size();
        store.insert(store.end(), placements, placements + width);
        table.insert(table.find(low, high), low, high, Kept{figures, deadEnds, at});
    }

private:
    Table table;
    std::vector<std::uint64_t> store;
    std::size_t width = 1;
    std::size_t most = 0;
};

// A run with more complete fillings than this is searched again each time
// rather than stored.
constexpr std::uint32_t kMostStored = 4096;

// The partial fillings a tallied entry keeps, by the cells they fill.
struct EntryLevels {
    TalliedFillings& into;
    void partial(int i)
    {
        if (i > 0)
            ++into.partial[static_cast<std::size_t>(i - 1)];
    }
    void deadEnd() { ++into.deadEnds; }
};

// One search's memory on one thread: a cache for each run, sized from the
// thread's budget when the search changes, and the count's band memo.
// With Tallies, the caches keep what the statistics need as well, in fewer
// entries, and the thread has band memos of its own that keep them too,
// of memoBudget together.
template <bool Tallies>
class SearchCaches {
public:
    using Fillings = std::conditional_t<Tallies, TalliedFillings, RunFillings>;
    using Cache = RunCache<Fillings>;
    using Entry = typename Cache::Entry;

    SearchCaches(const BudgetSplit& split, SharedBandMemo& sharedBands, std::size_t memoBudget = 0)
        : budget(split.runs), memoBudget(memoBudget), bands(sharedBands, split.ownBands)
    {
        mapLargeBlocksApart();
    }

    // Makes the caches those of the search of layout (kept while it is the
    // same search).
    void prepare(const Layout& layout, std::size_t search)
    {
        if (search == current && !caches.empty())
            return;
        current = search;
        bands.clear();
        caches.resize(layout.runs.size());
        const std::size_t share = budget / std::max<std::size_t>(layout.runs.size(), 1);
        for (std::size_t i = 0; i < layout.runs.size(); ++i)
            caches[i].setBudget(share, layout.runs[i].length);
        if constexpr (Tallies) {
            int starts = 0;
            for (const char start : layout.bandStart)
                starts += start;
            tallied.resize(layout.runs.size());
            for (std::size_t i = 0; i < layout.runs.size(); ++i)
                tallied[i].setBudget(layout.bandStart[i] ? memoBudget / static_cast<std::size_t>(starts) : 0,
                                     layout.cells - layout.start[i]);
        }
    }

    std::size_t search() const { return current; }
    Cache& run(int r) { return caches[static_cast<std::size_t>(r)]; }
    BandMemo& band() { return bands; }
    TalliedBandMemo& talliedBand(int r) { return tallied[static_cast<std::size_t>(r)]; }

    // Searches a new tuple of run r and files it, its fillings too where
    // they fit.
    Entry& fill(int r, Entry& slot, const Mask* masks, int length, std::uint64_t low, std::uint64_t high, bool last)
    {
        Cache& cache = run(r);
        Fillings found{};
        std::uint32_t count = 0;
        std::uint8_t digits[kSize]{};
        long long nodes = 0;
        auto levels = [&] {
            if constexpr (Tallies)
                return EntryLevels{found};
            else
                return NoLevels{};
        };
        if (last) {
            FillingCount counted;
            nodes = fillings(masks, 0, length, 0, digits, counted, levels());
            count = static_cast<std::uint32_t>(counted.count);
        } else {
            auto keep = [&](const std::uint8_t* filled) {
                if (count < kMostStored)
                    std::copy(filled, filled + length, scratch.data() + static_cast<std::size_t>(count) * length);
                ++count;
            };
            nodes = fillings(masks, 0, length, 0, digits, keep, levels());
        }
        found.nodes = static_cast<std::uint32_t>(nodes);
        found.count = count;
        const bool store = !last && count <= kMostStored &&
                           static_cast<std::size_t>(count) * length <= cache.poolLimit();
        Entry* entry = &slot;
        if (store && cache.poolFull(count)) {
            cache.clear();
            entry = &cache.find(low, high);
        }
        // A tuple with no complete filling is stored as it is: it has none
        // to hand on, and no digits to keep.
        if (store && count == 0) {
            found.stored = true;
        } else if (store) {
            if (std::uint8_t* room = cache.room(count, found.offset)) {
                std::copy(scratch.data(), scratch.data() + static_cast<std::size_t>(count) * length, room);
                found.stored = true;
            }
        }
        cache.insert(*entry, low, high, found);
        return *entry;
    }

private:
    std::size_t budget;
    std::size_t memoBudget;
    BandMemo bands;
    std::size_t current = ~std::size_t{0};
    std::vector<Cache> caches;
    std::vector<TalliedBandMemo> tallied;
    std::array<std::uint8_t, kMostStored * kSize> scratch{};
};

// When a count gives up, and the steps it shows on the way: it stops on
// cancel or once past its step limit, and now and then puts the steps of
// the prefixes and solutions met so far into the progress. Once stopped,
// it stays stopped until resumed.
class CountWatch {
public:
    CountWatch(const std::atomic<bool>* cancel, CountProgress* progress) : cancel(cancel), progress(progress) {}

    void watch(const std::atomic<bool>* flag) { cancel = flag; }
    // Gives up a count once the steps met pass limit (negative: never).
    void limitTo(long long limit) { stepLimit = limit; }
    // Keeps the progress as it is (a walk that meets again what was shown).
    void mute(bool on) { muted = on; }
    void resume() { stop = false; }
    bool stopped() const { return stop; }

    // A new subtree: nothing of it met, nothing shown.
    void restart()
    {
        seen = Tally{};
        shown = 0;
    }
    void met(long long prefixes) { seen.prefixes += prefixes; }
    void met(const Tally& figures) { seen += figures; }

    // Whether the count gives up as a run starts. A count of its own gives
    // up as soon as it passes its limit; one of many, once the steps they
    // have shown together pass it.
    bool stopsHere()
    {
        if (stop)
            return true;
        if (stepLimit >= 0 && !progress && stepsInSubtree(seen.prefixes, seen.solutions) > stepLimit)
            return stop = true;
        if (cancelCheckDue(++starts, kCancelCheckStarts)) {
            if (isCancelled(cancel))
                return stop = true;
            show();
            if (stepLimit >= 0 && progress && progress->steps.load(std::memory_order_relaxed) > stepLimit)
                return stop = true;
        }
        return false;
    }

    // The rest of a subtree's steps, figures counted whole, into the
    // progress at its end.
    void showEnd(const Tally& figures)
    {
        if (progress)
            progress->steps += std::max(0LL, stepsInSubtree(figures.prefixes, figures.solutions) - shown);
    }

private:
    // The steps met so far (every prefix and solution of the subtree is met
    // once, in a run's entry or a band's memo) into the progress.
    void show()
    {
        if (!progress || muted)
            return;
        const long long now = stepsInSubtree(seen.prefixes, seen.solutions);
        progress->steps += now - shown;
        shown = now;
    }

    const std::atomic<bool>* cancel;
    CountProgress* progress;
    long long stepLimit = -1;
    Tally seen;          // the prefixes and solutions met in this subtree so far
    long long shown = 0; // the steps of them put into the progress
    unsigned starts = 0;
    bool muted = false;
    bool stop = false;
};

// Counts subtrees of a search run by run, from its caches: each run's
// fillings from its tuple of candidate masks, each band's subtree from
// its columns' masks where it is known. With Tallies, the statistics of
// what it counts go into tally as well, every placement but those that
// stand when a count begins.
template <bool Tallies>
class SubtreeCounter {
public:
    using Caches = SearchCaches<Tallies>;

    SubtreeCounter(Caches& caches, CountWatch& watch) : caches(caches), watch(watch) {}

    void prepare(const Layout& layout, std::size_t search)
    {
        caches.prepare(layout, search);
        runs = &layout.runs;
        starts = layout.start.data();
        cells = layout.cells;
        bandDigits = &layout.bandDigits;
        bandStart = layout.bandStart.data();
        batches.resize(std::max(batches.size(), layout.runs.size() + 1));
        for (auto& batch : batches)
            batch.reserve(kBatch);
        keys.resize(std::max(keys.size(), (layout.runs.size() + 1) * kBatch));
    }
    const Run& run(int r) const { return (*runs)[static_cast<std::size_t>(r)]; }
    bool isLast(int r) const { return r + 1 == static_cast<int>(runs->size()); }

    // The figures of the subtree from run r on, the earlier runs filled as
    // units says.
    Tally count(int r, Units& units)
    {
        const long long solutionsBefore = solutions;
        const long long prefixes = from(r, units);
        return Tally{prefixes, solutions - solutionsBefore};
    }

    // The same for the subtree below cell `filled` of run r, the run's
    // earlier cells filled as units says.
    Tally countInside(int r, int filled, const Units& units)
    {
        const long long solutionsBefore = solutions;
        const Run& here = run(r);
        Mask masks[kSize]{};
        candidatesOf(here, units, masks);
        const bool last = isLast(r);
        std::uint64_t* placed = tally.placements.data() + starts[r];
        long long found = 0;
        long long nodes = 0;
        std::uint8_t digits[kSize]{};
        auto visit = [&](const std::uint8_t* done) {
            if constexpr (Tallies)
                ++placed[here.length];
            if (last) {
                ++found;
                return;
            }
            Units board = units;
            toggleFilling(here, done, board, filled);
            nodes += from(r + 1, board);
        };
        if constexpr (Tallies) {
            struct Levels {
                DepthTally& tally;
                std::uint64_t* placed;
                int filled;
                void partial(int i)
                {
                    if (i > filled)
                        ++placed[i];
                }
                void deadEnd() { ++tally.deadEnds; }
            };
            nodes += fillings(masks, filled, here.length, 0, digits, visit, Levels{tally, placed, filled});
        } else {
            nodes += fillings(masks, filled, here.length, 0, digits, visit);
        }
        return Tally{nodes, solutions - solutionsBefore + found};
    }

    // What the counts have placed since tally was last cleared.
    DepthTally tally;

private:
    using Entry = typename Caches::Entry;

    // A board's key in a run's cache or a band's memo.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };

    // The prefixes from run r on; the solutions met go into solutions.
    long long from(int r, const Units& units) { return boardsFrom(r, &units, 1); }

    // The prefixes of the subtrees of n boards, each standing at the start
    // of run r. The boards of one run are worked on in batches of up to
    // kBatch: first every board's entry is asked for from memory, then the
    // entries are read, so that the waits for memory overlap.
    long long boardsFrom(int r, const Units* boards, std::size_t n)
    {
        return bandStart[r] ? bandsFrom(r, boards, n) : runsFrom(r, boards, n);
    }

    // At the start of a band: each board's subtree from its band's memo,
    // or counted and filed there.
    long long bandsFrom(int r, const Units* boards, std::size_t n)
    {
        const auto& digits = (*bandDigits)[static_cast<std::size_t>(r)];
        if constexpr (Tallies)
            return talliedBandsFrom(r, boards, n, digits);
        BandMemo& memo = caches.band();
        long long prefixes = 0;
        for (std::size_t b = 0; b < n; ++b) {
            Mask columns[kSize];
            for (int c = 0; c < kSize; ++c)
                columns[c] = static_cast<Mask>(boards[b][kSize + c] & digits[c]);
            Tally known;
            if (memo.lookup(caches.search(), r, columns, known)) {
                solutions += known.solutions;
                watch.met(known);
                prefixes += known.prefixes;
                continue;
            }
            const long long solutionsBefore = solutions;
            const long long subtree = runsFrom(r, &boards[b], 1);
            prefixes += subtree;
            if (!watch.stopped())
                memo.insert(caches.search(), r, columns, Tally{subtree, solutions - solutionsBefore});
        }
        return prefixes;
    }

    // The same with statistics, from the thread's own band memos, which
    // keep each subtree's placements and dead ends beside its figures.
    long long talliedBandsFrom(int r, const Units* boards, std::size_t n, const std::array<Mask, kSize>& digits)
    {
        TalliedBandMemo& memo = caches.talliedBand(r);
        // The placements below the band's start.
        std::uint64_t* below = tally.placements.data() + starts[r] + 1;
        const int depths = cells - starts[r];
        long long prefixes = 0;
        for (std::size_t b = 0; b < n; ++b) {
            Mask columns[kSize];
            for (int c = 0; c < kSize; ++c)
                columns[c] = static_cast<Mask>(boards[b][kSize + c] & digits[c]);
            std::uint64_t low, high;
            packMasks(columns, kSize, low, high);
            if (const TalliedBandMemo::Kept* known = memo.lookup(low, high)) {
                solutions += known->figures.solutions;
                watch.met(known->figures);
                tally.deadEnds += known->deadEnds;
                const std::uint64_t* kept = memo.placements(*known);
                for (int d = 0; d < depths; ++d)
                    below[d] += kept[d];
                prefixes += known->figures.prefixes;
                continue;
            }
            std::array<std::uint64_t, kCells> before;
            std::copy(below, below + depths, before.begin());
            const std::uint64_t deadEndsBefore = tally.deadEnds;
            const long long solutionsBefore = solutions;
            const long long subtree = runsFrom(r, &boards[b], 1);
            prefixes += subtree;
            if (!watch.stopped()) {
                for (int d = 0; d < depths; ++d)
                    before[static_cast<std::size_t>(d)] = below[d] - before[static_cast<std::size_t>(d)];
                memo.insert(low, high, Tally{subtree, solutions - solutionsBefore}, tally.deadEnds - deadEndsBefore,
                            before.data());
            }
        }
        return prefixes;
    }

    // A run's entry's placements and dead ends into tally.
    void tallyEntry(int r, int length, const TalliedFillings& found)
    {
        std::uint64_t* placed = tally.placements.data() + starts[r];
        for (int i = 1; i < length; ++i)
            placed[i] += found.partial[static_cast<std::size_t>(i - 1)];
        placed[length] += found.count;
        tally.deadEnds += found.deadEnds;
    }

    // Each board's fillings of run r from the run's cache (searched and
    // filed where new), the boards they make handed on to the next run.
    long long runsFrom(int r, const Units* boards, std::size_t n)
    {
        const Run& here = run(r);
        auto& cache = caches.run(r);
        Key* keys = keysOf(r);
        for (std::size_t b = 0; b < n; ++b) {
            Mask masks[kSize]{};
            candidatesOf(here, boards[b], masks);
            packMasks(masks, here.length, keys[b].low, keys[b].high);
            cache.prefetch(keys[b].low, keys[b].high);
        }
        const bool last = isLast(r);
        std::vector<Units>& next = batches[static_cast<std::size_t>(r) + 1];
        long long nodes = 0;
        // The board of one filling into the next batch, the batch counted
        // when full.
        auto handOn = [&](const Units& board, const std::uint8_t* digits) {
            next.push_back(board);
            toggleFilling(here, digits, next.back());
            if (next.size() == kBatch) {
                nodes += boardsFrom(r + 1, next.data(), next.size());
                next.clear();
            }
        };
        for (std::size_t b = 0; b < n; ++b) {
            if (watch.stopsHere())
                break;
            const Key key = keys[b];
            Entry* entry = &cache.find(key.low, key.high);
            if (entry->low == Caches::Cache::kFree) {
                Mask masks[kSize]{};
                candidatesOf(here, boards[b], masks);
                entry = &caches.fill(r, *entry, masks, here.length, key.low, key.high, last);
            }
            const auto& found = entry->value;
            if constexpr (Tallies)
                tallyEntry(r, here.length, found);
            watch.met(found.nodes);
            nodes += found.nodes;
            if (last) {
                solutions += found.count;
                watch.met(Tally{0, found.count});
                continue;
            }
            // Only later runs are worked on while the fillings are handed
            // on, so the entry and its digits stay where they are.
            if (found.stored) {
                const std::uint8_t* digits = cache.digits(found.offset);
                for (std::uint32_t k = 0; k < found.count; ++k, digits += here.length)
                    handOn(boards[b], digits);
                continue;
            }
            Mask masks[kSize]{};
            candidatesOf(here, boards[b], masks);
            std::uint8_t digits[kSize]{};
            auto visit = [&](const std::uint8_t* filled) { handOn(boards[b], filled); };
            fillings(masks, 0, here.length, 0, digits, visit);
        }
        if (!next.empty()) {
            nodes += boardsFrom(r + 1, next.data(), next.size());
            next.clear();
        }
        return nodes;
    }

    Key* keysOf(int r) { return keys.data() + static_cast<std::size_t>(r) * kBatch; }

    static constexpr std::size_t kBatch = 64;

    Caches& caches;
    CountWatch& watch;
    const std::vector<Run>* runs = nullptr;
    const int* starts = nullptr;
    int cells = 0;
    const std::vector<std::array<Mask, kSize>>* bandDigits = nullptr;
    const char* bandStart = nullptr;
    long long solutions = 0; // met by this counter, ever: the figures are differences of it
    // Each run's batch of boards waiting to be counted, and its keys.
    std::vector<std::vector<Units>> batches;
    std::vector<Key> keys;
};

// The walk to a search's first solution: the runs' fillings in the
// search's order, each subtree before the one holding the solution counted
// whole (from the subtrees counted already where it can), the partial
// fillings met on the way one by one. The subtrees counted already need
// go only as far as the first with a solution: the walk never looks at
// the figures of those after it.
class FirstSolutionWalk {
public:
    FirstSolutionWalk(SubtreeCounter<false>& counter, const CountWatch& watch, const std::map<Units, Tally>& counted,
                      int level)
        : counter(counter), watch(watch), known(counted), knownLevel(level)
    {
    }

    // The prefixes before the first solution in the subtree from run r on,
    // the one standing included; -1 when there is none, or the walk was
    // stopped.
    long long from(int r, Units& units)
    {
        const Run& run = counter.run(r);
        Mask masks[kSize]{};
        candidatesOf(run, units, masks);
        const bool last = counter.isLast(r);
        long long before = 0;
        long long found = -1;
        std::uint8_t digits[kSize]{};
        auto walk = [&](auto& self, int i, Mask used) -> void {
            if (found >= 0 || watch.stopped())
                return;
            if (i == run.length) {
                if (last) {
                    found = before;
                    return;
                }
                toggleFilling(run, digits, units);
                const Tally subtree = below(r + 1, units);
                if (subtree.solutions > 0) {
                    const long long inside = from(r + 1, units);
                    if (inside >= 0)
                        found = before + inside;
                } else {
                    before += subtree.prefixes;
                }
                toggleFilling(run, digits, units);
                return;
            }
            ++before;
            for (unsigned c = masks[i] & ~used & kDigits; c != 0 && found < 0; c &= c - 1) {
                const int d = std::countr_zero(c);
                digits[i] = static_cast<std::uint8_t>(d);
                self(self, i + 1, static_cast<Mask>(used | (1u << d)));
            }
        };
        walk(walk, 0, 0);
        return watch.stopped() ? -1 : found;
    }

private:
    // The figures of the subtree from run r on: those counted already, or
    // added up from them, or counted now.
    Tally below(int r, Units& units)
    {
        if (r == knownLevel) {
            const auto found = known.find(units);
            return found != known.end() ? found->second : Tally{};
        }
        if (r > knownLevel)
            return counter.count(r, units);
        const Run& run = counter.run(r);
        Mask masks[kSize]{};
        candidatesOf(run, units, masks);
        Tally sum;
        std::uint8_t digits[kSize]{};
        auto visit = [&](const std::uint8_t* filled) {
            toggleFilling(run, filled, units);
            sum += below(r + 1, units);
            toggleFilling(run, filled, units);
        };
        sum.prefixes += fillings(masks, 0, run.length, 0, digits, visit);
        return sum;
    }

    SubtreeCounter<false>& counter;
    const CountWatch& watch;
    const std::map<Units, Tally>& known;
    int knownLevel;
};

// The statistics of a subtree from what its count tallied, its root's
// placement, where it has one, leaving root cells filled.
SearchStatistics statisticsFrom(const DepthTally& tally, int root, const Tally& figures)
{
    SearchStatistics statistics;
    statistics.placementsByDepth = tally.placements;
    if (root > 0)
        ++statistics.placementsByDepth[static_cast<std::size_t>(root)];
    for (std::size_t d = 1; d < statistics.placementsByDepth.size(); ++d) {
        statistics.placements += statistics.placementsByDepth[d];
        if (statistics.placementsByDepth[d] > 0)
            statistics.deepest = static_cast<int>(d);
    }
    statistics.backs = static_cast<std::uint64_t>(figures.prefixes);
    statistics.deadEnds = tally.deadEnds;
    return statistics;
}

// One thread's counts, one search at a time, with its caches; with
// Tallies, their statistics too.
template <bool Tallies>
class RunCounter {
public:
    // budget: the run caches' memory; memoBudget, with Tallies, that of the
    // thread's own band memos.
    RunCounter(const BudgetSplit& split, SharedBandMemo& sharedBands, const std::atomic<bool>* cancel,
               CountProgress* progress, std::size_t memoBudget = 0)
        : caches(split, sharedBands, memoBudget), watch(cancel, progress), counter(caches, watch)
    {
    }

    // Whether other threads may be counting the same search.
    void share(bool on) { caches.band().share(on); }

    // Counts the subtree from run r on, the earlier runs filled as units says.
    // The steps counted go into the progress as the count goes, not only at
    // its end: one subtree of a board with few givens may never end.
    Tally count(const Layout& layout, std::size_t search, int r, Units units)
    {
        counter.prepare(layout, search);
        watch.restart();
        const Tally figures = counter.count(r, units);
        watch.showEnd(figures);
        return figures;
    }

    // The prefixes that come before the search's first solution in its
    // order, the empty one included; -1 when there is none. counted: the
    // figures of the subtrees from run level on, already counted, in the
    // search's order up to the first that holds a solution.
    long long beforeFirstSolution(const Layout& layout, std::size_t search, const std::map<Units, Tally>& counted,
                                  int level)
    {
        counter.prepare(layout, search);
        watch.mute(true);
        FirstSolutionWalk walk(counter, watch, counted, level);
        Units units = layout.givens;
        const long long before = walk.from(0, units);
        watch.mute(false);
        return before;
    }
    bool stopped() const { return watch.stopped(); }

    // The subtree below the board where the list's first `filled` cells
    // stand as units says, given up once it passes maxSteps steps or
    // cancel is set (false then). The caches stay valid when it gives up,
    // since a run's entry is filed whole and a band's only once counted.
    // With Tallies, statistics gets the subtree's, its root's placement
    // among them.
    bool countAt(const Layout& layout, int filled, Units units, long long maxSteps,
                 const std::atomic<bool>* cancelFlag, Tally& figures, SearchStatistics* statistics = nullptr)
    {
        const int root = filled;
        counter.prepare(layout, 0);
        counter.tally = DepthTally{};
        watch.watch(cancelFlag);
        watch.limitTo(maxSteps);
        watch.resume();
        watch.restart();
        int r = 0;
        while (filled >= counter.run(r).length) {
            filled -= counter.run(r).length;
            ++r;
        }
        figures = filled == 0 ? counter.count(r, units) : counter.countInside(r, filled, units);
        watch.limitTo(-1);
        if (watch.stopped())
            return false;
        if (statistics)
            *statistics = statisticsFrom(counter.tally, root, figures);
        return true;
    }

    // Gives up a count once the steps shown pass limit.
    void limitTo(long long limit) { watch.limitTo(limit); }

private:
    SearchCaches<Tallies> caches;
    CountWatch watch;
    SubtreeCounter<Tallies> counter;
};

// A subtree to count: the board with the first runs filled.
struct Task {
    std::size_t search = 0;
    int run = 0;
    Units units{};
    double weight = 1.0;
};

// Splits a search run by run into subtrees until there are at least wanted
// (never the last run, nor past a level of more than kMostTasks); the
// prefixes worked on above them go into above, and the share of the search
// found empty on the way (boards where a run has no filling) into settled.
constexpr std::size_t kMostTasks = std::size_t{1} << 20;

std::vector<Task> split(const Layout& layout, std::size_t search, std::size_t wanted, Tally& above, double& settled)
{
    std::vector<Task> tasks{Task{search, 0, layout.givens, 1.0}};
    const int runs = static_cast<int>(layout.runs.size());
    for (int r = 0; r + 1 < runs && tasks.size() < wanted; ++r) {
        std::vector<Task> below;
        long long nodes = 0;
        double empty = 0;
        bool tooMany = false;
        for (const Task& task : tasks) {
            const Run& run = layout.runs[r];
            Mask masks[kSize]{};
            candidatesOf(run, task.units, masks);
            std::vector<Task> children;
            std::uint8_t digits[kSize]{};
            auto visit = [&](const std::uint8_t* filled) {
                Task child{search, r + 1, task.units, 0.0};
                toggleFilling(run, filled, child.units);
                children.push_back(child);
            };
            nodes += fillings(masks, 0, run.length, 0, digits, visit);
            if (children.empty())
                empty += task.weight;
            for (Task& child : children) {
                child.weight = task.weight / static_cast<double>(children.size());
                below.push_back(child);
            }
            if (below.size() > kMostTasks) {
                tooMany = true;
                break;
            }
        }
        if (tooMany)
            break;
        above.prefixes += nodes;
        settled += empty;
        tasks = std::move(below);
    }
    return tasks;
}

// A thread takes this share of a search's subtrees left, over the threads,
// at a time.
constexpr std::size_t kBlockShare = 2;

// How far the subtrees of one search, tasks [first, end), are handed out;
// a cache line to each search, since every thread that counts it takes
// from next.
struct alignas(64) Dealing {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> remaining{0}; // not yet counted
    // The subtrees before this one are all counted, none with a solution.
    std::atomic<std::size_t> counted{0};
    // The threads that have taken up the search: while one alone counts
    // it, it keeps its subtrees to itself.
    std::atomic<int> workers{0};
    std::size_t first = 0;
    std::size_t end = 0;

    // The next block of subtrees, [from, to): 1 / (kBlockShare * threads)
    // of those left, so that a thread's block holds neighbours, which meet
    // the same fillings in its caches, while the last go one by one. False
    // when none is left.
    bool take(int threads, std::size_t& from, std::size_t& to)
    {
        std::size_t at = next.load(std::memory_order_relaxed);
        for (;;) {
            if (at >= end)
                return false;
            const std::size_t block = std::max<std::size_t>(1, (end - at) / (kBlockShare * threads));
            if (next.compare_exchange_weak(at, at + block, std::memory_order_relaxed)) {
                from = at;
                to = at + block;
                return true;
            }
        }
    }
};

// The search with the most subtrees not yet handed out, into search; false
// when none is left.
bool mostLeft(const Dealing* dealt, std::size_t searches, std::size_t& search)
{
    std::size_t most = 0;
    for (std::size_t i = 0; i < searches; ++i) {
        const std::size_t next = dealt[i].next.load(std::memory_order_relaxed);
        const std::size_t left = next < dealt[i].end ? dealt[i].end - next : 0;
        if (left > most) {
            most = left;
            search = i;
        }
    }
    return most > 0;
}

} // namespace

std::size_t nodeCountBudget(int threads)
{
    return std::min(kNodeCountBudget, kNodeCountMemory / static_cast<std::size_t>(std::max(threads, 1)));
}

namespace {

std::vector<SearchCount> countLimited(const std::vector<SearchEngine>& engines, int jobs, CountProgress* progress,
                                      const std::atomic<bool>* cancel, std::size_t budget, long long stepLimit);

} // namespace

SearchCount countNodesToEnd(const SearchEngine& engine, int jobs, CountProgress* progress,
                            const std::atomic<bool>* cancel, std::size_t budget, long long stepLimit)
{
    return countLimited(std::vector<SearchEngine>{engine}, jobs, progress, cancel, budget, stepLimit).front();
}

std::vector<SearchCount> countNodesToEnd(const std::vector<SearchEngine>& engines, int jobs, CountProgress* progress,
                                         const std::atomic<bool>* cancel, std::size_t budget)
{
    return countLimited(engines, jobs, progress, cancel, budget, -1);
}

struct RowSubtreeCounter::State {
    Layout layout;
    SharedBandMemo bands{0, 1}; // on one thread, never asked
    std::unique_ptr<RunCounter<false>> plain;
    std::unique_ptr<RunCounter<true>> tallied;
    State(const SearchEngine& engine, std::size_t budget, bool statistics) : layout(layoutOf(engine))
    {
        BudgetSplit split = splitOf(budget, 1);
        if (statistics) {
            // Its band memos are its own, those of the statistics.
            const std::size_t memos = split.ownBands;
            split.ownBands = 0;
            tallied = std::make_unique<RunCounter<true>>(split, bands, nullptr, nullptr, memos);
        } else {
            plain = std::make_unique<RunCounter<false>>(split, bands, nullptr, nullptr);
        }
    }
};

RowSubtreeCounter::RowSubtreeCounter(const SearchEngine& engine, std::size_t budget, bool statistics)
    : state(std::make_unique<State>(engine, budget, statistics))
{
}

RowSubtreeCounter::~RowSubtreeCounter() = default;

bool RowSubtreeCounter::count(int filled, const UnitDigits& units, long long maxSteps,
                              const std::atomic<bool>* cancel, SubtreeCount& figures, SearchStatistics* statistics)
{
    Tally tally;
    const bool counted =
        state->tallied
            ? state->tallied->countAt(state->layout, filled, units, maxSteps, cancel, tally, statistics)
            : state->plain->countAt(state->layout, filled, units, maxSteps, cancel, tally);
    if (!counted)
        return false;
    figures = SubtreeCount{tally.prefixes, tally.solutions, 0, -1};
    return true;
}

namespace {

std::vector<SearchCount> countLimited(const std::vector<SearchEngine>& engines, int jobs, CountProgress* progress,
                                      const std::atomic<bool>* cancel, std::size_t budget, long long stepLimit)
{
    CountProgress own;
    if (stepLimit >= 0 && !progress)
        progress = &own;
    const int threads = threadsFor(jobs);
    budget = std::min(budget, nodeCountBudget(threads));
    std::vector<SearchCount> totals(engines.size());
    if (engines.empty())
        return totals;

    // Enough subtrees to keep every thread busy, each search's in its order.
    const std::size_t wanted = (256 * static_cast<std::size_t>(threads) + engines.size() - 1) / engines.size();
    std::vector<Layout> layouts;
    std::vector<Tally> tallies(engines.size());
    std::vector<Task> tasks;
    auto dealt = std::make_unique<Dealing[]>(engines.size());
    const double share = 1.0 / static_cast<double>(engines.size());
    for (std::size_t i = 0; i < engines.size(); ++i) {
        layouts.push_back(layoutOf(engines[i]));
        std::vector<Task> some;
        double settled = 0;
        if (!layouts.back().empty)
            some = split(layouts.back(), i, wanted, tallies[i], settled);
        dealt[i].first = tasks.size();
        dealt[i].next = tasks.size();
        dealt[i].counted = tasks.size();
        dealt[i].end = tasks.size() + some.size();
        dealt[i].remaining = some.size();
        tasks.insert(tasks.end(), some.begin(), some.end());
        if (progress) {
            progress->steps += stepsInSubtree(tallies[i].prefixes, 0LL);
            if (some.empty()) {
                addShare(progress->covered, share);
                ++progress->searchesDone;
            } else {
                addShare(progress->covered, settled * share);
            }
        }
    }

    std::vector<Tally> counted(tasks.size());
    std::vector<char> stopped(tasks.size(), 0);
    auto done = std::make_unique<std::atomic<bool>[]>(tasks.size());
    std::vector<long long> firstSteps(engines.size(), -1);
    // Where a search's first solution stands, from the prefixes before it:
    // found as soon as the subtrees up to the first with a solution are
    // counted, by the thread that counts the last of them, while the others
    // go on counting. The threads that count a subtree move the mark of
    // those counted on past every one counted; the mark and the subtrees'
    // flags are sequentially consistent, so that of two threads that count
    // neighbours at once, one sees the other's.
    auto moveOn = [&](std::size_t search, RunCounter<false>& counter) {
        Dealing& deal = dealt[search];
        std::size_t at = deal.counted.load();
        while (at < deal.end && done[at].load()) {
            if (!deal.counted.compare_exchange_weak(at, at + 1))
                continue;
            if (stopped[at] || counted[at].solutions > 0) {
                deal.counted.store(deal.end);
                if (stopped[at]) // cancelled or past the limit: not known
                    return;
                std::map<Units, Tally> subtrees;
                for (std::size_t t = deal.first; t <= at; ++t)
                    subtrees[tasks[t].units] = counted[t];
                counter.limitTo(-1);
                const long long before =
                    counter.beforeFirstSolution(layouts[search], search, subtrees, tasks[deal.first].run);
                counter.limitTo(stepLimit);
                if (before >= 0) // else cancelled on the way
                    firstSteps[search] =
                        firstSolutionStepFrom(before, static_cast<long long>(engines[search].list().count));
                return;
            }
            ++at;
        }
    };
    const BudgetSplit split = splitOf(budget, threads);
    SharedBandMemo bands(split.sharedBands * static_cast<std::size_t>(threads), threads);
    std::atomic<std::size_t> untouched{0};
#pragma omp parallel num_threads(threads)
    {
        RunCounter<false> counter(split, bands, cancel, progress);
        counter.limitTo(stepLimit);
        // A search of its own while any is untouched, its subtrees in their
        // order, so that the thread's caches serve one search long; then
        // the subtrees left of the search with the most of them.
        for (;;) {
            std::size_t search = untouched.fetch_add(1, std::memory_order_relaxed);
            if (search >= engines.size() && !mostLeft(dealt.get(), engines.size(), search))
                break;
            Dealing& deal = dealt[search];
            deal.workers.fetch_add(1, std::memory_order_relaxed);
            for (std::size_t from = 0, to = 0; deal.take(threads, from, to);) {
                counter.share(deal.workers.load(std::memory_order_relaxed) > 1);
                for (std::size_t i = from; i < to; ++i) {
                    const bool skipped = isCancelled(cancel);
                    if (skipped) {
                        stopped[i] = 1;
                    } else {
                        const Task& task = tasks[i];
                        counted[i] = counter.count(layouts[search], search, task.run, task.units);
                        stopped[i] = counter.stopped() ? 1 : 0;
                        if (progress && !stopped[i])
                            addShare(progress->covered, task.weight * share);
                    }
                    done[i].store(true);
                    moveOn(search, counter);
                    if (!skipped && deal.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1 && progress)
                        ++progress->searchesDone;
                }
            }
        }
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tallies[tasks[i].search] += counted[i];
        if (stopped[i])
            totals[tasks[i].search].interrupted = true;
    }
    for (std::size_t i = 0; i < engines.size(); ++i) {
        if (layouts[i].empty) {
            totals[i] = kCompleteBoardCount;
            continue;
        }
        totals[i].steps = std::max(0LL, tallies[i].steps());
        totals[i].solutions = tallies[i].solutions;
        if (!totals[i].interrupted)
            totals[i].firstSolutionStep = firstSteps[i];
    }
    return totals;
}

} // namespace

} // namespace nonagrid
