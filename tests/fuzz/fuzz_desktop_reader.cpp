// The desktop program's reader on arbitrary bytes.

#include "reader_oracle.h"

#include <sstream>

using namespace nonagrid;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A board that shows whether a failed load touched it.
    Board board;
    for (int i = 0; i < kCells; ++i) {
        board[i].setValue(i % 11 == 0 ? 0 : i % 9 + 1);
        board[i].setGiven(i % 3 == 0);
        board[i].setRect(Rect{i, i, i + 5, i + 5});
    }
    EmptyList list;
    list.rebuild(board);
    const Board before = board;
    const EmptyList listBefore = list;

    std::ostringstream diagnostics;
    const bool loaded = applyPuzzleText(text, board, list, diagnostics);

    for (int i = 0; i < kCells; ++i)
        require(board[i].getRect() == before[i].getRect(), "a load leaves the layout alone");
    if (!loaded) {
        for (int i = 0; i < kCells; ++i)
            require(board[i].getValue() == before[i].getValue() && board[i].isGiven() == before[i].isGiven(),
                    "a failed load changes no cell");
        require(list.count == listBefore.count && list.entries == listBefore.entries, "a failed load keeps the list");
        require(!diagnostics.str().empty(), "a failed load says why");
        return 0;
    }
    fuzz::checkEmptyList(board, list);

    // Replayed literally, the entries that name a cell give the same board.
    Board expected;
    const fuzz::LiteralEntries literal = fuzz::replayEntries(text, [&](const PuzzleEntry& e) {
        if (e.row < 0 || e.row >= kSize || e.column < 0 || e.column >= kSize)
            return;
        expected.at(e.row, e.column).setValue(e.value);
        expected.at(e.row, e.column).setGiven(true);
    });
    require(literal.countRead && literal.firstComplete, "a load needs a count and a first entry");
    if (literal.replayed)
        for (int i = 0; i < kCells; ++i)
            require(board[i].getValue() == expected[i].getValue() && board[i].isGiven() == expected[i].isGiven(),
                    "the board holds exactly the entries in range");
    return 0;
}
