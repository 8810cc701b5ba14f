#pragma once

// A table of whatever the counts keep by a tuple of digit masks: their
// caches of a run's fillings and their memos of whole subtrees.

#include "digit_masks.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace nonagrid {

inline std::uint64_t hash64Of(std::uint64_t low, std::uint64_t high)
{
    const std::uint64_t h = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}
inline std::size_t hashOf(std::uint64_t low, std::uint64_t high) { return static_cast<std::size_t>(hash64Of(low, high)); }

// An open-addressing table keyed by two words (nine packed masks, say), of
// a fixed most size: full, it starts afresh.
template <typename Value>
class MaskTable {
public:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    struct alignas(32) Slot {
        std::uint64_t low = kFree;
        std::uint64_t high = 0;
        Value value{};
    };

    // The table's most memory, in bytes, and its starting size in slots.
    void setBudget(std::size_t bytes, std::size_t first)
    {
        maxSlots = std::bit_floor(std::max<std::size_t>(bytes / sizeof(Slot), 64));
        firstSlots = std::min(maxSlots, first);
        clear();
    }
    std::size_t bytes() const { return maxSlots * sizeof(Slot); }
    void clear()
    {
        slots.assign(firstSlots, Slot{});
        used = 0;
    }
    // The slot of the key, or nullptr.
    const Slot* lookup(std::uint64_t low, std::uint64_t high) const
    {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hashOf(low, high) & mask; slots[at].low != kFree; at = (at + 1) & mask)
            if (slots[at].low == low && slots[at].high == high)
                return &slots[at];
        return nullptr;
    }
    // Asks for the key's first slot from memory ahead of a look-up.
    void prefetch(std::uint64_t low, std::uint64_t high) const
    {
        __builtin_prefetch(&slots[hashOf(low, high) & (slots.size() - 1)]);
    }
    // The slot of the key: a free one (low == kFree) on a miss, to be filled
    // in with insert(), room made first (growing, or starting afresh).
    Slot& find(std::uint64_t low, std::uint64_t high)
    {
        if (4 * (used + 1) > 3 * slots.size())
            grow();
        const std::size_t mask = slots.size() - 1;
        std::size_t at = hashOf(low, high) & mask;
        while (slots[at].low != kFree) {
            if (slots[at].low == low && slots[at].high == high)
                return slots[at];
            at = (at + 1) & mask;
        }
        return slots[at];
    }
    void insert(Slot& slot, std::uint64_t low, std::uint64_t high, const Value& value)
    {
        slot.low = low;
        slot.high = high;
        slot.value = value;
        ++used;
    }

private:
    void grow()
    {
        if (slots.size() >= maxSlots) {
            clear();
            return;
        }
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.size() * 2, Slot{});
        const std::size_t mask = slots.size() - 1;
        for (const Slot& e : old) {
            if (e.low == kFree)
                continue;
            std::size_t at = hashOf(e.low, e.high) & mask;
            while (slots[at].low != kFree)
                at = (at + 1) & mask;
            slots[at] = e;
        }
    }

    std::vector<Slot> slots;
    std::size_t used = 0;
    std::size_t maxSlots = 64;
    std::size_t firstSlots = 64;
};

// A MaskTable that threads share: its keys split into segments by their
// hash, each segment a table of its own share of the memory under a lock
// of its own, so that threads seldom wait for one another and a full
// segment starts afresh alone. On one thread, nothing is locked.
template <typename Value>
class SharedMaskTable {
public:
    // The whole table's most memory, in bytes, for up to threads threads.
    SharedMaskTable(std::size_t bytes, int threads)
        : locking(threads > 1),
          segmentBits(threads > 1 ? std::countr_zero(std::bit_ceil(static_cast<unsigned>(kSegmentsAThread * threads))) : 0),
          segments(std::make_unique<Segment[]>(std::size_t{1} << segmentBits))
    {
        const std::size_t n = std::size_t{1} << segmentBits;
        for (std::size_t i = 0; i < n; ++i)
            segments[i].table.setBudget(bytes / n, std::max<std::size_t>(kFirstSlots / n, 64));
    }

