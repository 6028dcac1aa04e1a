#pragma once
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace zuneko::board {

// How long a burst shows over its cell, whatever the settle interval: long
// enough to be seen at the default of 30 ms a step.
inline constexpr int kBurstShownMs = 200;

// One burst over the well: the cell whose top-left corner is (x, y) in board
// units, the picture, and the moment (ms of a steady clock) it goes.
struct BurstFlash {
    int x = 0;
    int y = 0;
    QImage picture;
    std::int64_t untilMs = 0;
};

// The bursts that show over the well. They live apart from the board, which
// goes on settling underneath; each goes when its time is over.
// `burst` over `under`, lightening: each channel of each pixel the lighter of
// the two, as QPainter::CompositionMode_Lighten blends opaque pictures. Done
// here pixel by pixel, so that the burst goes on the screen as a plain copy:
// the painter's blend of a cell as tall as a full screen's shares its work out
// to a pool of threads. Both opaque; the result is `under`'s size, RGB32.
QImage lightened(const QImage& under, const QImage& burst);

class BurstFlashes {
public:
    void add(int x, int y, const QImage& picture, std::int64_t nowMs);
    // Takes away every burst whose time is over at `nowMs` and returns them.
    std::vector<BurstFlash> expire(std::int64_t nowMs);
    // When the next burst goes; nothing when none shows.
    std::optional<std::int64_t> nextEndMs() const;
    const std::vector<BurstFlash>& shown() const { return shown_; }

private:
    std::vector<BurstFlash> shown_;
};

}  // namespace zuneko::board
