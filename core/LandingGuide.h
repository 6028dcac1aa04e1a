#pragma once
#include <array>

#include "Cell.h"
#include "GameState.h"

namespace zuneko {

// Where the two blocks of the falling pair would come to rest if it were
// dropped now: the pair falls together until a block is blocked (a taken
// cell or the floor), then the other block drops on alone, as the fall tick
// and hantei1/hantei2 move it. -1 where there is nothing to show.
struct LandingSpots {
    int cell1 = -1;  // block 1's resting cell
    int cell2 = -1;  // block 2's resting cell
    friend bool operator==(const LandingSpots&, const LandingSpots&) = default;
};

// The resting cells of a pair in pos1 and pos2 on `board`. Both positions
// must be on the board and side by side or one above the other; anything
// else (a pair that a landing has split) gives no spots.
LandingSpots landingSpots(const std::array<Cell, kCellCount>& board, int pos1, int pos2);

// Whether a pair is falling under the player's keys: spawned, not yet
// landed, the keys unlocked (a landing, a pause and the game over lock them).
bool pairFalling(const GameState& state);

// landingSpots of the falling pair, or no spots when no pair is falling.
LandingSpots landingGuide(const GameState& state);

}  // namespace zuneko
