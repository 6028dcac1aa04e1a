#pragma once
#include <array>
#include <cstdint>
#include <ostream>

#include "GameState.h"
#include "GameWindow.h"
#include "Settings.h"

namespace zuneko::sim {

// The driver's window: timers, marks and measures are plain values, and
// drawing does nothing.
class SimWindow final : public GameWindow {
public:
    struct Timer {
        bool enabled = false;
        int interval = 0;
    };

    SimWindow(GameState& state, std::ostream& out) : state_(state), out_(out) {}

    void enableTimer(GameTimer t) override { timer(t).enabled = true; }
    void disableTimer(GameTimer t) override { timer(t).enabled = false; }
    void setTimerInterval(GameTimer t, int ms) override { timer(t).interval = ms; }
    int timerInterval(GameTimer t) const override { return timers[index(t)].interval; }
    bool isChecked(Mark m) const override { return marks[static_cast<std::size_t>(m)]; }

    // What the game's endgame does to the core first: lock the keys, stop
    // the fall timer. There is no ranking window here.
    void endgame() override {
        out_ << "endgame\n";
        state_.inputLocked = 1;
        disableTimer(GameTimer::Time);
    }

    Timer& timer(GameTimer t) { return timers[index(t)]; }

    std::array<Timer, 2> timers{Timer{false, 300}, Timer{false, 1}};  // Time, Hant as created
    std::array<bool, 5> marks{};                                        // in the order of Mark
    bool aniEnabled = true;
    std::int32_t height = storage::kCreatedWindow.height;  // twips
    std::int32_t left = storage::kCreatedWindow.left;
    std::int32_t top = storage::kCreatedWindow.top;

private:
    static std::size_t index(GameTimer t) { return t == GameTimer::Time ? 0 : 1; }

    GameState& state_;
    std::ostream& out_;
};

}  // namespace zuneko::sim
