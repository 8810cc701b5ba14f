#pragma once

// The propagating order's rules written as they read, on a plain board with
// the rule tested cell by cell and unit by unit: the reference the fast
// search is held to, and the baseline the benchmarks measure it against.

#include "literal_search.h"

#include <array>
#include <vector>

namespace nonagrid::testing {

// Puzzles whose searches in prop take every road of its rules, small
// enough to record whole, as digit strings ('.' empty): blocked as loaded;
// propagation alone blocking it, hidden singles among its forced digits;
// choices with dead ends under them, twice; the worst case of the row
// order, which propagation alone solves.
inline const std::array<const char*, 5> kPropagationPuzzles{
    "4..269.81.3....6.5..54.12.......6.3..5....198..2198...21.6.7....9.....1.......8.4",
    "..756..81.31...6.....8.1279.....6.3...6.2....34..9...7.1468...3...2..7.6...9..8..",
    "..75.9.81.318.......54.1.79.897...32..6..............7..46..9.....243.1.6.3...82.",
    ".2.....8.9......4.865.....9.8.75.4...56..41.....19....21...7.535.8...7..6.3..58.4",
    "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
};

class LiteralPropagation final : public LiteralBoard {
public:
    LiteralPropagation(const CellValues& values, const EmptyList& list) : LiteralBoard(values, list)
    {
        for (int p = 0; p < list.count; ++p)
            listed[list.entries[p]] = true;
        restart();
    }

    // What the next step does.
    enum class Kind { Forced, Choice, GoOn };

    struct Forced {
        int cell = -1;
        int digit = 0;
        bool onlyCell = false; // a hidden single; else the cell's only digit
        int unit = -1;         // rows 0..8, columns 9..17, boxes 18..26
    };

    void step()
    {
        if (!beginStep())
            return;
        if (!goingOn) {
            Forced forced;
            if (findForced(cells, forced)) {
                placements.push_back({forced.cell, true});
                cells[forced.cell] = forced.digit;
            } else {
                const int cell = fewestDigits(cells);
                choices.push_back({cell, allowedDigits(cells, cell)});
                placements.push_back({cell, false});
                cells[cell] = choices.back().digits.front();
            }
            lookAtBoard();
            return;
        }
        // Back to the last chosen cell.
        if (choices.empty()) {
            takeBackAll();
            over = true;
            return;
        }
        Choice& last = choices.back();
        while (placements.back().cell != last.cell) {
            cells[placements.back().cell] = 0;
            placements.pop_back();
        }
        for (int digit : last.digits) {
            if (digit > cells[last.cell]) {
                cells[last.cell] = digit;
                lookAtBoard();
                return;
            }
        }
        cells[last.cell] = 0;
        placements.pop_back();
        choices.pop_back();
        if (choices.empty()) {
            takeBackAll();
            over = true;
        }
    }

    bool forcedAt(int cell) const
    {
        for (const Placement& placement : placements)
            if (placement.cell == cell)
                return placement.forced;
        return false;
    }
    int filled() const { return static_cast<int>(placements.size()); }
    bool blockedNow() const { return !over && isBlocked(cells); }
    long long deadEnds() const { return blockedBoards; }
    // The forced digit the next step places, if it places one.
    bool nextForced(Forced& forced) const
    {
        if (list.count == 0 || (!over && goingOn))
            return false;
        return findForced(over ? loaded : cells, forced);
    }

private:
    struct Placement {
        int cell;
        bool forced;
    };
    struct Choice {
        int cell;
        std::vector<int> digits; // the digits the rule allowed when it was chosen
    };

