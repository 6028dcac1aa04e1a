#pragma once
#include "Options.h"

namespace zuneko::play {

// What the player asks of the game, by a key of play or a gamepad's control:
// the moves, the turn and the drops go to the core's key handler, the pause
// and the start are the menu's "stope" (F3) and "start" (F2).
enum class PlayerAction { left, right, down, turn, pause, drop, start };

// The action of a key of play.
PlayerAction playerActionOf(options::KeyAction action);

}  // namespace zuneko::play
