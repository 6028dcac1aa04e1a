#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kClapRate = 44100;

// A hand clap of about a quarter of a second: a few quick bursts of band-passed
// noise, as the palms meet unevenly, then a short room tail.
std::vector<std::int16_t> clapSamples();

}  // namespace assetgen
