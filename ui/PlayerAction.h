#pragma once

namespace zuneko::ui {

// What a key of play or a gamepad's button asks for.
enum class PlayerAction { left, right, down, turn, pause, drop, start };

}  // namespace zuneko::ui
