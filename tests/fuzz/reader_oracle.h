#pragma once

// What every load must guarantee, checked on whatever the fuzzer makes up.
// A failed check aborts, which libFuzzer reports as a crash.

#include "board.h"
#include "puzzle_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace nonagrid::fuzz {

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken guarantee: %s\n", what);
        std::abort();
    }
}

// The list is strictly increasing and names exactly the empty cells.
template <typename Grid>
void checkEmptyList(const Grid& board, const EmptyList& list)
{
    require(list.count >= 0 && list.count <= kCells, "list count in range");
    int next = 0;
    for (int index = 0; index < kCells; ++index) {
        if (valueAt(board, index / kSize, index % kSize) != 0)
            continue;
        require(next < list.count && list.entries[next] == index, "list holds exactly the empty cells in order");
        ++next;
    }
    require(next == list.count, "list holds nothing else");
}

// The entries a text delivers, read literally: each of the first count
// entries, repeats included, while there are not too many to replay.
struct LiteralEntries {
    bool countRead = false;
    bool firstComplete = false;
    bool replayed = false; // false when the count is too large to replay
    int count = 0;
};

template <typename Visit>
LiteralEntries replayEntries(std::string_view text, Visit visit)
{
    constexpr int kReplayLimit = 20000;
    LiteralEntries result;
    PuzzleScanner scanner(text);
    result.countRead = scanner.readNumber(result.count);
    if (!result.countRead)
        return result;
    if (result.count <= 0) {
        result.firstComplete = true;
        result.replayed = true;
        return result;
    }
    PuzzleEntry entry;
    result.firstComplete = scanner.readEntry(entry) == 3;
    if (!result.firstComplete || result.count > kReplayLimit)
        return result;
    result.replayed = true;
    visit(entry);
    for (int i = 1; i < result.count; ++i) {
        scanner.readEntry(entry);
        visit(entry);
    }
    return result;
}

} // namespace nonagrid::fuzz
