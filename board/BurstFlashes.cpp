/*
 * Blends burst pictures over cells and keeps the bursts on show: add() gives each an end time
 * kBurstShownMs ahead, expire() hands back and drops those that are due, and nextEndMs() gives the
 * earliest end among those left.
 */
#include "BurstFlashes.h"

#include <algorithm>

namespace zuneko::board {

QImage lightened(const QImage& under, const QImage& burst) {
    QImage result = under.convertToFormat(QImage::Format_RGB32);
    const QImage top = burst.convertToFormat(QImage::Format_RGB32);
    // A null burst leaves the cell as it was, only converted to RGB32.
    if (top.isNull()) return result;
    // A burst picture of another size (the cells have just changed size) is
    // taken pixel for nearest pixel.
    const int w = result.width(), h = result.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Rows and columns map by integer scaling: a 40-pixel burst over a 20-pixel cell gives row
        // y of the cell burst row 2y.
        const auto* over = reinterpret_cast<const QRgb*>(top.constScanLine(y * top.height() / h));
        for (int x = 0; x < w; ++x) {
            const QRgb o = over[x * top.width() / w];
            line[x] = qRgb(std::max(qRed(line[x]), qRed(o)), std::max(qGreen(line[x]), qGreen(o)),
                           std::max(qBlue(line[x]), qBlue(o)));
        }
    }
    return result;
}

void BurstFlashes::add(int x, int y, const QImage& picture, std::int64_t nowMs) {
    shown_.push_back({x, y, picture, nowMs + kBurstShownMs});
}

std::vector<BurstFlash> BurstFlashes::expire(std::int64_t nowMs) {
    std::vector<BurstFlash> gone;
    const auto over = [nowMs](const BurstFlash& flash) { return flash.untilMs <= nowMs; };
    // Copied out first, then removed, both with the same test; a burst ending exactly at nowMs
    // counts as over.
    std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(gone), over);
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), over), shown_.end());
    return gone;
}

std::optional<std::int64_t> BurstFlashes::nextEndMs() const {
    if (shown_.empty()) return std::nullopt;
    return std::min_element(shown_.begin(), shown_.end(),
                            [](const BurstFlash& a, const BurstFlash& b) { return a.untilMs < b.untilMs; })
        ->untilMs;
}

}  // namespace zuneko::board
