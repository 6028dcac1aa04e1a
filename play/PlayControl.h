#pragma once
#include <cstdint>
#include <string>

#include "Game.h"
#include "GameWindow.h"

namespace zuneko::play {

// What play control needs of the window: the core's interface. The window
// follows the state (clocks, key lock, board) once play control has acted.
using PlayWindow = GameWindow;

enum class Play { Idle, Running, Paused, Over };

inline constexpr const char* kStartCaption = "スタート(&B)";
inline constexpr const char* kAbortCaption = "中断(&B)";
inline constexpr const char* kStopCaption = "ストップ(&S)";
inline constexpr const char* kRestartCaption = "リスタート(&S)";

// The look of the game menu that goes with a state of play.
struct MenuLook {
    const char* startCaption = kStartCaption;
    bool startEnabled = true;
    const char* stopeCaption = kStopCaption;
    bool stopeEnabled = false;
    bool levelsEnabled = true;
    bool operator==(const MenuLook&) const;
};

// The state machine of play: Idle, Running, Paused, Over. It owns the menu's
// captions and enabled flags, and switches both clocks of the game state and
// the key lock through the core.
//
// A pause is a real pause: both clocks stop (a settle under way freezes with
// them) and the keys are locked; resuming brings back exactly the clocks and
// the lock that were in force (Game::pause). An abort stops everything,
// empties the board and shows it empty; nothing moves until the next game.
class PlayControl {
public:
    PlayControl(Game& game, PlayWindow& window);

    // The start item (F2): a new game from Idle; an abort from Paused or Over.
    // Does nothing while the item is disabled (Running).
    void start();
    // The stope item (F3): pause while Running, resume while Paused.
    void stope();
    // Before the About box, the interval dialog, the help document or the
    // ranking table: a running game pauses and stays paused until F3. In the
    // other states nothing changes.
    void interlude();
    // Game over: keys locked, clocks stopped.
    void endgame();
    // A game brought back from before the program last ended: Paused, as the
    // state's pause record says; F3 goes on where it stopped.
    void enterKeptGame();
    // The state of play as a saved game gives it back with its game state
    // (the driver's loadgame); nothing else changes.
    void restorePlay(Play play) { play_ = play; }

    Play play() const { return play_; }
    int gameState() const { return play_ == Play::Idle ? 0 : 1; }
    int pauseState() const { return play_ == Play::Paused ? 1 : 0; }
    MenuLook menu() const;

private:
    void pause();
    void resume();
    void abort();
    void begin();

    Game& game_;
    PlayWindow& window_;
    Play play_ = Play::Idle;
};

}  // namespace zuneko::play
