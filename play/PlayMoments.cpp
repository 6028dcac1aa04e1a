/*
 * Turns successive snapshots of the game state into the moments that the sound cues follow. look()
 * compares each snapshot with what it kept from the previous look: the settling flag, the erased
 * count, the fall interval and the state of play. From that it reports landings, burst steps,
 * settle ends, speed-ups and game over. The first look after construction or reset() only records.
 * keyMoment() keeps no history and compares the state before and after one key.
 */
#include "PlayMoments.h"

#include <algorithm>

namespace zuneko::play {

// pos1 is clamped to the board's index range first, so an out-of-range position still gives a
// column inside the well.
int pairColumn(const GameState& state) { return columnOf(std::clamp<int>(state.pos1, 0, kLastIndex)); }

int pairHeight(const GameState& state) {
    // The lower block has the larger row index; with the floor at kLastRow, a block on row
    // kLastRow gives height 0.
    const int lower =
        std::max(rowOf(std::clamp<int>(state.pos1, 0, kLastIndex)), rowOf(std::clamp<int>(state.pos2, 0, kLastIndex)));
    return kLastRow - lower;
}

PlayMoment PlayMoments::keyMoment(const GameState& before, const GameState& after, bool turn) {
    PlayMoment m;
    const bool changed = before.pos1 != after.pos1 || before.pos2 != after.pos2 || before.rotation != after.rotation;
    // A key that changed neither position nor rotation was refused.
    m.what = !changed ? Moment::refused : turn ? Moment::turned : Moment::moved;
    m.column = pairColumn(after);
    m.height = pairHeight(after);
    return m;
}

std::vector<PlayMoment> PlayMoments::look(const GameState& state, Play play, std::int64_t pendingScore) {
    std::vector<PlayMoment> found;
    // A settle that was paused midway still counts as under way, so a pause does not read as its
    // end.
    const bool settling = state.hant.on || (state.pause.paused && state.pause.hant);
    if (seen_ && play == Play::Running) {
        auto moment = [&](Moment what) {
            PlayMoment m;
            m.what = what;
            m.column = pairColumn(state);
            m.height = pairHeight(state);
            return m;
        };
        // Every landing starts the settle timer, whether or not anything bursts.
        if (!settling_ && settling) {
            found.push_back(moment(Moment::landed));
            erasedAtLanding_ = erased_;
            depth_ = 0;
        }
        // Each look that finds more erased during a settle is one step. For example, 10 erased at
        // landing and 14 now gives a burst of 4.
        if (settling && state.erased > erased_) {
            PlayMoment m = moment(Moment::burstStep);
            m.depth = ++depth_;
            m.burst = state.erased - erasedAtLanding_;
            found.push_back(m);
        }
        if (settling_ && !settling) {
            PlayMoment m = moment(Moment::settled);
            m.points = pendingScore;
            m.burst = state.erased - erasedAtLanding_;
            found.push_back(m);
        }
        if (state.time.interval < interval_) found.push_back(moment(Moment::spedUp));
    }
    // Reported once, on the change into Over.
    if (seen_ && play == Play::Over && play_ != Play::Over) {
        PlayMoment m;
        m.what = Moment::gameOver;
        m.column = pairColumn(state);
        found.push_back(m);
    }
    // Kept at every look, even when not Running, so the next look compares with the latest state.
    seen_ = true;
    play_ = play;
    settling_ = settling;
    // The erased count only falls when a new game resets it; following it keeps later burst counts
    // from going negative.
    if (state.erased < erased_) erasedAtLanding_ = state.erased;  // a new game
    erased_ = state.erased;
    interval_ = state.time.interval;
    return found;
}

}  // namespace zuneko::play
