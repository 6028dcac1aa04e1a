#include "HardDrop.h"

namespace zuneko {

void hardDrop(Game& game) {
    const GameState& s = game.state();
    // Each soft drop moves the pair down two rows at most; a press that moves
    // nothing (the pair has landed, stands in the bottom row, or the keys are
    // locked) ends the drop. The well's depth bounds the loop besides.
    for (int press = 0; press < kRows; ++press) {
        const std::int16_t pos1 = s.pos1;
        const std::int16_t pos2 = s.pos2;
        const bool locked = keysLocked(s);
        std::int16_t code = kKeyDown;
        game.keyDown(code);
        if (locked || keysLocked(s) || (s.pos1 == pos1 && s.pos2 == pos2)) return;
    }
}

}  // namespace zuneko
