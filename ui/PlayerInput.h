#pragma once
#include "Game.h"
#include "KeyBindings.h"
#include "PadActions.h"

class QAction;

namespace zuneko::ui {

// What a key of play or a gamepad's button asks for.
enum class PlayerAction { left, right, down, turn, pause, drop, start };

PlayerAction playerActionOf(KeyAction action);
PlayerAction playerActionOf(gamepad::PadAction action);

// Carries the player's actions to the game: the moves through the game's own
// key handler, with the key codes of old; the drop as the soft drop
// repeated; the pause and the start as clicks on "stope" (F3) and "start"
// (F2), which do nothing while their item is disabled.
class PlayerInput {
public:
    PlayerInput(Game& game, QAction& start, QAction& stope) : game_(game), start_(start), stope_(stope) {}

    void perform(PlayerAction action);

private:
    void key(std::int16_t code);
    Game& game_;
    QAction& start_;
    QAction& stope_;
};

}  // namespace zuneko::ui
