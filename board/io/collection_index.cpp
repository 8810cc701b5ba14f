/*
 * Walks a text once, noting where every 64th puzzle starts and which puzzles fail to parse, then
 * answers reads from those notes. read reopens the text at the last noted start not past the
 * wanted puzzle and skips forward from there, so it relies on the text still being the one build
 * walked.
 */
#include "collection_index.h"

#include "messages.h"

#include <algorithm>

namespace nonagrid {

std::optional<CollectionIndex> CollectionIndex::build(TextInput input, const Progress& progress)
{
    // Progress is told about every this many bytes.
    constexpr std::uint64_t kProgressBytes = 1 << 20;
    CollectionIndex index;
    PuzzleReader reader(std::move(input));
    index.kind = &reader.format();
    DiscardEntries discard;
    ParseResult result;
    std::uint64_t told = 0;
    while (reader.next(discard, result)) {
        const int number = reader.puzzleNumber();
        // Keeps the starts of puzzles 1, 65, 129 and so on, the spacing by which read finds its
        // entry.
        if ((number - 1) % kStride == 0)
            index.starts.push_back(reader.puzzleStart());
        if (result) {
            index.brokenNumbers.push_back(number);
            if (number == 1)
                index.firstError = result;
        }
        index.count = number;
        if (progress && reader.input().offset() - told >= kProgressBytes) {
            told = reader.input().offset();
            if (!progress(told))
                return std::nullopt;
        }
    }
    // The last report comes however few bytes are new, and it can still cancel.
    if (progress && !progress(reader.input().offset()))
        return std::nullopt;
    return index;
}

CollectionIndex::Reopen CollectionIndex::reopenFile(const std::string& path)
{
    // Captures its own copy of path, so the caller's string need not outlive the function.
    return [path](const PuzzleStart& start) { return TextInput::openFile(path, start.offset, start.at); };
}

bool CollectionIndex::broken(int number) const
{
    return std::binary_search(brokenNumbers.begin(), brokenNumbers.end(), number);
}

ParseResult CollectionIndex::read(int number, const Reopen& reopen, EntrySink& sink) const
{
    if (number < 1 || number > count)
        return ReadError{SourcePosition{}, Reason{ReasonCode::NoSuchPuzzle, {number, 0, 0}}};
    if (number == 1 && firstError)
        return firstError;
    // Puzzle 130 uses starts[2], the start of puzzle 129, and then skips 1.
    const PuzzleStart& start = starts[static_cast<std::size_t>((number - 1) / kStride)];
    std::optional<TextInput> input = reopen(start);
    if (!input)
        return ReadError{start.at, Reason{ReasonCode::TextUnreadable}};
    PuzzleReader reader(std::move(*input), *kind);
    ParseResult result;
    if (!skipPuzzles(reader, (number - 1) % kStride) || !reader.next(sink, result))
        return ReadError{reader.input().position(), Reason{ReasonCode::TextChanged}};
    return result;
}

} // namespace nonagrid
