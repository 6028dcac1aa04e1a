// The drop key: the pair lands at once, and the turn ends as soon as the
// settle that the landing sets off is over.
#include "Game.h"

namespace zuneko {

// The soft drop again and again at once, until the pair goes no lower. A
// taken cell lands the pair inside the key handler, as after Down; a pair
// that has reached the bottom row lands here, not at the next fall tick. The
// landing marks the turn as hard-dropped, so that the settle's last step
// spawns the next pair without waiting for the fall timer.
void Game::hardDrop() {
    const Observed observed(*this, CoreCall::hardDrop, 0);
    const bool locked = keysLocked(s_);
    // Each soft drop moves the pair down two rows at most; a press that moves
    // nothing (the pair has landed, stands in the bottom row, or the keys are
    // locked) ends the drop. The well's depth bounds the loop besides.
    for (int press = 0; press < kRows; ++press) {
        const std::int16_t pos1 = s_.pos1;
        const std::int16_t pos2 = s_.pos2;
        std::int16_t code = kKeyDown;
        keyDown(code);
        if (locked || keysLocked(s_) || (s_.pos1 == pos1 && s_.pos2 == pos2)) break;
    }
    // No pair to land: the keys were locked, or there is none in play yet.
    if (locked || s_.pairActive == 0) return;
    if (!keysLocked(s_)) {
        s_.pairActive = 0;
        land();
    }
    s_.hardDropped = true;
}

}  // namespace zuneko
