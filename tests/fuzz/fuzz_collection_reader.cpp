// Every puzzle of a collection on arbitrary bytes: each read again alone
// from where it starts and through the collection index gives the same;
// each that reads is written in every format and reads back equal, and
// written back into its text changes that puzzle alone.

#include "collection_index.h"
#include "puzzle_writers.h"
#include "reader_oracle.h"

using namespace nonagrid;
using fuzz::require;

namespace {

// How many puzzles of one input are checked.
constexpr int kChecked = 64;

struct Read {
    PuzzleStart start;
    CollectedEntries entries;
    ParseResult result;
};

// The same result, and the same entries; those a broken puzzle delivered
// before its error only when brokenToo.
bool same(const Read& a, const CollectedEntries& entries, const ParseResult& result, bool brokenToo)
{
    if (a.result.has_value() != result.has_value() ||
        (result && describe("", *a.result) != describe("", *result)))
        return false;
    if (result && !brokenToo)
        return true;
    if (a.entries.entries.size() != entries.entries.size() || a.entries.repeats != entries.repeats)
        return false;
    for (std::size_t i = 0; i < entries.entries.size(); ++i) {
        const auto& x = a.entries.entries[i];
        const auto& y = entries.entries[i];
        if (x.entry.row != y.entry.row || x.entry.column != y.entry.column || x.entry.value != y.entry.value ||
            !(x.at == y.at))
            return false;
    }
    return true;
}

TextInput resumedAt(std::string_view text, const PuzzleStart& start)
{
    TextInput input = TextInput::fromText(text.substr(start.offset));
    input.resumeAt(start.offset, start.at);
    return input;
}

// The givens as the desktop program stores them, when every one is a digit
// or empty and names a cell.
std::optional<CellValues> givensOf(const CollectedEntries& entries)
{
    CellValues values{};
    for (const auto& placed : entries.entries) {
        const PuzzleEntry& e = placed.entry;
        if (e.row < 0 || e.row >= kSize || e.column < 0 || e.column >= kSize || e.value < 0 || e.value > 9)
            return std::nullopt;
        values[e.row * kSize + e.column] = e.value;
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Read> puzzles;
    PuzzleReader reader(TextInput::fromText(text));
    const PuzzleFormat& format = reader.format();
    for (;;) {
        Read read;
        if (!reader.next(read.entries, read.result))
            break;
        read.start = reader.puzzleStart();
        require(reader.puzzleNumber() == static_cast<int>(puzzles.size()) + 1, "puzzles are numbered in order");
        require(puzzles.empty() || read.start.offset > puzzles.back().start.offset, "each puzzle starts further on");
        if (read.result)
            fuzz::checkErrorPosition(text, read.result->at);
        puzzles.push_back(std::move(read));
    }
    require(!puzzles.empty(), "a text holds at least one puzzle, if only a broken one");
    require(reader.size() == static_cast<int>(puzzles.size()), "the reader knows its size at the end");

    const std::optional<CollectionIndex> index = CollectionIndex::build(TextInput::fromText(text));
    require(index.has_value() && index->size() == static_cast<int>(puzzles.size()), "the index counts every puzzle");
    const CollectionIndex::Reopen reopen = [&](const PuzzleStart& start) {
        return std::optional<TextInput>(resumedAt(text, start));
    };

    for (int n = 1; n <= static_cast<int>(puzzles.size()) && n <= kChecked; ++n) {
        const Read& read = puzzles[n - 1];
        CollectedEntries viaIndex;
        const ParseResult indexed = index->read(n, reopen, viaIndex);
        require(same(read, viaIndex, indexed, false), "a puzzle read through the index is the puzzle read in order");
        require(index->broken(n) == read.result.has_value(), "the index knows which puzzles are broken");

        // Alone, from where it starts: an empty text's puzzle and native's
        // first start nowhere else.
        if (!(n == 1 && (read.result || !format.collection))) {
            PuzzleReader alone(resumedAt(text, read.start), format);
            CollectedEntries entries;
            ParseResult result;
            require(alone.next(entries, result), "a puzzle read alone is there");
            require(same(read, entries, result, true), "a puzzle read alone is the puzzle read in the collection");
        }

        if (read.result || read.entries.repeats > 0)
            continue;
        const std::optional<CellValues> givens = givensOf(read.entries);
        if (!givens)
            continue;
        // Its own givens written back change nothing in a collection, whose
        // cells are rewritten in place; other givens change that puzzle
        // and no other.
        const std::optional<ReplacedPuzzle> again = replacePuzzle(text, n, *givens);
        require(again.has_value(), "a puzzle that reads can be written back into its text");
        require(!format.collection || again->text == text, "its own givens written back change nothing");
        CellValues other = *givens;
        other[n % kCells] = other[n % kCells] == 0 ? 1 + n % 9 : 0;
        const std::optional<ReplacedPuzzle> changed = replacePuzzle(text, n, other);
        require(changed.has_value(), "other givens can be written back into its text");
        PuzzleReader after(TextInput::fromText(changed->text));
        require(after.format().name == format.name, "the text keeps its format");
        for (int m = 1;; ++m) {
            Read read2;
            if (!after.next(read2.entries, read2.result)) {
                require(m == static_cast<int>(puzzles.size()) + 1, "the text keeps its number of puzzles");
                break;
            }
            require(m <= static_cast<int>(puzzles.size()), "the text keeps its number of puzzles");
            if (m == n) {
                require(!read2.result && givensOf(read2.entries) == other, "the puzzle reads as its new givens");
            } else {
                const Read& before = puzzles[m - 1];
                require(same(before, read2.entries, read2.result, true), "every other puzzle reads as it did");
            }
        }
        for (const char* name : {"line", "grid", "ss", "native"}) {
            const std::string written = writePuzzle(*givens, *writeFormatNamed(name));
            PuzzleReader back(TextInput::fromText(written));
            CollectedEntries entries;
            ParseResult result;
            require(back.next(entries, result) && !result, "what is written reads back");
            require(back.format().name == name, "what is written is told as its format");
            CellValues values{};
            for (const auto& placed : entries.entries)
                values[placed.entry.row * kSize + placed.entry.column] = placed.entry.value;
            CellValues expected = *givens;
            require(values == expected, "what is written reads back as the same givens");
        }
    }
    return 0;
}
