#pragma once
#include <functional>
#include <memory>

#include "Game.h"
#include "KeyBindings.h"
#include "KeyRepeat.h"
#include "PadActions.h"
#include "PlayerAction.h"

class QAction;

namespace zuneko::ui {

PlayerAction playerActionOf(options::KeyAction action);
PlayerAction playerActionOf(gamepad::PadAction action);

// Carries the player's actions to the game: the moves through the game's own
// key handler, with the key codes of old; the drop through the game's hard
// drop, which ends the turn; the pause and the start as clicks on "stope" (F3) and "start"
// (F2), which do nothing while their item is disabled. The keyboard's keys
// of play come through the key repeat (KeyRepeat), which `playing` tells
// whether the game runs.
class PlayerInput {
public:
    PlayerInput(Game& game, QAction& start, QAction& stope, std::function<bool()> playing);
    ~PlayerInput();

    void perform(PlayerAction action);

    // A key of play from the keyboard (`key` its Qt key code), acted on
    // unless it is a repeat that does not count.
    void keyPressed(int key, PlayerAction action, bool autoRepeat);
    void keyReleased(int key, bool autoRepeat) { repeat_->released(key, autoRepeat); }
    // The window lost the keyboard: no key is held any more.
    void keysLost() { repeat_->releaseAll(); }
    KeyRepeat& repeat() { return *repeat_; }

private:
    void key(std::int16_t code);
    Game& game_;
    QAction& start_;
    QAction& stope_;
    std::unique_ptr<KeyRepeat> repeat_;
};

}  // namespace zuneko::ui
