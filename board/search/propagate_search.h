#pragma once

// Constraint propagation: what is forced is filled in before any guess.
// After every placement, and at the start, each step places one forced
// digit while the board is neither full nor blocked: the first empty cell,
// row by row, that the rule allows one digit only; else the first unit
// (rows, then columns, then boxes) lacking a digit that one of its empty
// cells only allows, digits ascending within a unit. The board is blocked
// (a dead end) when an empty cell allows no digit or a unit lacks a digit
// that none of its empty cells allows. With nothing forced, the search
// chooses as mrv does and tries the chosen cell's digits ascending. After
// a solution or a dead end, one step goes back to the last chosen cell: it
// takes back the forced digits placed after that cell's digit and places
// its next digit, or, with none left, empties the cell (a back). The back
// of the first chosen cell, or of a board that propagation alone fills or
// blocks, also takes back the forced digits before it: the search is over.

#include "ordered_search.h"

#include <optional>

namespace nonagrid {

// Why a digit is forced.
enum class ForcingKind {
    OnlyDigit, // the only digit the rule allows in its cell
    OnlyCell,  // the only cell of its unit that the rule allows the digit in
};

struct Forcing {
    int cell = -1;
    int digit = 0;
    ForcingKind kind = ForcingKind::OnlyDigit;
    // OnlyCell: the unit, 0..8 the rows, 9..17 the columns, 18..26 the
    // boxes (numbered row by row from the top left).
    int unit = -1;
    bool operator==(const Forcing&) const = default;
};

class PropagateSearch final : public MaskedOrder<PropagateSearch, SearchOrder::Propagate> {
public:
    PropagateSearch(const CellValues& values, const EmptyList& list);

    bool exhausted() const override { return over; }
    int currentCell() const override;
    unsigned nextDigits() const override;
    void reset() override;
    bool stepBack() override;
    double progress() const override;
    bool forcedAt(int cell) const override;
    int filledCount() const override { return depth; }
    bool blocked() const override { return !over && now.status == Status::Blocked; }
    bool stepFoundDeadEnd(const StepChange&) const override { return blocked(); }

    // The forced digit the next step places, if it places one.
    std::optional<Forcing> nextForcing() const;
    // The cells chosen so far (not forced), from the first.
    int choiceCount() const { return choices; }
    int chosenCell(int i) const { return order_.entries[placed[choiceAt[i]]]; }

private:
    friend class MaskedSearch;

    enum class Status : std::uint8_t { Open, Full, Blocked };
    // What the board as it stands calls for.
    struct Outlook {
        Status status = Status::Open;
        int p = -1;                 // Open: the list position of the forced digit or the choice
        int digit = 0;              // the forced digit; 0 for a choice
        ForcingKind kind = ForcingKind::OnlyDigit;
        int unit = -1;
    };
    Outlook look() const;
    void endAtOnce() { over = true; }
    void stepOn();
    // Places or empties list position p, keeping the stack of placements.
    void place(int p, int digit, bool forced);
    void takeBackTo(int n);
    // The board as it stands looked at anew; a full board is a solution.
    void settle();
    // Places the forced digits one by one until nothing is forced; then
    // whether the board calls for a choice, as it does just after a back.
    void propagateAfterUndo();
    // Undoes a back (or the end): the cell the board calls for chosen again
    // with its last digit, and what followed that digit.
    void undoBack();
    int positionCell(int p) const { return order_.entries[p]; }

    std::array<std::uint8_t, kCells> placed{};   // the list positions filled, in the order they were
    std::array<std::uint8_t, kCells> choiceAt{}; // the places in placed of the chosen cells
    std::array<bool, kCells> forcedHere{};       // by list position: its digit was forced
    std::array<std::uint8_t, kCells> byRow{};    // the list positions in row-major order of their cells
    std::array<std::array<std::uint8_t, kSize>, 3 * kSize> unitPositions{};
    std::array<std::uint8_t, 3 * kSize> unitSize{};
    std::array<std::int8_t, kCells> positionOf{}; // by cell; -1: not listed
    UnitDigits loadedUnits{};
    Outlook atStart; // what the board as loaded calls for
    Outlook now;
    int depth = 0;
    int choices = 0;
    bool justBacked = false; // the last step was a back: the next goes on at the last chosen cell
    bool over = false;
};

} // namespace nonagrid
