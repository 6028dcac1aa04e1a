#pragma once
#include "Game.h"

namespace zuneko {

// A window that shows nothing and sounds nothing: a game over is a flag. The
// computer player tries its moves on copies of the game with one, and whole
// games run headless on one.
class SilentWindow final : public GameWindow {
public:
    void endgame() override { over = true; }

    bool over = false;  // a spawn found an entry cell taken
};

}  // namespace zuneko
