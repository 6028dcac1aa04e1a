#include "SoundCuePlan.h"

#include <algorithm>
#include <cmath>

namespace zuneko::play {

namespace {

// Up to an octave over the well's height: the floor as made, the top row an
// octave up.
double pitchOfHeight(int height) { return std::exp2(std::clamp(height, 0, kLastRow) / double(kLastRow)); }

// Two semitones a step of a chain, up to an octave and a half.
double pitchOfDepth(int depth) { return std::exp2(std::clamp(depth - 1, 0, 9) * 2 / 12.0); }

double panOfColumn(int column) { return std::clamp(column, 0, kLastColumn) * 2.0 / kLastColumn - 1.0; }

}  // namespace

std::optional<CueSound> cueFor(const PlayMoment& m) {
    const double pan = panOfColumn(m.column);
    switch (m.what) {
    case Moment::moved: return CueSound{Cue::move, pan, pitchOfHeight(m.height)};
    case Moment::turned: return CueSound{Cue::turn, pan, pitchOfHeight(m.height)};
    case Moment::refused: return CueSound{Cue::refused, pan, 1};
    case Moment::landed: return CueSound{Cue::land, pan, pitchOfHeight(m.height)};
    case Moment::burstStep: return CueSound{Cue::burst, pan, pitchOfDepth(m.depth)};
    case Moment::spedUp: return CueSound{Cue::speedUp, 0, 1};
    case Moment::gameOver: return CueSound{Cue::gameOver, 0, 1};
    case Moment::settled: break;
    }
    return std::nullopt;
}

}  // namespace zuneko::play
