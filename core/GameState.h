#pragma once
#include <array>
#include <cstdint>

#include "Cell.h"

namespace zuneko {

// Everything the game core shares between its procedures. One instance lives
// as long as the window; nothing in it is heap-owned.
struct GameState {
    std::array<Cell, kCellCount> board{};
    std::array<Cell, 2> nextPair{};  // [0] is preview entry 1 (-> cell 4), [1] entry 2 (-> cell 5)

    // Falling-pair registers.
    std::int16_t pos1 = 0;         // block 1, the pivot of rotation
    std::int16_t pos2 = 0;         // block 2
    std::uint8_t rotation = 0;     // 0 right of block 1, 1 below, 2 left, 3 above
    std::uint8_t hitFlag = 0;      // 0 free, 1 block 1 blocked (or turn refused), 2 block 2 blocked
    std::uint8_t pairActive = 0;   // 0: the next fall tick spawns
    std::int16_t inputLocked = 0;  // 1: key presses are ignored

    std::int32_t animInterval = 0;  // ms between two settle steps

    // A practice game's floor (ms): the speed-up stops at it. 0 in a ranked
    // game. Set before a game starts and kept for the whole game, so that at
    // the game's end it tells a practice game (which never enters the
    // rankings) from a ranked one.
    std::int32_t practiceFloor = 0;

    // Counters the main window keeps for the core.
    std::uint8_t spawnCount = 0;  // pairs since the last speed-up (carries over between games)
    // Held as 64-bit numbers so that no count wraps, however long a game runs.
    std::int64_t prevErased = 0;  // erased as it stood at the previous spawn
    std::int64_t score = 0;
    std::int64_t erased = 0;
};

}  // namespace zuneko
