#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>

#include "FileCommands.h"
#include "GameMenu.h"
#include "GameState.h"
#include "Settings.h"

namespace zuneko::sim {

// The driver's window: timers, marks and measures are plain values, drawing
// does nothing, and every small window closes at once without a change (the
// About box and the ranking table are closed, the interval dialog cancelled,
// the help opens nothing, no name is asked).
class SimWindow final : public play::MenuWindow {
public:
    struct Timer {
        bool enabled = false;
        int interval = 0;
    };

    SimWindow(GameState& state, std::ostream& out) : state_(state), out_(out) {}

    // The menu that a game over goes through; none until the driver has one.
    void setMenu(play::GameMenu* menu) { menu_ = menu; }

    void enableTimer(GameTimer t) override { timer(t).enabled = true; }
    void disableTimer(GameTimer t) override { timer(t).enabled = false; }
    void setTimerInterval(GameTimer t, int ms) override { timer(t).interval = ms; }
    int timerInterval(GameTimer t) const override { return timers[index(t)].interval; }
    bool isTimerEnabled(GameTimer t) const override { return timers[index(t)].enabled; }
    bool isChecked(Mark m) const override { return marks[static_cast<std::size_t>(m)]; }

    // The game over of the game window: keys locked, timers stopped, the
    // menu's look of a finished game.
    void endgame() override {
        out_ << "endgame\n";
        if (menu_ != nullptr) menu_->endgame();
    }

    void setChecked(Mark m, bool on) override { marks[static_cast<std::size_t>(m)] = on; }
    bool isAniEnabled() const override { return aniEnabled; }
    void setAniEnabled(bool on) override { aniEnabled = on; }
    // A failed write has said so on standard error; the run goes on.
    void writeSettings() override { play::kirokuFrom(*this, state_.animInterval, height, left, top); }
    void applyMenuLook() override {}  // the menu's look is read from play control when asked
    void showRanking(const storage::RankTable&) override {}
    std::optional<std::int32_t> askInterval(std::int32_t) override { return std::nullopt; }
    void showAbout() override {}
    void openHelp() override {}
    void askName(char) override {}
    void gameCleared() override {
        if (cleared) cleared();
    }

    Timer& timer(GameTimer t) { return timers[index(t)]; }

    std::array<Timer, 2> timers{Timer{false, 300}, Timer{false, 1}};  // Time, Hant as created
    std::array<bool, 5> marks{};                                      // in the order of Mark
    bool aniEnabled = true;
    std::function<void()> cleared;  // F2 has cleared a paused game
    std::int32_t height = storage::kCreatedWindow.height;  // twips
    std::int32_t left = storage::kCreatedWindow.left;
    std::int32_t top = storage::kCreatedWindow.top;

private:
    static std::size_t index(GameTimer t) { return t == GameTimer::Time ? 0 : 1; }

    GameState& state_;
    std::ostream& out_;
    play::GameMenu* menu_ = nullptr;
};

}  // namespace zuneko::sim