    bool listedEmpty(const CellValues& board, int cell) const { return listed[cell] && board[cell] == 0; }
    static std::vector<int> allowedDigits(const CellValues& board, int cell)
    {
        std::vector<int> digits;
        for (int d = 1; d <= 9; ++d)
            if (allows(board, cell, d))
                digits.push_back(d);
        return digits;
    }
    // The nine cells of unit u: rows, then columns, then boxes.
    static std::vector<int> unitCells(int u)
    {
        std::vector<int> cells;
        for (int i = 0; i < kSize; ++i) {
            if (u < 9)
                cells.push_back(u * kSize + i);
            else if (u < 18)
                cells.push_back(i * kSize + (u - 9));
            else
                cells.push_back(((u - 18) / 3 * 3 + i / 3) * kSize + (u - 18) % 3 * 3 + i % 3);
        }
        return cells;
    }
    static bool unitHas(const CellValues& board, int u, int digit)
    {
        for (int cell : unitCells(u))
            if (board[cell] == digit)
                return true;
        return false;
    }
    // The empty cells of unit u that allow digit.
    std::vector<int> cellsAllowing(const CellValues& board, int u, int digit) const
    {
        std::vector<int> found;
        for (int cell : unitCells(u))
            if (listedEmpty(board, cell) && allows(board, cell, digit))
                found.push_back(cell);
        return found;
    }
    bool isFull(const CellValues& board) const
    {
        for (int cell = 0; cell < kCells; ++cell)
            if (listedEmpty(board, cell))
                return false;
        return true;
    }
    bool isBlocked(const CellValues& board) const
    {
        for (int cell = 0; cell < kCells; ++cell)
            if (listedEmpty(board, cell) && allowedDigits(board, cell).empty())
                return true;
        for (int u = 0; u < 27; ++u)
            for (int d = 1; d <= 9; ++d)
                if (!unitHas(board, u, d) && cellsAllowing(board, u, d).empty())
                    return true;
        return false;
    }
    bool findForced(const CellValues& board, Forced& forced) const
    {
        if (isFull(board) || isBlocked(board))
            return false;
        for (int cell = 0; cell < kCells; ++cell) {
            if (listedEmpty(board, cell) && allowedDigits(board, cell).size() == 1) {
                forced = {cell, allowedDigits(board, cell).front(), false, -1};
                return true;
            }
        }
        for (int u = 0; u < 27; ++u) {
            for (int d = 1; d <= 9; ++d) {
                if (!unitHas(board, u, d) && cellsAllowing(board, u, d).size() == 1) {
                    forced = {cellsAllowing(board, u, d).front(), d, true, u};
                    return true;
                }
            }
        }
        return false;
    }
    int fewestDigits(const CellValues& board) const
    {
        int best = -1;
        std::size_t fewest = 10;
        for (int cell = 0; cell < kCells; ++cell) {
            if (listedEmpty(board, cell) && allowedDigits(board, cell).size() < fewest) {
                best = cell;
                fewest = allowedDigits(board, cell).size();
            }
        }
        return best;
    }
    // After a placement: a solution or a dead end sends the search back.
    void lookAtBoard()
    {
        goingOn = false;
        if (isFull(cells)) {
            ++solutions;
            goingOn = true;
        } else if (isBlocked(cells)) {
            ++blockedBoards;
            goingOn = true;
        }
    }
    void takeBackAll()
    {
        for (const Placement& placement : placements)
            cells[placement.cell] = 0;
        placements.clear();
    }
    // The cell the next step works on.
    int current() const override
    {
        if (goingOn) {
            if (!choices.empty())
                return choices.back().cell;
            return placements.empty() ? list.entries[0] : placements.front().cell;
        }
        Forced forced;
        return findForced(cells, forced) ? forced.cell : fewestDigits(cells);
    }
    int firstCell() const override
    {
        Forced forced;
        if (findForced(loaded, forced))
            return forced.cell;
        return isBlocked(loaded) ? list.entries[0] : fewestDigits(loaded);
    }
    void restart() override
    {
        clearBoard();
        blockedBoards = 0;
        placements.clear();
        choices.clear();
        goingOn = false;
        if (list.count > 0 && isBlocked(cells)) {
            ++blockedBoards;
            goingOn = true;
        }
    }

    std::array<bool, kCells> listed{};
    long long blockedBoards = 0;
    bool goingOn = false;
    std::vector<Placement> placements;
    std::vector<Choice> choices;
};

} // namespace nonagrid::testing
