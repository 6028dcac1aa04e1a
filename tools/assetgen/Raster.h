#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

namespace assetgen {

// Pictures are painted `factor` times larger than their final size and then
// averaged down box by box: smoother edges and gradients than QPainter's own
// antialiasing gives at small sizes, and the same bytes on every run.
QImage superCanvas(int width, int height, int factor, QColor fill);
QImage boxDown(const QImage& big, int factor);

// Index of the palette entry nearest to `c` (weighted RGB distance).
std::uint8_t nearestIndex(QRgb c, const std::vector<QRgb>& palette);

// A small fixed-seed generator (xorshift32): our noise must not depend on the
// standard library's engines or on the clock.
class XorShift32 {
public:
    explicit XorShift32(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 8) / double(1u << 24); }
    // Uniform in [-1, 1).
    double signedUnit() { return 2.0 * unit() - 1.0; }

private:
    std::uint32_t state_;
};

}  // namespace assetgen
