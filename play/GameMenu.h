#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "Game.h"
#include "PlayControl.h"
#include "Rankings.h"

namespace zuneko::play {

// kiroku: zuneko0.ini in the current directory from the level, the options
// and animInterval of `state` and the window's outer measures (twips). False
// when the write failed (said on standard error).
bool kirokuFrom(const GameState& state, std::int32_t height, std::int32_t left, std::int32_t top);

// The items of the menu bar that act on the game ("終了(&E)" is none of
// them: it closes the window, which keeps the game if the option says so).
enum class MenuItem { start, stope, rank, zyou, tyuu, syok, tsume, fuuse, ani, mokozi, tuite };

// The interval item "ani" takes clicks exactly while bursts are drawn cell by
// cell: whenever "fuuse" (the simplified animation) is off.
inline bool aniEnabled(const GameState& state) { return !state.fuuse; }

// The item's name as the menu bar names it ("start", "stope", ...), and back.
const char* menuItemName(MenuItem item);
std::optional<MenuItem> menuItemNamed(std::string_view name);

// What the menu needs of its window (the core's window, the drawing, is
// another): the settings write, the window
// following the state, and the small windows. Each small window is shown
// modally: the call returns once it has closed.
class MenuWindow {
public:
    virtual ~MenuWindow() = default;
    // kiroku: the settings file from the state's level, options and
    // animInterval, and the window's place.
    virtual void writeSettings() = 0;
    // The window brings itself in line with the game state and play control:
    // its timers with the clocks, the check marks with the level and the
    // options, the captions and enabled flags of "start", "stope" and the
    // level items, the cover and the landing guide. Runs after every change
    // of the state of play, before any small window opens.
    virtual void followState() = 0;
    // A new game is about to begin.
    virtual void prepareGameStart() {}
    // F2 has cleared a paused game.
    virtual void gameCleared() {}
    // The practice mode's floor (ms) for a game that begins now: 0 for a
    // ranked game.
    virtual std::int32_t practiceFloor() const { return 0; }
    // Whether the game under way plays another game's pairs again: such a
    // game never enters the rankings.
    virtual bool playsAnothersPairs() const { return false; }
    virtual void showRanking(const storage::RankTable&) = 0;
    // The interval dialog: the new animInterval when one was stored, else none.
    virtual std::optional<std::int32_t> askInterval(std::int32_t animInterval) = 0;
    virtual void showAbout() = 0;
    // Hands "ReadMe.html" of the current folder to the desktop; returns at once.
    virtual void openHelp() = 0;
    // The name entry of a score that takes a place in the level's table.
    virtual void askName(char levelDigit) = 0;
};

// The menu handlers of the game window, step by step, with the game-over
// path and the auto-pause; the window only turns its events into these calls.
class GameMenu {
public:
    GameMenu(Game& game, PlayControl& control, MenuWindow& window);

    // Whether the item takes clicks now (its shortcut too).
    bool isEnabled(MenuItem item) const;
    // A click on the item. A disabled item does nothing: false.
    bool click(MenuItem item);
    // The spawn found an entry cell taken.
    void endgame();
    // The window lost the keyboard to another program, or was minimised: a
    // running game pauses as "ストップ(&S)" pauses it; nothing else changes.
    void windowLeft();

private:
    void start();
    void stope();
    void rank();
    void level(std::uint8_t chosen);
    void tsume();
    void fuuse();
    void ani();
    void tuite();
    void mokozi();
    void interlude();  // before a small window or the help: a running game pauses

    Game& game_;
    PlayControl& control_;
    MenuWindow& window_;
};

}  // namespace zuneko::play
