#pragma once

// The texts both programs print about a puzzle input, and the reasons a
// reader gives for a text it refuses or an entry it notes.

#include <array>
#include <string>
#include <string_view>

namespace nonagrid {

inline constexpr std::string_view kInvalidConfiguration = "The input configuration is invalid!";
inline constexpr std::string_view kNoPuzzleInText =
    "the text holds no puzzle; a puzzle is a line of 81 cells, a grid of 9 lines, a Simple Sudoku layout, "
    "or a count with row,column,value entries";

// "there is no puzzle N"
std::string noSuchPuzzleMessage(int puzzle);

// "cannot open the file <path>!!"
std::string cannotOpenMessage(std::string_view path);

// What a reason says; the numbers it names are given in brackets, in the
// order of Reason::numbers. The terminal program prints englishText; the
// desktop program puts each code in its own language.
enum class ReasonCode {
    NoPuzzleInText,
    LineEndsEarly,             // [cells read]
    RowEndsEarly,              // [cells read]
    NotACell,                  // character
    LineTooLong,               // [cells a line holds]
    RowTooLong,                // [cells a row holds]
    FollowsLastCell,           // character
    GridEndsEarly,             // [rows read]
    LayoutEndsEarly,           // [rows read], a Simple Sudoku layout
    StandsWhereCount,          // character
    StandsWhereFirstEntry,     // character
    LongNumber,                // [most digits]
    LongNumberWhereCount,      // [most digits]
    LongNumberWhereFirstEntry, // [most digits]
    CountTooLarge,
    FirstEntryTooLarge,
    EndsBeforeCount,
    EndsBeforeFirstEntry,
    FirstEntryNotTriple,
    NoSuchPuzzle,              // [puzzle]
    TextUnreadable,
    TextChanged,
    RowNamesNoCell,            // [row]
    ColumnNamesNoCell,         // [column]
    NotADigit,                 // [value]
    TwoInColumn,               // [digit, column from 1]
    TwoInRow,                  // [digit, row from 1]
    TwoInBox,                  // [digit, box from 1]
    CellHolds,                 // [row from 1, column from 1, digit]
    StandsInColumn,            // [digit, column from 1]
    StandsInRow,               // [digit, row from 1]
    StandsInBox,               // [digit, box from 1]
    RepeatedLastBreaksRule,    // [entries read, entries counted]
};
inline constexpr int kReasonCodes = static_cast<int>(ReasonCode::RepeatedLastBreaksRule) + 1;

struct Reason {
    ReasonCode code = ReasonCode::NoPuzzleInText;
    std::array<long long, 3> numbers{};
    int character = -1; // a byte of the text, for the codes that name one

    bool operator==(const Reason&) const = default;
};

// The reason in English: "the row ends after 8 cells", "two 3s in box 1".
std::string englishText(const Reason& reason);

// How a character of the text is named.
enum class CharacterKind { Printable, Blank, Tab, Byte };
CharacterKind characterKind(int c);

} // namespace nonagrid