    // The value kept by the key, into value: false when none is.
    bool lookup(std::uint64_t low, std::uint64_t high, Value& value) const
    {
        Segment& segment = segmentOf(low, high);
        const auto lock = lockOf(segment);
        if (const auto* slot = segment.table.lookup(low, high)) {
            value = slot->value;
            return true;
        }
        return false;
    }
    // The value kept by the key, unless one is already.
    void insert(std::uint64_t low, std::uint64_t high, const Value& value)
    {
        Segment& segment = segmentOf(low, high);
        const auto lock = lockOf(segment);
        auto& slot = segment.table.find(low, high);
        if (slot.low == MaskTable<Value>::kFree)
            segment.table.insert(slot, low, high, value);
    }
    std::size_t bytes() const
    {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < (std::size_t{1} << segmentBits); ++i)
            sum += segments[i].table.bytes();
        return sum;
    }

private:
    static constexpr int kSegmentsAThread = 16;
    static constexpr std::size_t kFirstSlots = 1024;

    struct alignas(64) Segment {
        std::mutex lock;
        MaskTable<Value> table;
    };

    // The segment by the hash's top bits: the table inside takes its slot
    // from the bottom ones.
    Segment& segmentOf(std::uint64_t low, std::uint64_t high) const
    {
        if (segmentBits == 0)
            return segments[0];
        return segments[hash64Of(low, high) >> (64 - segmentBits)];
    }
    std::unique_lock<std::mutex> lockOf(Segment& segment) const
    {
        return locking ? std::unique_lock<std::mutex>(segment.lock) : std::unique_lock<std::mutex>();
    }

    bool locking;
    int segmentBits;
    std::unique_ptr<Segment[]> segments;
};

// One thread's memo in front of a SharedMaskTable: a table of its own,
// asked first and with no lock, and the shared one behind it, asked and
// told only where the caller says the key's search is shared, that is
// where other threads may be counting it too. A thread that counts a
// search alone so never waits on a lock nor pulls another core's cache
// lines for keys no other thread will ask for. A key found behind is kept
// in front as well.
template <typename Value>
class FrontedMaskTable {
public:
    // bytes: the front table's most memory.
    FrontedMaskTable(SharedMaskTable<Value>& behind, std::size_t bytes) : behind(&behind)
    {
        front.setBudget(bytes, kFirstSlots);
    }

    bool lookup(std::uint64_t low, std::uint64_t high, Value& value, bool shared)
    {
        if (const auto* slot = front.lookup(low, high)) {
            value = slot->value;
            return true;
        }
        if (!shared || !behind->lookup(low, high, value))
            return false;
        keep(low, high, value);
        return true;
    }
    void insert(std::uint64_t low, std::uint64_t high, const Value& value, bool shared)
    {
        keep(low, high, value);
        if (shared)
            behind->insert(low, high, value);
    }
    // Forgets what the front keeps (not what is behind).
    void clear() { front.clear(); }

private:
    static constexpr std::size_t kFirstSlots = 1024;

    void keep(std::uint64_t low, std::uint64_t high, const Value& value)
    {
        auto& slot = front.find(low, high);
        if (slot.low == MaskTable<Value>::kFree)
            front.insert(slot, low, high, value);
    }

    SharedMaskTable<Value>* behind;
    MaskTable<Value> front;
};

// Nine masks of nine bits (digits 1..9) packed into two words.
inline void packMasks(const DigitMask* masks, int n, std::uint64_t& low, std::uint64_t& high)
{
    low = 0;
    high = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t m = masks[i] >> 1;
        if (i < 7)
            low |= m << (9 * i);
        else
            high |= m << (9 * (i - 7));
    }
}

} // namespace nonagrid
