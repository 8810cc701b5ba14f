/*
 * Turns a StepExplanation into one line of translated text. explanationText chooses between a
 * fixed line when there is no cell, the reason for a forced digit from forcingText, and a placed
 * or withdrawn digit with its refusals, grouped so that digits refused by the same place share one
 * phrase from whereItStands. The lastStepText overloads obtain the explanation of the step just
 * taken, leaving the search they are given as it was, and pass it on. Cells are numbered row by
 * row from 0 and shown counted from 1.
 */
#include "step_explanation_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// The texts' context for the translation.
struct StepExplanationText {
    // Gives the free functions below a static tr(). The name in the parentheses is the context
    // translations are looked up under, so it has to match the one in the translation files.
    Q_DECLARE_TR_FUNCTIONS(StepExplanationText)
};


QString cellName(int index)
{
    return StepExplanationText::tr("第 %1 列第 %2 行").arg(index / nonagrid::kSize + 1).arg(index % nonagrid::kSize + 1);
}

// "1", "1 和 4", "2、3 和 4".
QString digitList(const QList<int>& digits)
{
    // digits must not be empty, which holds because a group starts with one digit. For 2, 3, 4 the
    // loop adds "、3" at i = 1 and, as i + 1 equals the size, " 和 4" at i = 2.
    QString text = QString::number(digits.front());
    for (qsizetype i = 1; i < digits.size(); ++i)
        text += (i + 1 == digits.size() ? StepExplanationText::tr(" 和 ") : StepExplanationText::tr("、")) + QString::number(digits[i]);
    return text;
}

// Where a refused digit stands: its unit and the twin's place.
QString whereItStands(const nonagrid::Refusal& refusal, const QString& digits, bool first, bool several)
{
    using nonagrid::RefusingUnit;
    const int row = refusal.twin / nonagrid::kSize + 1;
    const int column = refusal.twin % nonagrid::kSize + 1;
    switch (refusal.unit) {
    case RefusingUnit::Row:
        // The two texts are alike in Chinese; the second argument of tr keeps them apart for the
        // translation, where the verb can differ between one digit and several. Later phrases of
        // the line use the shorter wording.
        return (first ? (several ? StepExplanationText::tr("%1 已在第 %2 列", "several digits") : StepExplanationText::tr("%1 已在第 %2 列", "one digit"))
                      : StepExplanationText::tr("%1 在第 %2 列"))
            .arg(digits, QString::number(row));
    case RefusingUnit::Column:
        return (first ? (several ? StepExplanationText::tr("%1 已在第 %2 行", "several digits") : StepExplanationText::tr("%1 已在第 %2 行", "one digit"))
                      : StepExplanationText::tr("%1 在第 %2 行"))
            .arg(digits, QString::number(column));
    case RefusingUnit::Box:
        return (first ? (several ? StepExplanationText::tr("%1 已在同一宮", "several digits") : StepExplanationText::tr("%1 已在同一宮", "one digit"))
                      : StepExplanationText::tr("%1 在同一宮"))
            .arg(digits);
    case RefusingUnit::LeavesNoDigit:
        // Here twin is the cell that would be left without a digit, not a cell that holds the
        // refused one.
        return StepExplanationText::tr("%1 會使%2沒有數字可填").arg(digits, cellName(refusal.twin));
    }
    return {};
}

// Why a forced digit was forced: "(4,7) 5：第 4 列第 7 行唯一可填的數字".
QString forcingText(const nonagrid::StepExplanation& step)
{
    const int cell = step.cell;
    const QString label = QStringLiteral("(%1,%2) %3").arg(cell / nonagrid::kSize + 1).arg(cell % nonagrid::kSize + 1).arg(step.after);
    if (step.forcing->kind == nonagrid::ForcingKind::OnlyDigit)
        return StepExplanationText::tr("%1：%2唯一可填的數字").arg(label, cellName(cell));
    // Units run through the rows, then the columns, then the boxes, kSize of each. With kSize 9,
    // unit 12 gives 12 / 9 = 1, a column, and 12 % 9 + 1 = 4, the fourth.
    const int unit = step.forcing->unit;
    const QString number = QString::number(unit % nonagrid::kSize + 1);
    const QString digit = QString::number(step.after);
    switch (unit / nonagrid::kSize) {
    case 0:
        return StepExplanationText::tr("%1：第 %2 列中唯一可填 %3 的格子").arg(label, number, digit);
    case 1:
        return StepExplanationText::tr("%1：第 %2 行中唯一可填 %3 的格子").arg(label, number, digit);
    default:
        return StepExplanationText::tr("%1：第 %2 宮中唯一可填 %3 的格子").arg(label, number, digit);
    }
}

} // namespace

