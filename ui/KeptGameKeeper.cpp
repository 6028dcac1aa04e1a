/*
 * Moves the game under way between the session and the kept-game file. take() reads a kept game at
 * start-up, puts it in place of the session's state and restores three settings over it. It then
 * hands the game to the control, the challenge and the chronicle. keep() runs once at the end: it
 * either writes the paused game for the next start or drops the game that was taken.
 */
#include "KeptGameKeeper.h"

#include "BoardView.h"
#include "Challenge.h"
#include "GameChronicle.h"
#include "KeptGame.h"
#include "Session.h"

namespace zuneko::ui {

KeptGameKeeper::KeptGameKeeper(play::Session& session, board::BoardView& view, Challenge& challenge)
    : session_(session), view_(view), challenge_(challenge) {}

bool KeptGameKeeper::take() {
    GameState& state = session_.state();
    const storage::KeptGameTaken taken = storage::takeKeptGame(storage::keptGamePath(), state);
    if (taken.outcome != storage::KeptGameOutcome::Taken) return false;
    // Copied before the state is overwritten; the three settings below are then put back over the
    // kept game's values.
    const GameState settings = state;
    state = taken.game.state;
    state.tsume = settings.tsume;
    state.fuuse = settings.fuuse;
    state.animInterval = settings.animInterval;
    session_.control().enterKeptGame();
    challenge_.goOn(taken.game.challenge);
    // Taken up again, it is recorded from here on, as a game that begins as it stands.
    if (session_.chronicle()) session_.chronicle()->resumed(state, view_);
    return true;
}

void KeptGameKeeper::keep(bool wanted) {
    if (kept_) return;
    // Set first, so a second call does nothing, even when the first call only dropped the file.
    kept_ = true;
    const play::Play play = session_.control().play();
    if (!wanted || (play != play::Play::Running && play != play::Play::Paused)) {
        storage::dropTakenGame(storage::keptGamePath());  // the game taken at the start has ended
        return;
    }
    // Paused before the state is read, so the game is written as a paused game.
    session_.game().pause();
    const GameState& state = session_.state();
    storage::KeptGame kept{state, "Paused", !state.fuuse};
    kept.challenge = challenge_.toKeep();
    storage::keepGameForNextStart(storage::keptGamePath(), kept);
}

}  // namespace zuneko::ui
