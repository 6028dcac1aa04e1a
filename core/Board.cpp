// The board's cell places and the preview's kinds.
#include "Game.h"

namespace zuneko {

void Game::initBoard() {
    int index = 0;
    for (int y = 0; y <= 380; y += 20) {
        for (int x = 0; x <= 180; x += 20) {
            s_.board[index].x = static_cast<std::int16_t>(x);
            s_.board[index].y = static_cast<std::int16_t>(y);
            ++index;
        }
    }
    s_.nextPair[0].x = 0;
    s_.nextPair[0].y = 0;
    s_.nextPair[1].x = 20;
    s_.nextPair[1].y = 0;
}

// The kind source is one generator, seeded once when it was made (or a
// scripted source in tests and the driver); the two entries are independent
// draws from it. rollNext does not draw: its caller redraws the preview.
void Game::rollNext() {
    for (Cell& entry : s_.nextPair) {
        entry.kind = kinds_.nextKind();
        if (observer_ != nullptr) observer_->kindDrawn(entry.kind);
    }
}

}  // namespace zuneko
