#pragma once
#include <cstdint>

namespace zuneko {

// One square of the well. Blocks of the falling pair are ordinary cells too:
// the pair is known only by the indices pos1 and pos2 (see GameState).
struct Cell {
    std::int16_t x = 0;     // left edge in board units (column * 20), or preview units
    std::int16_t y = 0;     // top edge in board units (row * 20)
    std::uint8_t kind = 0;  // 0 empty, 1-4 balloon, 5-8 dart (dart k+4 bursts balloon k)
    std::uint8_t dir = 0;   // dart: 0 at rest, 1-8 flight direction; balloon: non-zero = struck
    std::uint8_t done = 0;  // 1 = already handled in the current settle scan
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr int kColumns = 10;
inline constexpr int kRows = 20;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kLastIndex = kCellCount - 1;
inline constexpr int kLastColumn = kColumns - 1;
inline constexpr int kLastRow = kRows - 1;
// The board offset of one row down: the step of every fall, drop and gravity pass.
inline constexpr int kOneRowDown = kColumns;
inline constexpr int kEntryCell1 = 4;
inline constexpr int kEntryCell2 = 5;

inline constexpr bool isBalloon(std::uint8_t kind) { return kind >= 1 && kind <= 4; }
inline constexpr bool isDart(std::uint8_t kind) { return kind >= 5 && kind <= 8; }
inline constexpr int rowOf(int index) { return index / kColumns; }
inline constexpr int columnOf(int index) { return index % kColumns; }

// Board offset of each flight direction 1-8 (index 0 unused).
inline constexpr int kDirectionOffset[9] = {0, -10, +1, +10, -1, -11, -9, +11, +9};

}  // namespace zuneko
