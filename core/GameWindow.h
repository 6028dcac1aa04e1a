#pragma once
#include <cstdint>

namespace zuneko {

// Everything the core needs of the window: labels, drawing, the game over
// and the clap. The clocks, the level and the options are the state's
// (GameState); the window follows them after each call into the core. Each
// operation has an empty default, so the core runs (and is tested) with a
// bare GameWindow.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    // The score label (Label2) and the erased-count label (Label3).
    virtual void showScore(std::int64_t) {}
    virtual void showErased(std::int64_t) {}

    // Drawing: drawPair draws the falling pair, cells pos1 and pos2, each
    // when it holds a block; drawCell draws one cell when it holds a block
    // (the settle's darts as they fly and are launched); eraseCell paints
    // one cell black; redrawAll redraws preview and board.
    virtual void drawPair() {}
    virtual void drawCell(int /*index*/) {}
    virtual void eraseCell(int /*index*/) {}
    virtual void redrawAll() {}
    // A balloon has just burst in cell `index` (now empty), drawn cell by
    // cell: the window may show the burst there for a moment, while the
    // settle goes on at its own pace.
    virtual void drawBurst(int /*index*/) {}

    // Game over, called by the spawn when an entry cell is taken.
    virtual void endgame() {}

    // Starts the burst sound and returns at once.
    virtual void clap() {}
};

}  // namespace zuneko
