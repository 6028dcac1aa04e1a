#pragma once
#include <QCoreApplication>
#include <optional>

#include "KeptGame.h"
#include "SamePairs.h"

namespace zuneko::board {
class BoardView;
}
namespace zuneko::play {
class Session;
}

namespace zuneko::ui {

class WindowHost;

// A game played again on a recorded game's pairs: a new game at its level,
// its preview as the original began and the kinds it drew after; kept in the
// history with the mark, never in the rankings; at its end its score shows
// beside the original's. It is kept with the kept game and goes on as one.
class Challenge {
    Q_DECLARE_TR_FUNCTIONS(zuneko::ui::Challenge)
public:
    // `kinds`: the session's kinds, which the recorded pairs go in front of.
    Challenge(play::Session& session, play::SamePairsKinds& kinds, board::BoardView& view, WindowHost& host);

    // Whether the game under way plays another game's pairs.
    bool underWay() const { return current_.has_value(); }
    // Starts a game on these pairs through the menu's items; refused, with a
    // message, while a game is under way.
    void start(const play::SamePairs& pairs);
    // A new game is about to begin: on the pairs asked for, if any.
    void gameStarting();
    // The game has ended: its score beside the original's.
    void gameEnded(std::int64_t score);
    // What the kept game keeps of it, and the kept game's taken back.
    std::optional<storage::KeptChallenge> toKeep() const;
    void goOn(const std::optional<storage::KeptChallenge>& kept);

private:
    play::Session& session_;
    play::SamePairsKinds& kinds_;
    board::BoardView& view_;
    WindowHost& host_;
    std::optional<play::SamePairs> pending_;  // for the game about to begin
    std::optional<play::SamePairs> current_;  // of the game under way
};

}  // namespace zuneko::ui
