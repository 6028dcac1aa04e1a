#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>

#include "FileCommands.h"
#include "GameMenu.h"
#include "GameState.h"
#include "GameWindow.h"
#include "Settings.h"

namespace zuneko::sim {

// The driver's window: the measures are plain values (the clocks, the level
// and the options are the game state's), drawing does nothing, and every small window closes at once without a change
// (the About box and the ranking table are closed, the interval dialog cancelled, the help opens nothing, no name is
// asked).
class SimWindow final : public GameWindow, public play::MenuWindow {
public:
    SimWindow(GameState& state, std::ostream& out) : state_(state), out_(out) {}

    // The menu that a game over goes through; none until the driver has one.
    void setMenu(play::GameMenu* menu) { menu_ = menu; }

    // The game over of the game window: keys locked, timers stopped, the
    // menu's look of a finished game.
    void endgame() override {
        out_ << "endgame\n";
        if (menu_ != nullptr) menu_->endgame();
    }

    // A failed write has said so on standard error; the run goes on.
    void writeSettings() override { play::kirokuFrom(state_, height, left, top); }
    void followState() override {}  // the menu's look is read from play control when asked
    void showRanking(const storage::RankTable&) override {}
    std::optional<std::int32_t> askInterval(std::int32_t) override { return std::nullopt; }
    void showAbout() override {}
    void openHelp() override {}
    void askName(char) override {}
    void gameCleared() override {
        if (cleared) cleared();
    }
    std::int32_t practiceFloor() const override { return practice; }

    std::function<void()> cleared;                         // F2 has cleared a paused game
    std::int32_t practice = 0;                             // the options menu's practice floor (ms), 0 off
    std::int32_t height = storage::kCreatedWindow.height;  // twips
    std::int32_t left = storage::kCreatedWindow.left;
    std::int32_t top = storage::kCreatedWindow.top;

private:
    GameState& state_;
    std::ostream& out_;
    play::GameMenu* menu_ = nullptr;
};

}  // namespace zuneko::sim
