#include "propagate_search.h"

#include "digit_masks.h"
#include "search_facts.h"
#include "tree_share.h"

#include <algorithm>

namespace nonagrid {

PropagateSearch::PropagateSearch(const CellValues& values, const EmptyList& list) : MaskedOrder(values, list)
{
    positionOf.fill(-1);
    for (int p = 0; p < count; ++p)
        positionOf[order_.entries[p]] = static_cast<std::int8_t>(p);
    int n = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int p = positionOf[cell];
        if (p < 0)
            continue;
        byRow[n++] = static_cast<std::uint8_t>(p);
        for (int u : unitsOf[p])
            unitPositions[u][unitSize[u]++] = static_cast<std::uint8_t>(p);
    }
    loadedUnits = units;
    reset();
    atStart = now;
}

PropagateSearch::Outlook PropagateSearch::look() const
{
    Outlook out;
    if (depth == count) {
        out.status = Status::Full;
        return out;
    }
    // Every empty cell's digits, and the first naked single row by row; a
    // cell without a digit blocks the board wherever it stands.
    std::array<DigitMask, kCells> left{};
    int single = -1;
    int fewest = -1;
    int fewestCount = kSize + 1;
    for (int i = 0; i < count; ++i) {
        const int p = byRow[i];
        if (path[p] != 0)
            continue;
        const auto digits = static_cast<DigitMask>(~taken(p) & kAllDigits);
        if (digits == 0) {
            out.status = Status::Blocked;
            return out;
        }
        left[p] = digits;
        const int n = std::popcount(digits);
        if (n == 1 && single < 0)
            single = p;
        if (n < fewestCount) {
            fewest = p;
            fewestCount = n;
        }
    }
    // Each unit's missing digits: none may be without a cell, and the first
    // with one cell only is a hidden single.
    int hiddenUnit = -1;
    int hiddenDigit = 0;
    for (int u = 0; u < 3 * kSize; ++u) {
        DigitMask once = 0;
        DigitMask twice = 0;
        for (int i = 0; i < unitSize[u]; ++i) {
            const DigitMask digits = left[unitPositions[u][i]];
            twice = static_cast<DigitMask>(twice | (once & digits));
            once = static_cast<DigitMask>(once | digits);
        }
        const auto missing = static_cast<DigitMask>(~units[u] & kAllDigits);
        if (missing & ~once) {
            out.status = Status::Blocked;
            return out;
        }
        const auto lone = static_cast<DigitMask>(missing & once & ~twice);
        if (lone && hiddenUnit < 0) {
            hiddenUnit = u;
            hiddenDigit = lowestDigit(lone);
        }
    }
    if (single >= 0) {
        out.p = single;
        out.digit = lowestDigit(left[single]);
        return out;
    }
    if (hiddenUnit >= 0) {
        for (int i = 0; i < unitSize[hiddenUnit]; ++i) {
            const int p = unitPositions[hiddenUnit][i];
            if (left[p] & (1u << hiddenDigit))
                out.p = p;
        }
        out.digit = hiddenDigit;
        out.kind = ForcingKind::OnlyCell;
        out.unit = hiddenUnit;
        return out;
    }
    out.p = fewest;
    return out;
}

void PropagateSearch::place(int p, int digit, bool forced)
{
    set(p, digit);
    forcedHere[p] = forced;
    placed[depth++] = static_cast<std::uint8_t>(p);
}

void PropagateSearch::takeBackTo(int n)
{
    while (depth > n) {
        const int p = placed[--depth];
        set(p, 0);
        forcedHere[p] = false;
    }
}

void PropagateSearch::settle()
{
    now = look();
    justBacked = false;
    if (now.status == Status::Full)
        ++solutions;
}

void PropagateSearch::reset()
{
    takeBackTo(0);
    clear();
    choices = 0;
    justBacked = false;
    over = false;
    now = look();
}

void PropagateSearch::stepOn()
{
    ++steps;
    if (!justBacked && now.status == Status::Open) {
        if (now.digit != 0) {
            place(now.p, now.digit, true);
        } else {
            choiceAt[choices++] = static_cast<std::uint8_t>(depth);
            place(now.p, lowestDigit(allowed(now.p)), false);
        }
        settle();
        return;
    }
    // After a solution, a dead end or a back: on at the last chosen cell.
    if (choices == 0) {
        takeBackTo(0);
        over = true;
        return;
    }
    const int at = choiceAt[choices - 1];
    const int p = placed[at];
    takeBackTo(at + 1);
    const auto next = static_cast<DigitMask>(allowed(p) & digitsAbove(path[p]));
    if (next) {
        set(p, lowestDigit(next));
        settle();
        return;
    }
    takeBackTo(at);
    if (--choices == 0) {
        takeBackTo(0);
        over = true;
        justBacked = false;
    } else {
        justBacked = true;
        now = look();
    }
}

