#pragma once

// An index of the puzzles of a text, made in one walk, so that puzzle N is
// read from near where it starts instead of from the text's beginning.
//
// Only every kStride-th start is kept (and which puzzles are broken), so a
// file of many millions of puzzles indexes in a few megabytes; reading
// puzzle N reads past at most kStride - 1 puzzles before it.

#include "puzzle_formats.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nonagrid {

class CollectionIndex {
public:
    static constexpr int kStride = 64;
    // Told how many bytes have been read so far, now and then; false
    // cancels the walk.
    using Progress = std::function<bool(std::uint64_t bytesRead)>;
    // The text again, resumed where a puzzle starts; nothing when it can no
    // longer be opened.
    using Reopen = std::function<std::optional<TextInput>(const PuzzleStart& start)>;

    // Walks the whole text once; nothing when progress cancelled it.
    static std::optional<CollectionIndex> build(TextInput input, const Progress& progress = {});
    // Reopens the file at path.
    static Reopen reopenFile(const std::string& path);

    const PuzzleFormat& format() const { return *kind; }
    // How many puzzles the text holds (an empty one holds one, broken).
    int size() const { return count; }
    // Whether puzzle number (from 1) cannot be read.
    bool broken(int number) const;

    // Reads puzzle number (1..size()) into sink: nothing when it was read,
    // else why not (the reading error, or that the text cannot be opened).
    ParseResult read(int number, const Reopen& reopen, EntrySink& sink) const;

private:
    const PuzzleFormat* kind = nullptr;
    int count = 0;
    std::vector<PuzzleStart> starts;  // of puzzles 1, 1 + kStride, ...
    std::vector<int> brokenNumbers;   // in increasing order
    std::optional<ReadError> firstError; // puzzle 1's, which only a read from the beginning finds
};

} // namespace nonagrid
