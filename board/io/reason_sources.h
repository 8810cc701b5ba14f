#pragma once

// The readers' reasons in the programs' source language, Traditional
// Chinese: the texts of Qt's translations in the context ReasonText. The
// desktop program translates them with its own translation files, and the
// page looks the same texts up in those files, so both say a reason in the
// same words. lupdate reads the marks here; without Qt, a mark is its text
// and its disambiguating comment, as Qt makes it.

#include "messages.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(scope, x, comment) {x, comment}
#endif

namespace nonagrid {

// A text to translate and its disambiguating comment ("" for none).
struct SourceText {
    const char* source;
    const char* comment;
};

inline constexpr const char* kReasonContext = "ReasonText";

// A code's text when the first number it names is 1, and otherwise.
struct ReasonSources {
    SourceText one;
    SourceText several;
};

namespace reason_sources {

constexpr ReasonSources same(SourceText text) { return {text, text}; }

// By ReasonCode, in its order.
inline constexpr ReasonSources kByCode[] = {
    // NoPuzzleInText
    same(QT_TRANSLATE_NOOP3("ReasonText",
                            "文字中沒有題目；題目是一行 81 格、9 行的方格、Simple Sudoku 的版面，"
                            "或是給定數字的個數加上 row,column,value 的項目",
                            "")),
    // LineEndsEarly
    {QT_TRANSLATE_NOOP3("ReasonText", "這一行在 %1 格後就結束了", "one cell"),
     QT_TRANSLATE_NOOP3("ReasonText", "這一行在 %1 格後就結束了", "several cells")},
    // RowEndsEarly
    {QT_TRANSLATE_NOOP3("ReasonText", "這一列在 %1 格後就結束了", "one cell"),
     QT_TRANSLATE_NOOP3("ReasonText", "這一列在 %1 格後就結束了", "several cells")},
    // NotACell
    same(QT_TRANSLATE_NOOP3("ReasonText", "%1 不是數字、'.' 或 '0'", "")),
    // LineTooLong
    same(QT_TRANSLATE_NOOP3("ReasonText", "這一行超過 %1 格", "")),
    // RowTooLong
    same(QT_TRANSLATE_NOOP3("ReasonText", "這一列超過 %1 格", "")),
    // FollowsLastCell
    same(QT_TRANSLATE_NOOP3("ReasonText", "最後一格後面緊接著 %1；註解前面要有空白", "")),
    // GridEndsEarly
    {QT_TRANSLATE_NOOP3("ReasonText", "方格在 %1 列後就結束了", "one row"),
     QT_TRANSLATE_NOOP3("ReasonText", "方格在 %1 列後就結束了", "several rows")},
    // LayoutEndsEarly
    {QT_TRANSLATE_NOOP3("ReasonText", "題目在 %1 列後就結束了", "one row"),
     QT_TRANSLATE_NOOP3("ReasonText", "題目在 %1 列後就結束了", "several rows")},
    // StandsWhereCount
    same(QT_TRANSLATE_NOOP3("ReasonText", "給定數字的個數應在之處是 %1", "")),
    // StandsWhereFirstEntry
    same(QT_TRANSLATE_NOOP3("ReasonText", "第一個項目應在之處是 %1", "")),
    // LongNumber
    {QT_TRANSLATE_NOOP3("ReasonText", "超過 %1 位數的數字", "one digit"),
     QT_TRANSLATE_NOOP3("ReasonText", "超過 %1 位數的數字", "several digits")},
    // LongNumberWhereCount
    {QT_TRANSLATE_NOOP3("ReasonText", "給定數字的個數應在之處是超過 %1 位數的數字", "one digit"),
     QT_TRANSLATE_NOOP3("ReasonText", "給定數字的個數應在之處是超過 %1 位數的數字", "several digits")},
    // LongNumberWhereFirstEntry
    {QT_TRANSLATE_NOOP3("ReasonText", "第一個項目應在之處是超過 %1 位數的數字", "one digit"),
     QT_TRANSLATE_NOOP3("ReasonText", "第一個項目應在之處是超過 %1 位數的數字", "several digits")},
    // CountTooLarge
    same(QT_TRANSLATE_NOOP3("ReasonText", "給定數字的個數太大", "")),
    // FirstEntryTooLarge
    same(QT_TRANSLATE_NOOP3("ReasonText", "第一個項目太大", "")),
    // EndsBeforeCount
    same(QT_TRANSLATE_NOOP3("ReasonText", "文字在給定數字的個數之前就結束了", "")),
    // EndsBeforeFirstEntry
    same(QT_TRANSLATE_NOOP3("ReasonText", "文字在第一個項目之前就結束了", "")),
    // FirstEntryNotTriple
    same(QT_TRANSLATE_NOOP3("ReasonText", "第一個項目不是 row,column,value", "")),
    // NoSuchPuzzle
    same(QT_TRANSLATE_NOOP3("ReasonText", "沒有第 %1 題", "")),
    // TextUnreadable
    same(QT_TRANSLATE_NOOP3("ReasonText", "文字已無法讀取", "")),
    // TextChanged
    same(QT_TRANSLATE_NOOP3("ReasonText", "文字在建立索引之後已經變更", "")),
    // RowNamesNoCell
    same(QT_TRANSLATE_NOOP3("ReasonText", "這個項目沒有指到格子：它的列 %1 不在 0..8 之內", "")),
    // ColumnNamesNoCell
    same(QT_TRANSLATE_NOOP3("ReasonText", "這個項目沒有指到格子：它的行 %1 不在 0..8 之內", "")),
    // NotADigit
    same(QT_TRANSLATE_NOOP3("ReasonText", "值 %1 不是 1..9 的數字", "")),
    // TwoInColumn
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 行有兩個 %1", "")),
    // TwoInRow
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 列有兩個 %1", "")),
    // TwoInBox
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 宮有兩個 %1", "")),
    // CellHolds
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %1 列第 %2 行已經是 %3", "")),
    // StandsInColumn
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 行已經有 %1", "")),
    // StandsInRow
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 列已經有 %1", "")),
    // StandsInBox
    same(QT_TRANSLATE_NOOP3("ReasonText", "第 %2 宮已經有 %1", "")),
    // RepeatedLastBreaksRule
    same(QT_TRANSLATE_NOOP3("ReasonText", "文字只有 %2 個項目中的 %1 個；最後一個重複補足其餘的項目，違反了規則", "")),
};
static_assert(std::size(kByCode) == kReasonCodes, "a text for every code");

// A character of the text that is no printable one, by CharacterKind
// (Blank, Tab, Byte); a printable one is itself in quotes.
inline constexpr SourceText kBlank = QT_TRANSLATE_NOOP3("ReasonText", "空格", "");
inline constexpr SourceText kTab = QT_TRANSLATE_NOOP3("ReasonText", "定位字元", "");
inline constexpr SourceText kByte = QT_TRANSLATE_NOOP3("ReasonText", "位元組 0x%1", ""); // two hex digits

} // namespace reason_sources

// A reason as a program words it in its own language: its text, to
// translate, then what fills the text's %1, %2, ... in turn. When the
// reason names a character that has a name of its own (a blank, a byte),
// that name, translated, fills the %1, and args fill the name's own
// placeholders; "h" is itself in quotes, args holding "'h'".
struct ReasonWording {
    SourceText text;
    std::optional<SourceText> characterName;
    std::vector<std::string> args;
};
ReasonWording reasonWording(const Reason& reason);

} // namespace nonagrid
