#pragma once
#include <cstdint>
#include <memory>

#include "Game.h"
#include "GameChronicle.h"
#include "GameMenu.h"
#include "GameState.h"
#include "KindSource.h"
#include "PlayControl.h"
#include "PlayerAction.h"

namespace zuneko::play {

// One game as the player has it, whoever shows it (the game window, the
// driver): the state, the kinds, the rules, play control, the menu's
// handlers and, once asked for, the chronicle that records each game. It
// draws through the core's window `board` and asks `window` for the rest;
// after each change it makes through its own calls it tells the window once
// (MenuWindow::followState).
class Session {
public:
    Session(GameWindow& board, MenuWindow& window, std::unique_ptr<KindSource> kinds);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    KindSource& kinds() { return *kinds_; }
    Game& game() { return game_; }
    PlayControl& control() { return control_; }
    const PlayControl& control() const { return control_; }
    GameMenu& menu() { return menu_; }
    Play play() const { return control_.play(); }

    // Each ended (or cleared) game goes to `keep` from now on.
    void record(GameChronicle::Keep keep);
    GameChronicle* chronicle() { return chronicle_.get(); }

    // The player's action: a move, the turn or a drop through the core's key
    // handler; the pause and the start as clicks on their menu items, which
    // do nothing while the item is disabled.
    void perform(PlayerAction action);
    // A key that is none of play's: the core's key handler sees it as code 0,
    // which only clears hitFlag.
    void otherKey();
    // A click on a menu item.
    void click(MenuItem item);
    // One tick of Time and one step of Hant.
    void fallTick();
    void settleStep();

private:
    void key(std::int16_t code);

    MenuWindow& window_;
    GameState state_;
    std::unique_ptr<KindSource> kinds_;
    Game game_;
    PlayControl control_;
    GameMenu menu_;
    std::unique_ptr<GameChronicle> chronicle_;
};

}  // namespace zuneko::play
