#include "PlayControl.h"

namespace zuneko::play {

bool MenuLook::operator==(const MenuLook& o) const {
    return std::string(startCaption) == o.startCaption && startEnabled == o.startEnabled &&
           std::string(stopeCaption) == o.stopeCaption && stopeEnabled == o.stopeEnabled &&
           levelsEnabled == o.levelsEnabled;
}

PlayControl::PlayControl(Game& game, PlayWindow& window) : game_(game), window_(window) {
    // No pair exists before the first game: keys have nothing to move.
    game_.state().inputLocked = 1;
}

MenuLook PlayControl::menu() const {
    switch (play_) {
    case Play::Idle: return {kStartCaption, true, kStopCaption, false, true};
    case Play::Running: return {kAbortCaption, false, kStopCaption, true, false};
    case Play::Paused: return {kAbortCaption, true, kRestartCaption, true, false};
    case Play::Over: return {kAbortCaption, true, kStopCaption, false, true};
    }
    return {};
}

void PlayControl::start() {
    switch (play_) {
    case Play::Idle: begin(); break;
    case Play::Paused:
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
    GameState& s = game_.state();
    s.inputLocked = 1;
    window_.disableTimer(GameTimer::Time);
    window_.disableTimer(GameTimer::Hant);
    play_ = Play::Over;
}

void PlayControl::begin() {
    window_.disableTimer(GameTimer::Hant);
    game_.beginGame();  // which also unlocks the keys
    play_ = Play::Running;
}

void PlayControl::pause() {
    GameState& s = game_.state();
    frozenTime_ = window_.isTimerEnabled(GameTimer::Time);
    frozenHant_ = window_.isTimerEnabled(GameTimer::Hant);
    frozenLock_ = s.inputLocked;
    window_.disableTimer(GameTimer::Time);
    window_.disableTimer(GameTimer::Hant);
    s.inputLocked = 1;
    play_ = Play::Paused;
}

void PlayControl::resume() {
    game_.state().inputLocked = frozenLock_;
    if (frozenHant_) window_.enableTimer(GameTimer::Hant);
    if (frozenTime_) window_.enableTimer(GameTimer::Time);
    play_ = Play::Running;
}

void PlayControl::abort() {
    GameState& s = game_.state();
    window_.disableTimer(GameTimer::Time);
    window_.disableTimer(GameTimer::Hant);
    s.pairActive = 0;
    s.hitFlag = 0;
    s.inputLocked = 1;
    for (Cell& cell : s.board) {
        cell.kind = 0;
        cell.dir = 0;
        cell.done = 0;
    }
    window_.redrawAll();
    play_ = Play::Idle;
}

}  // namespace zuneko::play
