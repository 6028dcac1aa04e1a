#pragma once
#include <optional>

#include "PlayMoments.h"

namespace zuneko::play {

// The short sounds that tell a player who cannot watch the well where the
// pair is and what it did: one sound a moment, panned left to right with the
// pair's column and pitched with its height; a settle's burst steps rise
// with their depth.
enum class Cue { move, turn, refused, land, burst, speedUp, gameOver };

struct CueSound {
    Cue cue = Cue::move;
    double pan = 0;    // -1 hard left (column 1) to +1 hard right (column 10)
    double pitch = 1;  // playback rate: 1 as made, 2 an octave up
    friend bool operator==(const CueSound&, const CueSound&) = default;
};

// The sound for a moment; none for a moment that has none of its own (the
// end of a settle: its bursts have sounded).
std::optional<CueSound> cueFor(const PlayMoment& moment);

}  // namespace zuneko::play
