#include "reason_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The texts' context for the translation.
struct ReasonText {
    Q_DECLARE_TR_FUNCTIONS(ReasonText)
};

QString character(int c)
{
    switch (nonagrid::characterKind(c)) {
    case nonagrid::CharacterKind::Printable:
        return QStringLiteral("'%1'").arg(QChar(c));
    case nonagrid::CharacterKind::Blank:
        return ReasonText::tr("空格");
    case nonagrid::CharacterKind::Tab:
        return ReasonText::tr("定位字元");
    case nonagrid::CharacterKind::Byte:
        break;
    }
    return ReasonText::tr("位元組 0x%1").arg(QString::number(c & 0xFF, 16).toUpper().rightJustified(2, u'0'));
}

QString text(const nonagrid::Reason& reason)
{
    using nonagrid::ReasonCode;
    const long long n = reason.numbers[0];
    const bool one = n == 1;
    switch (reason.code) {
    case ReasonCode::NoPuzzleInText:
        return ReasonText::tr("文字中沒有題目；題目是一行 81 格、9 行的方格、Simple Sudoku 的版面，"
                              "或是給定數字的個數加上 row,column,value 的項目");
    case ReasonCode::LineEndsEarly:
        return one ? ReasonText::tr("這一行在 %1 格後就結束了", "one cell") : ReasonText::tr("這一行在 %1 格後就結束了", "several cells");
    case ReasonCode::RowEndsEarly:
        return one ? ReasonText::tr("這一列在 %1 格後就結束了", "one cell") : ReasonText::tr("這一列在 %1 格後就結束了", "several cells");
    case ReasonCode::NotACell:
        return ReasonText::tr("%1 不是數字、'.' 或 '0'");
    case ReasonCode::LineTooLong:
        return ReasonText::tr("這一行超過 %1 格");
    case ReasonCode::RowTooLong:
        return ReasonText::tr("這一列超過 %1 格");
    case ReasonCode::FollowsLastCell:
        return ReasonText::tr("最後一格後面緊接著 %1；註解前面要有空白");
    case ReasonCode::GridEndsEarly:
        return one ? ReasonText::tr("方格在 %1 列後就結束了", "one row") : ReasonText::tr("方格在 %1 列後就結束了", "several rows");
    case ReasonCode::LayoutEndsEarly:
        return one ? ReasonText::tr("題目在 %1 列後就結束了", "one row") : ReasonText::tr("題目在 %1 列後就結束了", "several rows");
    case ReasonCode::StandsWhereCount:
        return ReasonText::tr("給定數字的個數應在之處是 %1");
    case ReasonCode::StandsWhereFirstEntry:
        return ReasonText::tr("第一個項目應在之處是 %1");
    case ReasonCode::LongNumber:
        return ReasonText::tr("超過 %1 位數的數字");
    case ReasonCode::LongNumberWhereCount:
        return ReasonText::tr("給定數字的個數應在之處是超過 %1 位數的數字");
    case ReasonCode::LongNumberWhereFirstEntry:
        return ReasonText::tr("第一個項目應在之處是超過 %1 位數的數字");
    case ReasonCode::CountTooLarge:
        return ReasonText::tr("給定數字的個數太大");
    case ReasonCode::FirstEntryTooLarge:
        return ReasonText::tr("第一個項目太大");
    case ReasonCode::EndsBeforeCount:
        return ReasonText::tr("文字在給定數字的個數之前就結束了");
    case ReasonCode::EndsBeforeFirstEntry:
        return ReasonText::tr("文字在第一個項目之前就結束了");
    case ReasonCode::FirstEntryNotTriple:
        return ReasonText::tr("第一個項目不是 row,column,value");
    case ReasonCode::NoSuchPuzzle:
        return ReasonText::tr("沒有第 %1 題");
    case ReasonCode::TextUnreadable:
        return ReasonText::tr("文字已無法讀取");
    case ReasonCode::TextChanged:
        return ReasonText::tr("文字在建立索引之後已經變更");
    case ReasonCode::RowNamesNoCell:
        return ReasonText::tr("這個項目沒有指到格子：它的列 %1 不在 0..8 之內");
    case ReasonCode::ColumnNamesNoCell:
        return ReasonText::tr("這個項目沒有指到格子：它的行 %1 不在 0..8 之內");
    case ReasonCode::NotADigit:
        return ReasonText::tr("值 %1 不是 1..9 的數字");
    case ReasonCode::TwoInColumn:
        return ReasonText::tr("第 %2 行有兩個 %1");
    case ReasonCode::TwoInRow:
        return ReasonText::tr("第 %2 列有兩個 %1");
    case ReasonCode::TwoInBox:
        return ReasonText::tr("第 %2 宮有兩個 %1");
    case ReasonCode::CellHolds:
        return ReasonText::tr("第 %1 列第 %2 行已經是 %3");
    case ReasonCode::StandsInColumn:
        return ReasonText::tr("第 %2 行已經有 %1");
    case ReasonCode::StandsInRow:
        return ReasonText::tr("第 %2 列已經有 %1");
    case ReasonCode::StandsInBox:
        return ReasonText::tr("第 %2 宮已經有 %1");
    case ReasonCode::RepeatedLastBreaksRule:
        return ReasonText::tr("文字只有 %2 個項目中的 %1 個；最後一個重複補足其餘的項目，違反了規則");
    }
    return {};
}

// Whether the code names a character of the text rather than numbers.
bool namesCharacter(nonagrid::ReasonCode code)
{
    using nonagrid::ReasonCode;
    return code == ReasonCode::NotACell || code == ReasonCode::FollowsLastCell ||
           code == ReasonCode::StandsWhereCount || code == ReasonCode::StandsWhereFirstEntry;
}

} // namespace

QString reasonText(const nonagrid::Reason& reason)
{
    QString said = text(reason);
    if (namesCharacter(reason.code))
        return said.arg(character(reason.character));
    // Only the placeholders the text holds are filled.
    for (int i = 0; i < 3 && said.contains(u'%' + QString::number(i + 1)); ++i)
        said = said.arg(reason.numbers[static_cast<std::size_t>(i)]);
    return said;
}

QString describedText(const QString& name, const nonagrid::ReadError& error)
{
    return (name.isEmpty() ? QString() : name + u':') + QStringLiteral("%1:%2: ").arg(error.at.line).arg(error.at.column) +
           reasonText(error.reason);
}

QStringList entryNoteLines(const QString& name, const nonagrid::LoadReport& report)
{
    QStringList lines;
    for (const nonagrid::ReadError& skipped : report.skippedEntries.shown)
        lines << ReasonText::tr("%1；已略過").arg(describedText(name, skipped));
    if (report.skippedEntries.more > 0)
        lines << ReasonText::tr("%1：另有 %2 個項目沒有指到格子；已略過").arg(name, QString::number(report.skippedEntries.more));
    for (const nonagrid::ReadError& value : report.notDigitEntries.shown)
        lines << describedText(name, value);
    if (report.notDigitEntries.more > 0)
        lines << ReasonText::tr("%1：另有 %2 個項目的值不是 1..9 的數字").arg(name, QString::number(report.notDigitEntries.more));
    return lines;
}

QString withSystemReason(const QString& message, const std::string& reason)
{
    if (reason.empty())
        return message;
    return ReasonText::tr("%1（%2）").arg(message, QString::fromLocal8Bit(reason.c_str()));
}
