#pragma once
#include "Cell.h"
#include "GameState.h"

namespace zuneko {

// Where the two blocks of the falling pair would come to rest if it were
// dropped now: the fall tick's own rules, run on a copy of the game until
// the pair lands. -1 where there is nothing to show.
struct LandingSpots {
    int cell1 = -1;  // block 1's resting cell
    int cell2 = -1;  // block 2's resting cell
    friend bool operator==(const LandingSpots&, const LandingSpots&) = default;
};

// Whether a pair is falling under the player's keys: spawned, not yet
// landed, the keys unlocked (a landing, a pause and the game over lock them).
bool pairFalling(const GameState& state);

// The resting cells of the falling pair; no spots when no pair is falling,
// or when its blocks are off the board, empty, or neither side by side nor
// one above the other (a pair that a landing has split).
LandingSpots landingGuide(const GameState& state);

}  // namespace zuneko