void PropagateSearch::propagateAfterUndo()
{
    now = look();
    while (now.status == Status::Open && now.digit != 0) {
        place(now.p, now.digit, true);
        now = look();
    }
    justBacked = now.status == Status::Open;
}

void PropagateSearch::undoBack()
{
    now = look();
    if (over) {
        over = false;
        propagateAfterUndo();
        if (!justBacked)
            return; // propagation alone filled or blocked the board
    }
    const int p = now.p;
    choiceAt[choices++] = static_cast<std::uint8_t>(depth);
    place(p, highestDigit(allowed(p)), false);
    propagateAfterUndo();
}

// The search never comes to the same state twice, so the step before
// follows from the state after it. A back left the board as it was when
// the emptied cell was chosen, which the board therefore chooses again. A
// forced digit on top was the last step's; a chosen one was the choice if
// it is the cell's first digit, else the step on from the digit before it,
// taken after that digit's forced digits filled or blocked the board, or
// after the back of the cell chosen next.
bool PropagateSearch::stepBack()
{
    if (steps == 0)
        return false;
    --steps;
    if (over || justBacked) {
        undoBack();
        return true;
    }
    if (depth == count)
        --solutions;
    const int p = placed[depth - 1];
    const auto earlier = static_cast<DigitMask>(allowed(p) & digitsBelow(path[p]));
    if (forcedHere[p] || earlier == 0) {
        if (!forcedHere[p])
            --choices;
        takeBackTo(depth - 1);
        now = look();
        justBacked = false;
        return true;
    }
    set(p, highestDigit(earlier));
    propagateAfterUndo();
    return true;
}

int PropagateSearch::currentCell() const
{
    if (count == 0)
        return -1;
    const Outlook& ahead = over ? atStart : now;
    if (!over && (justBacked || ahead.status != Status::Open))
        return choices > 0 ? chosenCell(choices - 1) : positionCell(depth > 0 ? placed[0] : 0);
    if (ahead.status != Status::Open)
        return positionCell(0); // blocked as loaded: the end's step takes nothing back
    return positionCell(ahead.p);
}

unsigned PropagateSearch::nextDigits() const
{
    if (count == 0)
        return 0;
    const Outlook& ahead = over ? atStart : now;
    if (!over && (justBacked || ahead.status != Status::Open))
        return choices > 0 ? allowed(placed[choiceAt[choices - 1]]) : 0;
    if (ahead.status != Status::Open)
        return 0;
    if (ahead.digit != 0)
        return 1u << ahead.digit;
    if (over) // the loaded board, whose cells are all empty
        return static_cast<DigitMask>(~taken(ahead.p) & kAllDigits);
    return allowed(ahead.p);
}

std::optional<Forcing> PropagateSearch::nextForcing() const
{
    const Outlook& ahead = over ? atStart : now;
    if (count == 0 || (!over && justBacked) || ahead.status != Status::Open || ahead.digit == 0)
        return std::nullopt;
    return Forcing{positionCell(ahead.p), ahead.digit, ahead.kind, ahead.unit};
}

bool PropagateSearch::forcedAt(int cell) const
{
    const int p = positionOf[cell];
    return p >= 0 && path[p] != 0 && forcedHere[p];
}

double PropagateSearch::progress() const
{
    if (count == 0 || over)
        return 1.0;
    // Each choice among the digits the rule allowed it when it was made;
    // the last one's digit is done once the search has come back to it.
    const bool lastDone = justBacked || now.status != Status::Open;
    UnitDigits standing = loadedUnits;
    TreeShare share;
    int chosen = 0;
    for (int i = 0; i < depth && chosen < TreeShare::kDepth; ++i) {
        const int p = placed[i];
        const auto& u = unitsOf[p];
        if (!forcedHere[p]) {
            const auto options = static_cast<DigitMask>(~(standing[u[0]] | standing[u[1]] | standing[u[2]]) & kAllDigits);
            ++chosen;
            if (!share.add(options, path[p], lastDone && chosen == choices))
                break;
        }
        const auto bit = static_cast<DigitMask>(1u << path[p]);
        for (int unit : u)
            standing[unit] = static_cast<DigitMask>(standing[unit] | bit);
    }
    return share.value();
}

} // namespace nonagrid
