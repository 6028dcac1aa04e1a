/*
 * Synthesises a clap 0.26 s long, 11466 samples at 44100 Hz, as signed 16-bit samples. Each sample
 * of seeded noise goes through two band-pass filters, a body near 1150 Hz and an air band near
 * 3200 Hz. The sum is shaped by four decaying bursts plus a longer tail, then normalised to a
 * fixed peak, with the last 10 ms faded out.
 */
#include "ClapSamples.h"

#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// RBJ band-pass biquad (constant peak gain).
class BandPass {
public:
    // These are the band-pass coefficients with constant 0 dB peak gain, divided by a0; b1 is zero
    // and so is not stored.
    BandPass(double centreHz, double q, double rate) {
        const double w = 2.0 * M_PI * centreHz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    // Direct form I: each call consumes one sample and shifts the last two inputs and outputs, so
    // every filter must be fed its samples in order.
    double operator()(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

std::vector<std::int16_t> clapSamples() {
    constexpr double rate = kClapRate;
    const int count = int(0.26 * rate);
    XorShift32 noise(0x2026c1a9u);
    BandPass body(1150.0, 1.4, rate);
    BandPass air(3200.0, 0.9, rate);

    // Onsets of the bursts in seconds and their loudness; the last one rings on.
    struct Burst {
        double at;
        double gain;
    };
    const Burst bursts[] = {{0.000, 0.75}, {0.009, 0.9}, {0.019, 0.8}, {0.031, 1.0}};

    std::vector<double> wave(std::size_t(count), 0.0);
    double peak = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        double env = 0.0;
        for (const Burst& b : bursts) {
            // Each burst decays with a 3.2 ms time constant from its onset, and overlapping bursts
            // add up.
            if (t >= b.at) env += b.gain * std::exp(-(t - b.at) / 0.0032);
        }
        const double last = bursts[3].at;
        // The 55 ms tail starts at the last burst, 31 ms in.
        if (t >= last) env += 0.42 * std::exp(-(t - last) / 0.055);
        // The ramp lasts 0.4 ms, about 17.6 samples, and makes the first sample exactly 0.
        const double attack = std::min(1.0, t / 0.0004);  // no click at the very start
        // The same noise value feeds both filters, so the two bands come from one source.
        const double n = noise.signedUnit();
        const double v = (body(n) * 1.0 + air(n) * 0.55) * env * attack;
        wave[std::size_t(i)] = v;
        peak = std::max(peak, std::abs(v));
    }

    // Normalise to about -2 dBFS and fade the last 10 ms to silence.
    const double scale = 0.79 * 32767.0 / peak;
    const int fade = int(0.010 * rate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double v = wave[std::size_t(i)] * scale;
        // The fade covers 441 samples, and the very last sample is multiplied by 0.
        if (i >= count - fade) v *= double(count - 1 - i) / double(fade);
        // The value is clamped to ±32767 before rounding, so the sample stays symmetric and never
        // wraps.
        out[std::size_t(i)] = std::int16_t(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    return out;
}

}  // namespace assetgen
