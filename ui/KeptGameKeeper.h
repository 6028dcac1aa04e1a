#pragma once

namespace zuneko::board {
class BoardView;
}
namespace zuneko::play {
class Session;
}

namespace zuneko::ui {

class Challenge;

// The game under way kept in zuneko-game.ini when the program ends, and
// taken back, paused, at the next start; a game on another's pairs goes on
// as one (Challenge).
class KeptGameKeeper {
public:
    KeptGameKeeper(play::Session& session, board::BoardView& view, Challenge& challenge);

    // Start-up: the kept game takes the place of the new board: its level,
    // its clocks and its pause come with it; the drawing options and the
    // settle interval stay as the settings give them. False when none was kept.
    bool take();
    // The program ends: a game under way (running or paused) is paused and
    // kept, unless `wanted` (the keepGame option) is off. Once only; the
    // close does it, and the end of the process when the display is lost.
    void keep(bool wanted);

private:
    play::Session& session_;
    board::BoardView& view_;
    Challenge& challenge_;
    bool kept_ = false;  // keep has run
};

}  // namespace zuneko::ui