QString explanationText(const nonagrid::StepExplanation& step)
{
    if (step.cell < 0)
        return StepExplanationText::tr("沒有要填的格子。");
    if (step.forcing)
        return forcingText(step);
    // The refusals in groups of one unit and twin place, in the order of
    // their first digit, as the English line of the core groups them.
    struct Group {
        nonagrid::RefusingUnit unit;
        int place;
        QList<int> digits;
        nonagrid::Refusal first;
    };
    QList<Group> groups;
    for (const nonagrid::Refusal& refusal : step.refused) {
        using nonagrid::RefusingUnit;
        // The place is just what the phrase will name: the row, the column or the starved cell.
        // Twins at cells 18 and 24 both give row 2, so their digits merge. A box is named only as
        // the same one, so -1 puts all box refusals together.
        const int place = refusal.unit == RefusingUnit::Row      ? refusal.twin / nonagrid::kSize
                          : refusal.unit == RefusingUnit::Column ? refusal.twin % nonagrid::kSize
                          : refusal.unit == RefusingUnit::Box    ? -1
                                                                 : refusal.twin;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const Group& g) { return g.unit == refusal.unit && g.place == place; });
        if (it == groups.end())
            groups.push_back({refusal.unit, place, {refusal.digit}, refusal});
        else
            it->digits.push_back(refusal.digit);
    }
    QStringList parts;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        // Any refusal of a group would give the same phrase, since the phrase depends only on the
        // unit and place they share; the first stands for them all.
        parts.push_back(whereItStands(group.first, digitList(group.digits), g == 0, group.digits.size() > 1));
    }
    QString text = cellName(step.cell) + StepExplanationText::tr("：");
    QString refused = parts.join(StepExplanationText::tr("，"));
    // A placed digit comes before the refusals, while a withdrawal comes after them as their
    // consequence. The separator is added only when there are refusals, so none is left dangling.
    if (!step.withdrawn()) {
        text += StepExplanationText::tr("填入 %1").arg(step.after);
        if (!refused.isEmpty())
            text += StepExplanationText::tr("；") + refused;
        return text;
    }
    if (!refused.isEmpty())
        text += refused + StepExplanationText::tr("；");
    text += step.backTo >= 0 ? StepExplanationText::tr("沒有數字可填，回到%1").arg(cellName(step.backTo)) : StepExplanationText::tr("沒有數字可填，搜尋結束");
    return text;
}

QString lastStepText(const nonagrid::SearchEngine& search)
{
    // Tested before stepping back, so that an empty list is not reported as a search that has not
    // started.
    if (search.list().count == 0)
        return explanationText({});
    // The step back is taken on a copy, as search itself must stay where it is. From a search at
    // step 12 the copy goes to step 11, whose next step is the twelfth, the one to explain.
    nonagrid::SearchEngine before = search;
    if (!before.stepBack())
        return StepExplanationText::tr("搜尋尚未開始。");
    return explanationText(nonagrid::explainNextStep(before));
}

QString lastStepText(const nonagrid::OrderedSearch& search)
{
    // The row order's line comes from its engine, which explains a step
    // without taking it.
    if (const auto* row = dynamic_cast<const nonagrid::RowOrderSearch*>(&search))
        return lastStepText(row->engine());
    const std::optional<nonagrid::StepExplanation> step = nonagrid::explainLastStep(search);
    return step ? explanationText(*step) : StepExplanationText::tr("搜尋尚未開始。");
}
