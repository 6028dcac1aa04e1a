#include "PlayerInput.h"

#include <QAction>

namespace zuneko::ui {

PlayerAction playerActionOf(options::KeyAction action) {
    switch (action) {
    case options::KeyAction::left: return PlayerAction::left;
    case options::KeyAction::right: return PlayerAction::right;
    case options::KeyAction::down: return PlayerAction::down;
    case options::KeyAction::turn: return PlayerAction::turn;
    case options::KeyAction::pause: return PlayerAction::pause;
    case options::KeyAction::drop: return PlayerAction::drop;
    }
    return PlayerAction::down;
}

PlayerAction playerActionOf(gamepad::PadAction action) {
    using gamepad::PadAction;
    switch (action) {
    case PadAction::left: return PlayerAction::left;
    case PadAction::right: return PlayerAction::right;
    case PadAction::down: return PlayerAction::down;
    case PadAction::drop: return PlayerAction::drop;
    case PadAction::turn: return PlayerAction::turn;
    case PadAction::pause: return PlayerAction::pause;
    case PadAction::start: return PlayerAction::start;
    }
    return PlayerAction::down;
}

PlayerInput::PlayerInput(Game& game, QAction& start, QAction& stope, std::function<bool()> playing)
    : game_(game), start_(start), stope_(stope), repeat_(std::make_unique<KeyRepeat>(std::move(playing))) {
    QObject::connect(repeat_.get(), &KeyRepeat::repeated, repeat_.get(), [this](PlayerAction a) { perform(a); });
}

PlayerInput::~PlayerInput() = default;

void PlayerInput::keyPressed(int key, PlayerAction action, bool autoRepeat) {
    if (repeat_->pressed(key, action, autoRepeat)) perform(action);
}

void PlayerInput::key(std::int16_t code) { game_.keyDown(code); }

void PlayerInput::perform(PlayerAction action) {
    switch (action) {
    case PlayerAction::left: key(kKeyLeft); break;
    case PlayerAction::right: key(kKeyRight); break;
    case PlayerAction::down: key(kKeyDown); break;
    case PlayerAction::turn: key(kKeySpace); break;
    case PlayerAction::drop: game_.hardDrop(); break;
    case PlayerAction::pause:
        if (stope_.isEnabled()) stope_.trigger();
        break;
    case PlayerAction::start:
        if (start_.isEnabled()) start_.trigger();
        break;
    }
}

}  // namespace zuneko::ui
