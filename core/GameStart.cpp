// The core's share of the start item: a new game begins.
#include "Game.h"

namespace zuneko {

// score and erased are numbers held beside their labels; each change of
// either is shown at once, so the labels always read the numbers' digits.
void Game::beginGame() {
    levelDigit();  // for the fall interval; the digit is not used
    s_.score = 0;
    s_.erased = 0;
    w_.showScore(s_.score);
    w_.showErased(s_.erased);
    s_.prevErased = 0;
    w_.enableTimer(GameTimer::Time);
    s_.inputLocked = 0;
    if (observer_ != nullptr) observer_->gameBegun(s_, w_);
}

}  // namespace zuneko
