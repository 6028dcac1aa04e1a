#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The sound cues: short, distinct sounds for a move, a turn, a refused move,
// a landing, a burst step, a speed-up and the game over. Mono, 44.1 kHz; the
// game pans and pitches them as it plays them.
struct CueSample {
    std::string file;  // "cue-move.wav", ...
    std::vector<std::int16_t> samples;
};

std::vector<CueSample> cueSamples();

}  // namespace assetgen
