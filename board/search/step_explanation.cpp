/*
 * Rebuilds the reasons for a search step from the board before it, then puts them into English.
 * The next step is predicted by the row order's rule; the last one is found by stepping a clone
 * back and taking the step again. Both lead to explainStep, which asks refusal about each skipped
 * digit, except that a forced digit is explained by what forced it. describeStep turns the
 * finished record into text and needs no board.
 */
#include "step_explanation.h"

#include "digit_masks.h"

#include <algorithm>

namespace nonagrid {

namespace {

// With digit at cell, the first other empty cell that no digit fits, or -1.
int leftWithoutDigit(CellValues board, int cell, int digit)
{
    // board is this function's own copy, so the trial digit does not reach the caller's.
    board[cell] = digit;
    for (int other = 0; other < kCells; ++other) {
        if (other == cell || board[other] != 0)
            continue;
        bool any = false;
        for (int d = 1; d <= 9 && !any; ++d)
            any = isValid(board, other / kSize, other % kSize, d) != 0;
        if (!any)
            return other;
    }
    return -1;
}

// A clash in a unit is reported first; the costlier look at the other empty cells is taken only
// when the rule itself allows the digit. Its twin is -1 if no cell would be left without a digit.
Refusal refusal(const CellValues& board, int cell, int digit)
{
    if (const std::optional<UnitClash> clash = findUnitClash(board, cell / kSize, cell % kSize, digit)) {
        const RefusingUnit unit = clash->unit == Unit::Column ? RefusingUnit::Column
                                  : clash->unit == Unit::Row  ? RefusingUnit::Row
                                                              : RefusingUnit::Box;
        return {digit, unit, clash->row * kSize + clash->column};
    }
    return {digit, RefusingUnit::LeavesNoDigit, leftWithoutDigit(board, cell, digit)};
}

std::string cellName(int cell)
{
    return "row " + std::to_string(cell / kSize + 1) + ", column " + std::to_string(cell % kSize + 1);
}

std::string unitName(RefusingUnit unit, int cell)
{
    switch (unit) {
    case RefusingUnit::Column:
        return "column " + std::to_string(cell % kSize + 1);
    case RefusingUnit::Row:
        return "row " + std::to_string(cell / kSize + 1);
    case RefusingUnit::Box:
        return "the box";
    case RefusingUnit::LeavesNoDigit:
        break;
    }
    // Empty for LeavesNoDigit, which refusalText words itself before it would ask for a unit's
    // name.
    return {};
}

// "1", "1 and 4", "1, 4 and 6".
std::string digitList(const std::vector<int>& digits)
{
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0)
            text += i + 1 == digits.size() ? " and " : ", ";
        text += std::to_string(digits[i]);
    }
    return text;
}

// The refusals grouped by what refused them, each group where its first
// digit comes: "1 and 4 stand in row 3, 2 in the box, 3 in column 7".
std::string refusalText(const StepExplanation& step)
{
    struct Group {
        RefusingUnit unit;
        int twin; // for LeavesNoDigit: the cell left empty
        std::vector<int> digits;
    };
    std::vector<Group> groups;
    for (const Refusal& r : step.refused) {
        const bool byCell = r.unit == RefusingUnit::LeavesNoDigit;
        // Digits refused by one unit share a group even though their twins differ; digits that
        // empty a cell share one only when it is the same cell, since the text names it.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.unit == r.unit && (!byCell || g.twin == r.twin);
        });
        if (group == groups.end())
            groups.push_back({r.unit, r.twin, {r.digit}});
        else
            group->digits.push_back(r.digit);
    }
    std::string text;
    bool verb = false; // the first group that stands somewhere says so
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (i > 0)
            text += ", ";
        text += digitList(g.digits);
        if (g.unit == RefusingUnit::LeavesNoDigit) {
            const bool one = g.digits.size() == 1;
            text += std::string(one ? " leaves " : " leave ") +
                    (g.twin >= 0 ? cellName(g.twin) : std::string("another cell")) + " without a digit";
            // verb stays unset here, so the first unit group after this one still gets its
            // "stands".
            continue;
        }
        if (!verb)
            text += g.digits.size() == 1 ? " stands" : " stand";
        verb = true;
        text += " in " + unitName(g.unit, step.cell);
    }
    return text;
}

// "(4,7)".
std::string cellLabel(int cell)
{
    return "(" + std::to_string(cell / kSize + 1) + "," + std::to_string(cell % kSize + 1) + ")";
}

// A unit as propagation numbers them: rows 0..8, columns 9..17, boxes 18..26.
std::string unitTitle(int unit)
{
    // Unit 23 gives kind 23 / 9 = 2 and number 23 % 9 + 1 = 6: "box 6".
    const char* kinds[] = {"row ", "column ", "box "};
    return kinds[unit / kSize] + std::to_string(unit % kSize + 1);
}

