#pragma once
#include "Game.h"

namespace zuneko {

// A window that shows nothing and sounds nothing: the clocks are plain
// values, the level is a fixed mark and a game over is a flag. The computer
// player tries its moves on copies of the game with one, and whole games run
// headless on one.
class SilentWindow final : public GameWindow {
public:
    struct Clock {
        bool on = false;
        int interval = 0;
        friend bool operator==(const Clock&, const Clock&) = default;
    };

    explicit SilentWindow(int level = 3) : level_(level) {}

    void enableTimer(GameTimer t) override { clock(t).on = true; }
    void disableTimer(GameTimer t) override { clock(t).on = false; }
    void setTimerInterval(GameTimer t, int ms) override { clock(t).interval = ms; }
    int timerInterval(GameTimer t) const override { return t == GameTimer::Time ? fall.interval : settle.interval; }
    bool isChecked(Mark m) const override {
        return (m == Mark::zyou && level_ == 1) || (m == Mark::tyuu && level_ == 2) || (m == Mark::syok && level_ == 3);
    }
    void endgame() override { over = true; }

    Clock& clock(GameTimer t) { return t == GameTimer::Time ? fall : settle; }

    Clock fall{false, 300};  // Time, as the window creates it
    Clock settle{false, 1};  // Hant
    bool over = false;       // a spawn found an entry cell taken

private:
    int level_;
};

// The clocks of a game played on a SilentWindow, as the core has left them.
inline const SilentWindow::Clock& fallClock(const GameState&, const SilentWindow& w) { return w.fall; }
inline const SilentWindow::Clock& settleClock(const GameState&, const SilentWindow& w) { return w.settle; }

}  // namespace zuneko
