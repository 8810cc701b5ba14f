#pragma once

// A puzzle's givens as the user types them in: a cursor cell, changes that
// can be undone and redone, and which givens break the rule.

#include "board.h"
#include "puzzle_file.h"

#include <bitset>
#include <optional>
#include <vector>

namespace nonagrid {

class PuzzleEdit {
public:
    // Starts from givens (0 for an empty cell), the cursor at the top left,
    // nothing to undo.
    explicit PuzzleEdit(const CellValues& givens = {});

    const CellValues& givens() const { return values; }
    int cursor() const { return at; }
    // Puts the cursor on cell (0..80); other numbers leave it where it is.
    void setCursor(int cell);
    // Moves the cursor by rows and columns, stopping at the board's edge.
    void moveCursor(int rows, int columns);

    // Sets the cursor cell's given to value (0 clears it). False, with
    // nothing recorded, when the cell already holds it. A change clears
    // what could be redone.
    bool set(int value);
    // Takes back the last change (or puts back the last undone one) and puts
    // the cursor on its cell; false when there is none.
    bool undo();
    bool redo();
    bool canUndo() const { return !done.empty(); }
    bool canRedo() const { return !undone.empty(); }

    // Every cell whose digit also stands elsewhere in its column, row or
    // box: both givens of each clash.
    std::bitset<kCells> clashing() const;
    // The first clash, worded as the readers word it ("two 3s in row 1").
    std::optional<Clash> firstClash() const { return nonagrid::firstClash(values); }

private:
    struct Change {
        int cell;
        int before;
        int after;
    };
    CellValues values;
    int at = 0;
    std::vector<Change> done;
    std::vector<Change> undone;
};

} // namespace nonagrid