// Reads step.forcing unchecked, so it must be set; describeStep tests it first.
std::string forcingText(const StepExplanation& step)
{
    const std::string label = cellLabel(step.cell) + " " + std::to_string(step.after) + ": ";
    if (step.forcing->kind == ForcingKind::OnlyDigit)
        return label + "the only digit " + cellName(step.cell) + " allows";
    return label + "the only cell of " + unitTitle(step.forcing->unit) + " that allows " + std::to_string(step.after);
}

// A filled cell allows nothing, whatever the rule says of the digit.
bool allows(const CellValues& board, int cell, int digit)
{
    return board[cell] == 0 && isValid(board, cell / kSize, cell % kSize, digit) != 0;
}

} // namespace

StepExplanation explainForcedStep(const CellValues& board, int cell, int digit)
{
    StepExplanation step;
    step.cell = cell;
    step.after = digit;
    int allowed = 0;
    for (int d = 1; d <= kSize; ++d)
        allowed += allows(board, cell, d);
    // A count of one is not enough: the one digit allowed must also be the digit placed.
    if (allowed == 1 && allows(board, cell, digit)) {
        step.forcing = Forcing{cell, digit, ForcingKind::OnlyDigit, -1};
        return step;
    }
    for (const int unit : kUnitsOfCell[cell]) {
        // Starts from the cell itself, so a digit it does not allow is not called forced, even if
        // no other cell of the unit takes it.
        bool alone = allows(board, cell, digit);
        for (const int other : kCellsOfUnit[unit])
            alone = alone && (other == cell || !allows(board, other, digit));
        if (alone) {
            step.forcing = Forcing{cell, digit, ForcingKind::OnlyCell, unit};
            return step;
        }
    }
    // Neither reason holds, so the step is told as a plain placement into an empty cell.
    return explainStep(board, cell, 0, digit);
}

StepExplanation explainStep(const CellValues& board, int cell, int before, int after, int backTo)
{
    StepExplanation step;
    step.cell = cell;
    step.before = before;
    step.after = after;
    // A placement keeps -1 whatever the caller passed, so equal placements compare equal.
    step.backTo = after == 0 ? backTo : -1;
    // From 3 to 7 the skipped digits are 4, 5 and 6; a withdrawal from 3 skips 4 to 9, and one
    // from 9 skips none.
    const int last = after == 0 ? 9 : after - 1;
    for (int digit = std::max(before, 0) + 1; digit <= last; ++digit)
        step.refused.push_back(refusal(board, cell, digit));
    return step;
}

StepExplanation explainNextStep(const CellValues& board, const EmptyList& list, int position)
{
    if (list.count == 0)
        return {};
    // An exhausted search stands with every listed cell empty, as at step 0.
    if (position < 0)
        position = 0;
    const int cell = list.entries[position];
    const int before = board[cell];
    int after = 0;
    // Stops at the lowest digit that fits; after stays 0, a withdrawal, when none does. Trying
    // only digits above before also keeps the cell from clashing with the value it still holds.
    for (int digit = before + 1; digit <= 9 && after == 0; ++digit)
        if (isValid(board, cell / kSize, cell % kSize, digit))
            after = digit;
    // The first listed cell has none before it, so a withdrawal there ends the search.
    return explainStep(board, cell, before, after, position > 0 ? list.entries[position - 1] : -1);
}

// Works on a clone throughout, so the caller's search keeps its place.
std::optional<StepExplanation> explainLastStep(const OrderedSearch& search)
{
    if (search.list().count == 0)
        return StepExplanation{};
    const std::unique_ptr<OrderedSearch> before = search.clone();
    if (!before->stepBack())
        return std::nullopt;
    // Copied before the step is taken again, because the explanation needs the board without that
    // step's change.
    const CellValues board = before->values();
    const StepChange change = before->stepShowingChange();
    // Only placements can be forced; a withdrawal goes straight on to explainStep.
    if (change.after != 0 && before->forcedAt(change.cell))
        return explainForcedStep(board, change.cell, change.after);
    // A withdrawal goes back to the cell the search works on next, unless
    // it ended the search.
    const int backTo = change.after == 0 && !before->exhausted() ? before->currentCell() : -1;
    return explainStep(board, change.cell, change.before, change.after, backTo);
}

// Gives an empty text when there is no step. Refusals follow the digit in a placement but come
// first in a withdrawal, where they lead up to "no digit left".
std::string describeStep(const StepExplanation& step)
{
    if (step.cell < 0)
        return {};
    if (step.forcing)
        return forcingText(step);
    std::string text = cellName(step.cell) + ": ";
    const std::string refusals = refusalText(step);
    if (!step.withdrawn()) {
        text += std::to_string(step.after) + " placed";
        if (!refusals.empty())
            text += "; " + refusals;
        return text;
    }
    // A withdrawal from 9 skipped no digits, so its text starts at "no digit left".
    if (!refusals.empty())
        text += refusals + "; ";
    text += "no digit left, ";
    text += step.backTo >= 0 ? "back to " + cellName(step.backTo) : std::string("the search is over");
    return text;
}

} // namespace nonagrid
