#pragma once
#include <cstdint>
#include <functional>

#include "BoardDrawing.h"
#include "GameWindow.h"

namespace zuneko::board {

// The one window of a core over the well and the preview: its drawing goes
// to a BoardDrawing of the state it is made with; its counts, its clap and
// its game over go to the outlets it is given (an outlet left empty does
// nothing). The game window's own game, the demo and a replay each draw
// through one.
class BoardView final : public GameWindow {
public:
    struct Outlets {
        std::function<void(std::int64_t)> showScore;
        std::function<void(std::int64_t)> showErased;
        std::function<void()> clap;
        std::function<void()> endgame;
    };

    BoardView(const GameState& state, WellSurface& e1, BoardSurface& e2, BlockPictures& pictures, Outlets outlets)
        : drawing_(state, e1, e2, pictures), outlets_(std::move(outlets)) {}

    // While a guest has the well, its host's view draws nothing there: the
    // host's core, paused, may still ask for a redraw.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    void showScore(std::int64_t value) override;
    void showErased(std::int64_t value) override;
    void drawPair() override;
    void drawCell(int index) override;
    void eraseCell(int index) override;
    void redrawAll() override;
    void drawBurst(int index) override;
    void endgame() override;
    void clap() override;

private:
    BoardDrawing drawing_;
    Outlets outlets_;
    bool held_ = false;
};

}  // namespace zuneko::board
