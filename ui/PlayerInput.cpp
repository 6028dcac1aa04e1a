/*
 * Carries player actions from keys and gamepad to the session. Keys pass through KeyRepeat, which
 * decides whether a press acts and emits repeats. Moves and turns are bracketed with copies of the
 * state before and after, so a watcher can report them.
 */
#include "PlayerInput.h"

#include <QObject>

namespace zuneko::ui {

play::PlayerAction playerActionOf(gamepad::PadAction action) {
    using gamepad::PadAction;
    using play::PlayerAction;
    switch (action) {
    case PadAction::left: return PlayerAction::left;
    case PadAction::right: return PlayerAction::right;
    case PadAction::down: return PlayerAction::down;
    case PadAction::drop: return PlayerAction::drop;
    case PadAction::turn: return PlayerAction::turn;
    case PadAction::pause: return PlayerAction::pause;
    case PadAction::start: return PlayerAction::start;
    }
    // Reached only by a value outside the enumerators; it falls back to down.
    return PlayerAction::down;
}

PlayerInput::PlayerInput(play::Session& session, std::function<bool()> playing)
    : session_(session), repeat_(std::make_unique<KeyRepeat>(std::move(playing))) {
    // The repeat is the connection's context, so the lambda's connection goes when the KeyRepeat
    // is destroyed.
    QObject::connect(repeat_.get(), &KeyRepeat::repeated, repeat_.get(), [this](play::PlayerAction a) { perform(a); });
}

PlayerInput::~PlayerInput() = default;

void PlayerInput::keyPressed(int key, play::PlayerAction action, bool autoRepeat) {
    // KeyRepeat's answer decides whether a press acts now; a press it holds back does nothing
    // here.
    if (repeat_->pressed(key, action, autoRepeat)) perform(action);
}

void PlayerInput::perform(play::PlayerAction action) {
    using play::PlayerAction;
    const bool moves = action == PlayerAction::left || action == PlayerAction::right || action == PlayerAction::down ||
                       action == PlayerAction::turn;
    // Without a watcher, or for pause, drop and start, the session is asked directly and no state
    // is copied.
    if (!moveWatcher_ || !moves) return session_.perform(action);
    // The copy must come before perform, so the watcher sees the pair where it was and can tell a
    // move from a refusal.
    const GameState before = session_.state();
    session_.perform(action);
    moveWatcher_(before, session_.state(), action == PlayerAction::turn);
}

}  // namespace zuneko::ui
