/*
 * Turns a Reason, a code with its numbers and a character, into English. englishText picks the
 * wording by code and reads the numbers by position, so the place of each number is an agreement
 * with the code that fills in the Reason. shown and counted supply the parts that vary: a
 * character made visible, and a number with its noun.
 */
#include "messages.h"

#include <cstdio>
#include <string>

namespace nonagrid {

std::string noSuchPuzzleMessage(int puzzle) { return "there is no puzzle " + std::to_string(puzzle); }

std::string cannotOpenMessage(std::string_view path) { return "cannot open the file " + std::string(path) + "!!"; }

// Printable is 0x21 to 0x7E. Other controls, DEL, values from 0x80 up and negative ones all end as
// Byte, so every int has a kind.
CharacterKind characterKind(int c)
{
    if (c >= 0x21 && c < 0x7F)
        return CharacterKind::Printable;
    if (c == ' ')
        return CharacterKind::Blank;
    if (c == '\t')
        return CharacterKind::Tab;
    return CharacterKind::Byte;
}

namespace {

std::string shown(int c)
{
    switch (characterKind(c)) {
    case CharacterKind::Printable:
        return std::string("'") + static_cast<char>(c) + "'";
    case CharacterKind::Blank:
        return "a blank";
    case CharacterKind::Tab:
        return "a tab";
    case CharacterKind::Byte:
        break;
    }
    char text[16];
    // The mask keeps the value to two hex digits, so the text fits the buffer: 200 gives byte
    // 0xC8, and -1 gives byte 0xFF.
    std::snprintf(text, sizeof text, "byte 0x%02X", c & 0xFF);
    return text;
}

// Only exactly 1 takes the singular: 0 cells, 1 cell, 8 cells.
std::string counted(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string englishText(const Reason& reason)
{
    const auto n = [&](int i) { return std::to_string(reason.numbers[static_cast<std::size_t>(i)]); };
    const long long first = reason.numbers[0];
    // Built for every reason, though only the cases that quote a character use it.
    const std::string c = shown(reason.character);
    switch (reason.code) {
    case ReasonCode::NoPuzzleInText:
        return std::string(kNoPuzzleInText);
    case ReasonCode::LineEndsEarly:
        return "the line ends after " + counted(first, "cell", "cells");
    case ReasonCode::RowEndsEarly:
        return "the row ends after " + counted(first, "cell", "cells");
    case ReasonCode::NotACell:
        return c + " is not a digit, '.' or '0'";
    case ReasonCode::LineTooLong:
        return "the line has more than " + n(0) + " cells"; // 81 or 9
    case ReasonCode::RowTooLong:
        return "the row has more than " + n(0) + " cells"; // 81 or 9
    case ReasonCode::FollowsLastCell:
        return c + " follows the last cell; a comment needs a blank before it";
    case ReasonCode::GridEndsEarly:
        return "the grid ends after " + counted(first, "row", "rows");
    case ReasonCode::LayoutEndsEarly:
        return "the puzzle ends after " + counted(first, "row", "rows");
    case ReasonCode::StandsWhereCount:
        return c + " stands where the count of givens should";
    case ReasonCode::StandsWhereFirstEntry:
        return c + " stands where the first entry should";
    case ReasonCode::LongNumber:
        return "a number of more than " + counted(first, "digit", "digits");
    case ReasonCode::LongNumberWhereCount:
        return "a number of more than " + counted(first, "digit", "digits") + " stands where the count of givens should";
    case ReasonCode::LongNumberWhereFirstEntry:
        return "a number of more than " + counted(first, "digit", "digits") + " stands where the first entry should";
    case ReasonCode::CountTooLarge:
        return "the count of givens is too large";
    case ReasonCode::FirstEntryTooLarge:
        return "the first entry is too large";
    case ReasonCode::EndsBeforeCount:
        return "the text ends before the count of givens";
    case ReasonCode::EndsBeforeFirstEntry:
        return "the text ends before the first entry";
    case ReasonCode::FirstEntryNotTriple:
        return "the first entry is not row,column,value";
    case ReasonCode::NoSuchPuzzle:
        // Shares its words with noSuchPuzzleMessage; CollectionIndex::read puts the number asked
        // for in numbers[0].
        return noSuchPuzzleMessage(static_cast<int>(first));
    case ReasonCode::TextUnreadable:
        return "the text can no longer be read";
    case ReasonCode::TextChanged:
        return "the text has changed since it was indexed";
    case ReasonCode::RowNamesNoCell:
        return "the entry names no cell: its row " + n(0) + " is outside 0..8";
    case ReasonCode::ColumnNamesNoCell:
        return "the entry names no cell: its column " + n(0) + " is outside 0..8";
    case ReasonCode::NotADigit:
        return "value " + n(0) + " is not a digit 1..9";
    case ReasonCode::TwoInColumn:
        // The digit comes first and the unit second: 5 and 3 give "two 5s in column 3". The other
        // row, column and box clashes keep this order.
        return "two " + n(0) + "s in column " + n(1);
    case ReasonCode::TwoInRow:
        return "two " + n(0) + "s in row " + n(1);
    case ReasonCode::TwoInBox:
        return "two " + n(0) + "s in box " + n(1);
    case ReasonCode::CellHolds:
        // Row, column, then the digit held: 4, 7 and 2 give "row 4, column 7 already holds 2".
        return "row " + n(0) + ", column " + n(1) + " already holds " + n(2);
    case ReasonCode::StandsInColumn:
        return "a " + n(0) + " already stands in column " + n(1);
    case ReasonCode::StandsInRow:
        return "a " + n(0) + " already stands in row " + n(1);
    case ReasonCode::StandsInBox:
        return "a " + n(0) + " already stands in box " + n(1);
    case ReasonCode::RepeatedLastBreaksRule:
        // The entries present come first, then the number the text claims: 20 and 24 give "the
        // text holds 20 of its 24 entries".
        return "the text holds " + n(0) + " of its " + n(1) +
               " entries; the last one, repeated for the rest, breaks the rule";
    }
    // Reached only by a code that no case names, which gives an empty text.
    return {};
}

} // namespace nonagrid
