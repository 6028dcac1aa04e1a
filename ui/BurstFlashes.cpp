/*
 * Keeps timed burst pictures in one unordered list; callers add them, expire them at a given time,
 * and ask for the earliest end to time their next check.
 */
#include "BurstFlashes.h"

#include <algorithm>

namespace zuneko::ui {

void BurstFlashes::add(int x, int y, const QImage& picture, std::int64_t nowMs) {
    shown_.push_back({x, y, picture, nowMs + kBurstShownMs});
}

std::vector<BurstFlash> BurstFlashes::expire(std::int64_t nowMs) {
    std::vector<BurstFlash> gone;
    const auto over = [nowMs](const BurstFlash& flash) { return flash.untilMs <= nowMs; };
    std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(gone), over);
    // copy_if runs first, because remove_if leaves the tail it moves off unspecified.
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), over), shown_.end());
    return gone;
}

std::optional<std::int64_t> BurstFlashes::nextEndMs() const {
    if (shown_.empty()) return std::nullopt;
    // This is a linear search, since the list is not sorted by end time.
    return std::min_element(shown_.begin(), shown_.end(),
                            [](const BurstFlash& a, const BurstFlash& b) { return a.untilMs < b.untilMs; })
        ->untilMs;
}

}  // namespace zuneko::ui
