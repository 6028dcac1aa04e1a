#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "KindSource.h"

namespace zuneko::play {

// The history's mark for a game played on the pairs of a replay file, which
// has no id in this history.
inline constexpr std::int64_t kSamePairsOfAFile = -1;

// The pairs of a recorded game, to play them again: its level, the preview
// pair as it began and every kind it drew after, in order; and what the
// original game scored, to show beside the new one's.
struct SamePairs {
    int level = 3;
    std::uint8_t preview[2] = {1, 1};
    std::vector<std::uint8_t> kinds;
    std::int64_t originalScore = 0;
    std::int64_t original = 0;  // the history's id of the game, or kSamePairsOfAFile
};

// None for bytes that are no replay.
std::optional<SamePairs> samePairsOf(std::span<const std::uint8_t> replay, int level, std::int64_t originalScore,
                                     std::int64_t original);

// The kinds of a game's pairs: those queued first, one by one, then the
// usual source's once they run out (the new game may outlast the original).
class SamePairsKinds final : public KindSource {
public:
    explicit SamePairsKinds(std::unique_ptr<KindSource> usual) : usual_(std::move(usual)) {}
    void queue(std::vector<std::uint8_t> kinds) {
        kinds_ = std::move(kinds);
        next_ = 0;
    }
    void clear() { queue({}); }
    std::uint8_t nextKind() override { return next_ < kinds_.size() ? kinds_[next_++] : usual_->nextKind(); }
    // The queued kinds not drawn yet, in order (to keep a game that goes on later).
    std::vector<std::uint8_t> toCome() const {
        return {kinds_.begin() + static_cast<std::ptrdiff_t>(next_), kinds_.end()};
    }

private:
    std::unique_ptr<KindSource> usual_;
    std::vector<std::uint8_t> kinds_;
    std::size_t next_ = 0;
};

}  // namespace zuneko::play
