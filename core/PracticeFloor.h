#pragma once

namespace zuneko {

// The practice mode's floors (ms): a practice game's speed-up stops at its
// floor (GameState::practiceFloor); 0 is a ranked game, whose speed-up goes
// down to kSpeedUpStep. Floors run from kPracticeFloorLowest to
// kPracticeFloorHighest in steps of kPracticeFloorStep, the step of the
// speed-up itself.
inline constexpr int kPracticeFloorLowest = 40;
inline constexpr int kPracticeFloorHighest = 100;
inline constexpr int kPracticeFloorStep = 10;

// Whether `ms` is 0 or one of the floors.
constexpr bool isPracticeFloor(long long ms) {
    return ms == 0 || (ms >= kPracticeFloorLowest && ms <= kPracticeFloorHighest && ms % kPracticeFloorStep == 0);
}

}  // namespace zuneko
