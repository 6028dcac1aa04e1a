#pragma once
#include <functional>
#include <memory>

#include "KeyRepeat.h"
#include "PadActions.h"
#include "PlayerAction.h"
#include "Session.h"

namespace zuneko::ui {

// The action of a gamepad's control.
play::PlayerAction playerActionOf(gamepad::PadAction action);

// Carries the player's actions to the session, which performs them. The
// keyboard's keys of play come through the key repeat (KeyRepeat), which
// `playing` tells whether the game runs.
class PlayerInput {
public:
    PlayerInput(play::Session& session, std::function<bool()> playing);
    ~PlayerInput();

    void perform(play::PlayerAction action);

    // A key of play from the keyboard (`key` its Qt key code), acted on
    // unless it is a repeat that does not count.
    void keyPressed(int key, play::PlayerAction action, bool autoRepeat);
    void keyReleased(int key, bool autoRepeat) { repeat_->released(key, autoRepeat); }
    // The window lost the keyboard: no key is held any more.
    void keysLost() { repeat_->releaseAll(); }
    KeyRepeat& repeat() { return *repeat_; }
    // Told of each move or turn with the game before and after it (the
    // sound cues and the screen reader's words).
    using MoveWatcher = std::function<void(const GameState& before, const GameState& after, bool turn)>;
    void setMoveWatcher(MoveWatcher watcher) { moveWatcher_ = std::move(watcher); }

private:
    play::Session& session_;
    std::unique_ptr<KeyRepeat> repeat_;
    MoveWatcher moveWatcher_;
};

}  // namespace zuneko::ui
