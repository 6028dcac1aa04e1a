/*
 * Runs the state of play from the menu's start and stope items and from the window's calls for
 * interludes, game over and kept games. Each public call looks at play_, calls into Game to begin,
 * pause, resume or halt, and then sets play_ to the new state. menu() derives the captions and
 * enabled flags from play_ alone, so a caller reads it after each call.
 */
#include "PlayControl.h"

namespace zuneko::play {

bool MenuLook::operator==(const MenuLook& o) const {
    // Captions are compared by their text, not by pointer, so two looks built from different
    // pointers to equal text are equal.
    return std::string(startCaption) == o.startCaption && startEnabled == o.startEnabled &&
           std::string(stopeCaption) == o.stopeCaption && stopeEnabled == o.stopeEnabled &&
           levelsEnabled == o.levelsEnabled;
}

PlayControl::PlayControl(Game& game, PlayWindow& window) : game_(game), window_(window) {
    // No pair exists before the first game: keys have nothing to move.
    game_.state().inputLocked = kKeysLocked;
}

MenuLook PlayControl::menu() const {
    switch (play_) {
    case Play::Idle: return {kStartCaption, true, kStopCaption, false, true};
    case Play::Running: return {kAbortCaption, false, kStopCaption, true, false};
    case Play::Paused: return {kAbortCaption, true, kRestartCaption, true, false};
    case Play::Over: return {kAbortCaption, true, kStopCaption, false, true};
    }
    // Reached only for a value outside the four states; the default look is the same as Idle's.
    return {};
}

void PlayControl::start() {
    switch (play_) {
    case Play::Idle: begin(); break;
    case Play::Paused:
    // Here the start item reads as an abort: F2 empties the board back to Idle, and a new game
    // takes a second F2.
    case Play::Over: abort(); break;
    case Play::Running: break;  // the item is disabled
    }
}

void PlayControl::stope() {
    if (play_ == Play::Running) {
        pause();
    } else if (play_ == Play::Paused) {
        resume();
    }
}

void PlayControl::interlude() {
    if (play_ == Play::Running) pause();
}

void PlayControl::endgame() {
    game_.halt();
    play_ = Play::Over;
}

void PlayControl::enterKeptGame() {
    // Only the pause flag is set; play_ becomes Paused, so the next F3 goes through resume().
    game_.state().pause.paused = true;
    play_ = Play::Paused;
}

void PlayControl::begin() {
    game_.state().hant.on = false;
    // Clears any pause record left from an earlier game before beginGame.
    game_.state().pause = {};
    game_.beginGame();  // which also unlocks the keys
    play_ = Play::Running;
}

void PlayControl::pause() {
    game_.pause();
    play_ = Play::Paused;
}

void PlayControl::resume() {
    game_.resume();
    play_ = Play::Running;
}

void PlayControl::abort() {
    GameState& s = game_.state();
    game_.halt();
    // Drops the active pair and empties every cell before the redraw, so the window shows an empty
    // board.
    s.pairActive = 0;
    s.hitFlag = 0;
    for (Cell& cell : s.board) {
        cell.kind = 0;
        cell.dir = 0;
        cell.done = 0;
    }
    window_.redrawAll();
    play_ = Play::Idle;
}

}  // namespace zuneko::play
