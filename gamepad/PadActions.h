#pragma once
#include <array>
#include <vector>

namespace zuneko::gamepad {

// What a control of the gamepad asks of the game.
enum class PadAction { left, right, down, drop, turn, pause, start };

// The gamepad's controls as the player's actions: left and right move and
// down drops by one step, each again and again while held, as a held key
// repeats; up drops at once; A and B turn; Start pauses and resumes (F3);
// Back starts or clears (F2).
inline constexpr int kPadRepeatDelayMs = 200;
inline constexpr int kPadRepeatEveryMs = 60;

class PadActions {
public:
    // One look at the controls, `elapsedMs` after the last: the actions for
    // what was pressed since, and for what is held long enough to repeat.
    // `held` and `pressed` are masks of ZunekoPadControl bits.
    std::vector<PadAction> take(unsigned held, unsigned pressed, int elapsedMs);

private:
    std::array<int, 8> heldMs_{};  // how long each control has been held
};

}  // namespace zuneko::gamepad
