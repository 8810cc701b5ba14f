#pragma once

// The placement rule in bit masks, as every searcher keeps it: bit d of a
// mask stands for digit d (1..9); a unit's mask holds the digits standing
// in it; each cell's three units and its twenty peers are tables built once.

#include "board.h"

#include <array>
#include <bit>
#include <cstdint>

namespace nonagrid {

using DigitMask = std::uint16_t;

// The digits standing in each unit, rows then columns then boxes.
using UnitDigits = std::array<DigitMask, 3 * kSize>;

inline constexpr DigitMask kAllDigits = 0x3FE; // bits 1..9

// Digit's bit; 0 (an empty cell) has a bit outside kAllDigits.
constexpr DigitMask digitBit(int digit) { return static_cast<DigitMask>(1u << digit); }
// The digits above v, and below it.
constexpr DigitMask digitsAbove(int v) { return static_cast<DigitMask>(kAllDigits & ~((2u << v) - 1)); }
constexpr DigitMask digitsBelow(int v) { return static_cast<DigitMask>(kAllDigits & ((1u << v) - 1)); }
// The lowest digit of a mask (16 for none), and the highest (0 for none).
constexpr int lowestDigit(DigitMask bits) { return std::countr_zero(bits); }
constexpr int highestDigit(DigitMask bits) { return bits ? 15 - std::countl_zero(bits) : 0; }

// A cell's units as indices into UnitDigits: its row, kSize + its column,
// 2 * kSize + its box.
using CellUnits = std::array<std::uint8_t, 3>;
inline constexpr std::array<CellUnits, kCells> kUnitsOfCell = [] {
    std::array<CellUnits, kCells> units{};
    for (int i = 0; i < kCells; ++i)
        units[i] = {static_cast<std::uint8_t>(i / kSize), static_cast<std::uint8_t>(kSize + i % kSize),
                    static_cast<std::uint8_t>(2 * kSize + boxOf(i / kSize, i % kSize))};
    return units;
}();

// The nine cells of each unit, in the order of UnitDigits, ascending.
inline constexpr std::array<std::array<std::uint8_t, kSize>, 3 * kSize> kCellsOfUnit = [] {
    std::array<std::array<std::uint8_t, kSize>, 3 * kSize> cells{};
    std::array<int, 3 * kSize> filled{};
    for (int i = 0; i < kCells; ++i)
        for (std::uint8_t u : kUnitsOfCell[i])
            cells[u][filled[u]++] = static_cast<std::uint8_t>(i);
    return cells;
}();

// The twenty other cells that share a unit with each cell, ascending.
inline constexpr int kPeers = 20;
inline constexpr std::array<std::array<std::uint8_t, kPeers>, kCells> kPeersOfCell = [] {
    std::array<std::array<std::uint8_t, kPeers>, kCells> peers{};
    for (int i = 0; i < kCells; ++i) {
        int n = 0;
        for (int j = 0; j < kCells; ++j) {
            const CellUnits& a = kUnitsOfCell[i];
            const CellUnits& b = kUnitsOfCell[j];
            if (j != i && (a[0] == b[0] || a[1] == b[1] || a[2] == b[2]))
                peers[i][n++] = static_cast<std::uint8_t>(j);
        }
    }
    return peers;
}();

// The digits the units of a cell hold between them.
constexpr DigitMask takenIn(const UnitDigits& units, const CellUnits& u)
{
    return static_cast<DigitMask>(units[u[0]] | units[u[1]] | units[u[2]]);
}
// Flips bits in a cell's three units: a placed digit stands nowhere else in
// its units, so its bit can be toggled in and out.
constexpr void toggleIn(UnitDigits& units, const CellUnits& u, DigitMask bits)
{
    units[u[0]] ^= bits;
    units[u[1]] ^= bits;
    units[u[2]] ^= bits;
}

// The digits standing in each unit, from the cells outside the list.
// Values outside 1..9 never refuse a digit, as in the rule.
inline UnitDigits digitsInUnits(const CellValues& cells, const EmptyList& list)
{
    std::array<bool, kCells> listed{};
    for (int p = 0; p < list.count; ++p)
        listed[list.entries[p]] = true;
    UnitDigits units{};
    for (int i = 0; i < kCells; ++i) {
        const int v = cells[i];
        if (listed[i] || v < 1 || v > 9)
            continue;
        for (std::uint8_t u : kUnitsOfCell[i])
            units[u] |= digitBit(v);
    }
    return units;
}

// A board's units as masks, kept up while digits come and go.
struct UnitMasks {
    UnitDigits units{};

    UnitMasks() = default;
    // The digits of board's filled cells.
    explicit UnitMasks(const CellValues& board)
    {
        for (int i = 0; i < kCells; ++i)
            if (board[i] != 0)
                flip(i, digitBit(board[i]));
    }

    DigitMask taken(int cell) const { return takenIn(units, kUnitsOfCell[cell]); }
    // The digits the rule allows at an empty cell.
    DigitMask allowed(int cell) const { return static_cast<DigitMask>(kAllDigits & ~taken(cell)); }
    void flip(int cell, DigitMask bits) { toggleIn(units, kUnitsOfCell[cell], bits); }
};

} // namespace nonagrid
