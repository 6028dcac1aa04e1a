// The core's share of the menu's start, pause, resume, game over and abort.
#include "Game.h"

namespace zuneko {

// score and erased are numbers held beside their labels; each change of
// either is shown at once, so the labels always read the numbers' digits.
void Game::beginGame() {
    s_.time.interval = levelFallInterval(s_);
    s_.score = 0;
    s_.erased = 0;
    w_.showScore(s_.score);
    w_.showErased(s_.erased);
    s_.prevErased = 0;
    s_.hardDropped = false;
    s_.time.on = true;
    s_.inputLocked = kKeysFree;
    if (observer_ != nullptr) observer_->gameBegun(s_, w_);
}

void Game::pause() {
    if (s_.pause.paused) return;
    s_.pause = {true, s_.time.on, s_.hant.on, s_.inputLocked};
    s_.time.on = false;
    s_.hant.on = false;
    s_.inputLocked = kKeysLocked;
}

// The resume only starts clocks: one that a call into the core started
// while the game stood paused runs on.
void Game::resume() {
    if (!s_.pause.paused) return;
    s_.inputLocked = s_.pause.inputLocked;
    if (s_.pause.hant) s_.hant.on = true;
    if (s_.pause.time) s_.time.on = true;
    s_.pause = {};
}

void Game::halt() {
    s_.hardDropped = false;
    s_.time.on = false;
    s_.hant.on = false;
    s_.inputLocked = kKeysLocked;
    s_.pause = {};
}

}  // namespace zuneko
