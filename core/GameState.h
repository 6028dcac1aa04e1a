#pragma once
#include <array>
#include <cstdint>

#include "Cell.h"

namespace zuneko {

// One of the game's two clocks: the fall timer Time, whose tick moves the
// pair a row down or spawns the next one, and the settle timer Hant, whose
// tick is one settle step. The core starts, stops and sets them; the window
// runs a timer of its own for each as the clock says.
struct Clock {
    bool on = false;
    std::int32_t interval = 0;  // ms
    friend bool operator==(const Clock&, const Clock&) = default;
};

// The ticked level item. kNoLevel (no item ticked) plays as the beginner level.
inline constexpr std::uint8_t kNoLevel = 0;
inline constexpr std::uint8_t kLevelAdvanced = 1;      // zyou
inline constexpr std::uint8_t kLevelIntermediate = 2;  // tyuu
inline constexpr std::uint8_t kLevelBeginner = 3;      // syok

// The key lock, inputLocked: 0 the keys move the falling pair, 1 they move
// nothing. It is 1 before there is a pair (at start-up, after an abort),
// from a landing until the next spawn (the settle), during a pause and after
// the game over. Any other value counts as unlocked, as 0 does.
inline constexpr std::int16_t kKeysFree = 0;
inline constexpr std::int16_t kKeysLocked = 1;

// What a pause stopped, for the resume to bring back: a pause stops both
// clocks and locks the keys; the resume puts the lock back as it was and
// starts again each clock that ran.
struct Pause {
    bool paused = false;
    bool time = false;  // Time ran
    bool hant = false;  // Hant ran: a settle is under way
    std::int16_t inputLocked = 0;
    friend bool operator==(const Pause&, const Pause&) = default;
};

// Everything the rules depend on: the board, the preview, the falling pair,
// the counts, both clocks, the level and the two drawing options. A plain
// value: a copy of it is the whole game at that moment, and the window
// follows it after each call into the core.
struct GameState {
    std::array<Cell, kCellCount> board{};
    std::array<Cell, 2> nextPair{};  // [0] is preview entry 1 (-> cell 4), [1] entry 2 (-> cell 5)

    // Falling-pair registers.
    std::int16_t pos1 = 0;                 // block 1, the pivot; after a landing, the last cell the settle drew
    std::int16_t pos2 = 0;                 // block 2
    std::uint8_t rotation = 0;             // 0 right of block 1, 1 below, 2 left, 3 above
    std::uint8_t hitFlag = 0;              // 0 free, 1 block 1 blocked (or turn refused), 2 block 2 blocked
    std::uint8_t pairActive = 0;           // 0: the next fall tick spawns
    std::int16_t inputLocked = kKeysFree;  // kKeysLocked: key presses are ignored
    // The pair of this turn was hard-dropped: the settle's last step spawns the
    // next pair at once instead of handing back to the fall timer.
    bool hardDropped = false;

    std::int32_t animInterval = 0;  // ms between two settle steps

    // A practice game's floor (ms): the speed-up stops at it. 0 in a ranked
    // game. Set before a game starts and kept for the whole game, so that at
    // the game's end it tells a practice game (which never enters the
    // rankings) from a ranked one.
    std::int32_t practiceFloor = 0;

    // The two clocks, as the window's timers are made: Time at 300 ms until a
    // game sets its level's interval, Hant at 1 ms until the first settle
    // step sets it from animInterval.
    Clock time{false, 300};
    Clock hant{false, 1};
    Pause pause;

    // The level and the two drawing options, as their menu items are ticked.
    std::uint8_t level = kNoLevel;
    bool tsume = false;  // "つめる最の高速化": a gravity step redraws nothing
    bool fuuse = false;  // "アニメーション簡略": bursts are not drawn cell by cell

    std::uint8_t spawnCount = 0;  // pairs since the last speed-up (carries over between games)
    // Held as 64-bit numbers so that no count wraps, however long a game runs.
    std::int64_t prevErased = 0;  // erased as it stood at the previous spawn
    std::int64_t score = 0;
    std::int64_t erased = 0;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// Whether the keys move nothing now.
inline bool keysLocked(const GameState& s) { return s.inputLocked == kKeysLocked; }

}  // namespace zuneko
