#include "CueSamples.h"

#include <algorithm>
#include <cmath>

#include "ClapSamples.h"

namespace assetgen {
namespace {

constexpr double kRate = kClapRate;

// One tone of `seconds`, its frequency gliding from `fromHz` to `toHz`, with
// a quick attack and an exponential decay; `square` mixes in odd harmonics
// for a harder edge.
std::vector<double> tone(double seconds, double fromHz, double toHz, double decay, double square = 0) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<double> out(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double hz = fromHz + (toHz - fromHz) * (i / double(n));
        phase += 2 * M_PI * hz / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (n - i) / (0.004 * kRate));
        const double wave = std::sin(phase) + square * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        out[i] = wave * attack * release * std::exp(-t * decay);
    }
    return out;
}

std::vector<double> then(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Scaled so that the loudest sample reaches `peak` of full scale.
std::vector<std::int16_t> pcm(const std::vector<double>& wave, double peak) {
    double most = 1e-9;
    for (double v : wave) most = std::max(most, std::abs(v));
    std::vector<std::int16_t> out;
    out.reserve(wave.size());
    for (double v : wave) out.push_back(static_cast<std::int16_t>(std::lround(v / most * peak * 32767)));
    return out;
}

}  // namespace

std::vector<CueSample> cueSamples() {
    return {
        // A light tick.
        {"cue-move.wav", pcm(tone(0.035, 880, 880, 60), 0.5)},
        // A quick upward chirp.
        {"cue-turn.wav", pcm(tone(0.06, 660, 1320, 30), 0.5)},
        // A low buzz: the pair cannot go there.
        {"cue-refused.wav", pcm(tone(0.09, 150, 130, 10, 0.8), 0.55)},
        // A soft thud.
        {"cue-land.wav", pcm(tone(0.12, 220, 110, 25, 0.3), 0.7)},
        // A bright ping; each step of a chain plays it higher.
        {"cue-burst.wav", pcm(tone(0.1, 1046.5, 1046.5, 25), 0.6)},
        // Two rising notes.
        {"cue-speedup.wav", pcm(then(tone(0.08, 784, 784, 15), tone(0.12, 1175, 1175, 15)), 0.6)},
        // Three falling notes.
        {"cue-over.wav",
         pcm(then(then(tone(0.15, 523, 523, 8), tone(0.15, 415, 415, 8)), tone(0.3, 311, 300, 5, 0.3)), 0.7)},
    };
}

}  // namespace assetgen
