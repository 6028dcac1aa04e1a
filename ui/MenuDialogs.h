#pragma once
#include <cstdint>
#include <optional>

#include "Rankings.h"

namespace zuneko::board {
class WellSurface;
}
namespace zuneko::play {
class Session;
}

namespace zuneko::ui {

class WindowHost;

// The small windows the game's menus open: the name entry after a game
// that earns a place, the ranking (both beside the well), the interval
// dialog and the About box; the game window takes the keyboard back after
// each.
class MenuDialogs {
public:
    MenuDialogs(WindowHost& host, play::Session& session, board::WellSurface& e1);

    void askName(char levelDigit);
    void showRanking(const storage::RankTable& table);
    // The new animInterval when one was stored, else none.
    std::optional<std::int32_t> askInterval(std::int32_t animInterval);
    void showAbout();

private:
    WindowHost& host_;
    play::Session& session_;
    board::WellSurface& e1_;
};

}  // namespace zuneko::ui
