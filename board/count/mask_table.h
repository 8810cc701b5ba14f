#pragma once

// A table of whatever the counts keep by a tuple of digit masks: their
// caches of a run's fillings and their memos of whole subtrees.

#include "digit_masks.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nonagrid {

inline std::size_t hashOf(std::uint64_t low, std::uint64_t high)
{
    const std::uint64_t h = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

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
