#pragma once
#include <cstdint>

#include "Game.h"
#include "GameState.h"

namespace zuneko {

// Where the computer wants the falling pair: the column of block 1 (the
// pivot) and the pair's rotation (0 block 2 right of block 1, 1 below, 2 left,
// 3 above), as GameState counts them.
struct PairTarget {
    int column = 4;
    int rotation = 0;
    friend bool operator==(const PairTarget&, const PairTarget&) = default;
};

// The computer player. It plays with the keys a player has (Left, Right,
// Down and the turn), one press at a time, so the rules judge each of its
// moves as they judge a player's.
//
// It plays for chains. To choose a place it tries, for the falling pair,
// every place and turn that its keys can reach from where the pair is, each
// on a copy of the game with a silent window, by the rules themselves: the
// same key presses, the fall ticks that come between them at its pace, the
// landing and the whole settle. On each board that comes out it probes what
// the board holds ready: for every column it can bring a dart to, the
// balloons that would burst if the balloon on top burst (the settle again,
// on a copy with that balloon struck; see ChainProbe). The best places are
// tried again with the next pair (the preview) on top. A place is worth the
// points its landing brings (the square of the balloons one landing bursts)
// and, while the middle of the well is low and the fall slow enough to wait
// for the right dart, the square of the longest chain it leaves ready; less
// the look of the stack: high, uneven, the entry cells taken.
class ComputerPlayer {
public:
    // keyIntervalMs: the player's pace, one key press every so many
    // milliseconds; 0 for a player whose keys all come before the next fall
    // tick.
    explicit ComputerPlayer(int keyIntervalMs = 0) : keyInterval_(keyIntervalMs) {}

    // The place for the falling pair of `state` (which must have one falling),
    // while the pair falls a row every fallIntervalMs. No side effect.
    PairTarget choose(const GameState& state, int fallIntervalMs) const;

    // The key that brings the falling pair one step nearer `target`: the turns
    // first (Down while block 1 is in row 0, where no turn is taken), then
    // Left or Right, then Down.
    static std::int16_t keyTowards(const GameState& state, PairTarget target);

    // The player's turn to press a key: with a new pair, or after a press
    // that the rules refused, it chooses anew; then it presses the next key
    // of the way through the game's key handler. Returns the key code pressed,
    // 0 when no pair is falling.
    std::int16_t play(Game& game, int fallIntervalMs);

    PairTarget target() const { return target_; }

private:
    int keyInterval_;
    PairTarget target_{};
    bool refused_ = true;  // the last press moved nothing: choose again
};

}  // namespace zuneko
