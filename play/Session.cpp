/*
 * Routes the player's requests into the core and tells the window to follow. Key actions map onto
 * player actions. Moves and the turn go to Game::keyDown as key codes, and a drop goes to
 * hardDrop. Pause and start are menu clicks. Each call into the core is followed by one
 * followState().
 */
#include "Session.h"

namespace zuneko::play {

PlayerAction playerActionOf(options::KeyAction action) {
    switch (action) {
    case options::KeyAction::left: return PlayerAction::left;
    case options::KeyAction::right: return PlayerAction::right;
    case options::KeyAction::down: return PlayerAction::down;
    case options::KeyAction::turn: return PlayerAction::turn;
    case options::KeyAction::pause: return PlayerAction::pause;
    case options::KeyAction::drop: return PlayerAction::drop;
    }
    // A value outside the listed actions falls back to down.
    return PlayerAction::down;
}

// Members are built in declaration order: kinds_ before game_, which takes *kinds_, and game_
// before control_ and menu_, which hold it.
Session::Session(GameWindow& board, MenuWindow& window, std::unique_ptr<KindSource> kinds)
    : window_(window),
      kinds_(std::move(kinds)),
      game_(state_, board, *kinds_),
      control_(game_, board),
      menu_(game_, control_, window) {}

// Replaces any earlier chronicle, so only the latest keep receives games.
void Session::record(GameChronicle::Keep keep) { chronicle_ = std::make_unique<GameChronicle>(game_, std::move(keep)); }

void Session::key(std::int16_t code) { game_.keyDown(code); }

void Session::perform(PlayerAction action) {
    switch (action) {
    case PlayerAction::left: key(kKeyLeft); break;
    case PlayerAction::right: key(kKeyRight); break;
    case PlayerAction::down: key(kKeyDown); break;
    case PlayerAction::turn: key(kKeySpace); break;
    // A drop bypasses the key handler.
    case PlayerAction::drop: game_.hardDrop(); break;
    // A click runs the menu's handler, which has the window follow.
    case PlayerAction::pause: menu_.click(MenuItem::stope); return;
    case PlayerAction::start: menu_.click(MenuItem::start); return;
    }
    window_.followState();
}

void Session::otherKey() {
    key(0);
    window_.followState();
}

void Session::click(MenuItem item) {
    menu_.click(item);
    window_.followState();
}

void Session::fallTick() {
    game_.fallTick();
    window_.followState();
}

void Session::settleStep() {
    game_.settleStep();
    window_.followState();
}

}  // namespace zuneko::play
