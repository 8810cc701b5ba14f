#include "mask_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace nonagrid {
namespace {

// A value that tells which key it was kept by, in every one of its words,
// so that a value read half-written, or another key's, shows.
struct Tagged {
    std::uint64_t words[4] = {};

    static Tagged of(std::uint64_t low, std::uint64_t high, std::uint64_t writer)
    {
        Tagged t;
        for (std::uint64_t i = 0; i < 4; ++i)
            t.words[i] = (low * 31 + high) ^ (i << 56);
        t.words[3] = writer; // who kept it: the rest is the key's alone
        return t;
    }
    bool isOf(std::uint64_t low, std::uint64_t high) const
    {
        for (std::uint64_t i = 0; i < 3; ++i)
            if (words[i] != ((low * 31 + high) ^ (i << 56)))
                return false;
        return true;
    }
};

// Keys as the counts make them: the high word never 0.
std::uint64_t highOf(std::uint64_t n) { return (n % 7 + 1) << 18; }

struct TableCase {
    const char* name;
    std::size_t bytes;
    int threads;
    bool keepsAll; // the budget holds every key
};

class SharedTable : public ::testing::TestWithParam<TableCase> {};

// Threads insert the same keys as one another and keys of their own, and
// look them up as they go: what a lookup finds is always the key's own
// value, whole; the first value kept for a key stays; where the budget
// holds them, every key is found at the end. A full segment starts afresh
// without ever giving a wrong value.
TEST_P(SharedTable, ThreadsInsertingTheSameAndDifferentKeys)
{
    // A power of two, so that each thread's odd stride meets every key.
    constexpr std::uint64_t kCommon = 1 << 14, kOwn = 1 << 12;
    const int threads = GetParam().threads;
    SharedMaskTable<Tagged> table(GetParam().bytes, threads);
    std::atomic<int> wrong{0}, foundOwnBeforeInsert{0};
    std::vector<std::thread> team;
    for (int t = 0; t < threads; ++t)
        team.emplace_back([&, t] {
            const auto writer = static_cast<std::uint64_t>(t);
            for (std::uint64_t n = 0; n < kCommon + kOwn; ++n) {
                // The common keys in a different order on each thread.
                const std::uint64_t low =
                    n < kCommon ? (n * (2 * writer + 1)) % kCommon : (writer + 1) << 40 | n;
                const std::uint64_t high = highOf(n);
                Tagged seen;
                if (table.lookup(low, high, seen)) {
                    if (!seen.isOf(low, high))
                        ++wrong;
                    if (n >= kCommon)
                        ++foundOwnBeforeInsert;
                    continue;
                }
                table.insert(low, high, Tagged::of(low, high, writer));
            }
        });
    for (std::thread& t : team)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(foundOwnBeforeInsert.load(), 0);

    // Looked up again after every thread is done, then kept again by
    // another writer: each key found is its own, still its first value.
    int found = 0;
    for (int t = 0; t < threads; ++t)
        for (std::uint64_t n = 0; n < kCommon + kOwn; ++n) {
            const std::uint64_t low = n < kCommon ? n : static_cast<std::uint64_t>(t + 1) << 40 | n;
            const std::uint64_t high = highOf(n);
            Tagged seen;
            if (!table.lookup(low, high, seen)) {
                EXPECT_FALSE(GetParam().keepsAll) << t << " " << n;
                continue;
            }
            ++found;
            EXPECT_TRUE(seen.isOf(low, high)) << t << " " << n;
            EXPECT_LT(seen.words[3], static_cast<std::uint64_t>(threads));
            if (!GetParam().keepsAll)
                continue; // keeping more may start a segment afresh
            table.insert(low, high, Tagged::of(low, high, 99));
            Tagged again;
            ASSERT_TRUE(table.lookup(low, high, again));
            EXPECT_EQ(again.words[3], seen.words[3]) << "a key kept twice took the second value";
        }
    // A budget too small for the keys lost some, and kept some.
    if (!GetParam().keepsAll) {
        EXPECT_GT(found, 0);
        EXPECT_LT(found, static_cast<int>(threads * (kCommon + kOwn)));
    }
}

// A key kept on one thread is found on another: the table is one for
// all, not one each.
TEST(SharedTableAcrossThreads, AKeyKeptOnOneThreadIsFoundOnAnother)
{
    SharedMaskTable<Tagged> table(std::size_t{1} << 20, 2);
    std::thread([&] { table.insert(5, highOf(5), Tagged::of(5, highOf(5), 1)); }).join();
    Tagged seen;
    ASSERT_TRUE(table.lookup(5, highOf(5), seen));
    EXPECT_TRUE(seen.isOf(5, highOf(5)));
    EXPECT_FALSE(table.lookup(6, highOf(5), seen));
}

// Two threads' memos in front of one shared table: what one keeps while
// its search is its own stays in front, out of the other's reach; what it
// keeps while the search is shared the other finds, and keeps in its own
// front from then on. Clearing a front forgets only what it alone kept.
TEST(FrontedTable, KeepsToItselfWhatItsSearchDoesNotShare)
{
    SharedMaskTable<Tagged> behind(std::size_t{1} << 20, 2);
    FrontedMaskTable<Tagged> mine(behind, std::size_t{1} << 16), theirs(behind, std::size_t{1} << 16);
    const std::uint64_t own = 1, common = 2, high = highOf(3);
    mine.insert(own, high, Tagged::of(own, high, 0), false);
    mine.insert(common, high, Tagged::of(common, high, 0), true);

    struct Look {
        FrontedMaskTable<Tagged>* memo;
        std::uint64_t low;
        bool shared;
        bool found;
    };
    auto check = [&](const char* when, std::initializer_list<Look> looks) {
        for (const Look& look : looks) {
            Tagged seen;
            const bool found = look.memo->lookup(look.low, high, seen, look.shared);
            EXPECT_EQ(found, look.found) << when << ": " << (look.memo == &mine ? "mine " : "theirs ") << look.low
                                         << (look.shared ? " shared" : " alone");
            if (found) {
                EXPECT_TRUE(seen.isOf(look.low, high)) << when;
            }
        }
    };
    check("kept", {{&mine, own, false, true},
                   {&mine, common, false, true},
                   {&theirs, own, true, false},
                   {&theirs, common, false, false}, // alone, the shared table is not asked
                   {&theirs, common, true, true}});
    // Found behind, now kept in their front: found there alone as well.
    check("found behind", {{&theirs, common, false, true}});

    mine.clear();
    check("cleared", {{&mine, own, true, false}, {&mine, common, false, false}, {&mine, common, true, true}});
}

INSTANTIATE_TEST_SUITE_P(Budgets, SharedTable,
                         ::testing::Values(TableCase{"one_thread", std::size_t{16} << 20, 1, true},
                                           TableCase{"four_threads", std::size_t{32} << 20, 4, true},
                                           TableCase{"eight_threads_small", std::size_t{256} << 10, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace nonagrid
