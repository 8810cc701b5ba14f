// The desktop program's reader on arbitrary bytes, in every format.

#include "reader_oracle.h"

using namespace nonagrid;
using fuzz::require;

// The text is first read through the oracle, and that result decides what the load must do. A
// failed load is compared with a snapshot of the board and list, a line, grid or ss puzzle with
// the cells in its text, and a native one with a literal replay of its entries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::FirstPuzzle first = fuzz::readFirstPuzzle(text);
    fuzz::checkFirstPuzzle(text, first);

    // A board that shows whether a failed load touched it.
    Board board;
    // Value, given mark and rectangle vary independently, so a change to one shows: cell 12 holds
    // 4, is given and has its own rectangle, while cell 33 is empty yet given.
    for (int i = 0; i < kCells; ++i) {
        board[i].setValue(i % 11 == 0 ? 0 : i % 9 + 1);
        board[i].setGiven(i % 3 == 0);
        board[i].setRect(Rect{i, i, i + 5, i + 5});
    }
    EmptyList list;
    // The list must match the board before both are copied, since a failed load is held to these
    // copies.
    list.rebuild(board);
    const Board before = board;
    const EmptyList listBefore = list;

    TextInput input = TextInput::fromText(text);
    const LoadReport report = loadUnchecked(input, "f", board, list);
    require((report.status == LoadStatus::Loaded) == !first.result, "a load succeeds when the text is a puzzle");
    require(report.format == first.format, "the format is told the same way every time");

    // Checked before the status is looked at, so it covers failed and successful loads alike.
    for (int i = 0; i < kCells; ++i)
        require(board[i].getRect() == before[i].getRect(), "a load leaves the layout alone");
    if (report.status != LoadStatus::Loaded) {
        for (int i = 0; i < kCells; ++i)
            require(board[i].getValue() == before[i].getValue() && board[i].isGiven() == before[i].isGiven(),
                    "a failed load changes no cell");
        require(list.count == listBefore.count && list.entries == listBefore.entries, "a failed load keeps the list");
        require(report.error == describe("f", *first.result), "a failed load says where and why");
        return 0;
    }
    fuzz::checkEmptyList(board, list);
    // A clash does not make the load fail; it is reported beside a loaded board.
    require(report.clash.empty() == !firstClash(board).has_value(), "a clash is reported when there is one");

    if (first.format != "native") {
        // A line puzzle's consumed text may hold more than 81 cells, so the rest is cut off.
        // Blanks written as '.' arrive here as '0'.
        const std::string cells = fuzz::cellsIn(text.substr(0, first.consumed)).substr(0, kCells);
        for (int i = 0; i < kCells; ++i)
            require(board[i].getValue() == cells[i] - '0' && board[i].isGiven() == (cells[i] != '0'),
                    "the board holds exactly the text's givens");
        return 0;
    }

    // Replayed literally, the entries that name a cell give the same board.
    Board expected;
    std::size_t skipped = 0;
    // Entries are applied in order, so the last one naming a cell wins. Only row and column are
    // checked, and a value of 0 still marks its cell as given, unlike a '0' in the other formats.
    const fuzz::LiteralEntries literal = fuzz::replayEntries(text, [&](const PuzzleEntry& e) {
        if (e.row < 0 || e.row >= kSize || e.column < 0 || e.column >= kSize) {
            ++skipped;
            return;
        }
        expected.at(e.row, e.column).setValue(e.value);
        expected.at(e.row, e.column).setGiven(true);
    });
    require(literal.countRead && literal.firstComplete, "a load needs a count and a first entry");
    // A count above the replay limit leaves expected unfilled, so there is nothing to compare.
    if (literal.replayed) {
        for (int i = 0; i < kCells; ++i)
            require(board[i].getValue() == expected[i].getValue() && board[i].isGiven() == expected[i].isGiven(),
                    "the board holds exactly the entries in range");
        // Repeats of a skipped last entry are not reported again; past five,
        // one line counts the rest.
        require(report.skipped.size() <= std::min<std::size_t>(skipped, 6), "skipped entries are summed up");
        require(report.skipped.empty() == (skipped == 0), "skipped entries are reported");
    }
    return 0;
}
