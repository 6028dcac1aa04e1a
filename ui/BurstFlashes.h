#pragma once
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace zuneko::ui {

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

}  // namespace zuneko::ui
