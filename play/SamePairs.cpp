#include "SamePairs.h"

#include "Replay.h"

namespace zuneko::play {

std::optional<SamePairs> samePairsOf(std::span<const std::uint8_t> replay, int level, std::int64_t originalScore,
                                     std::int64_t original) {
    ReplayPlayer player;
    if (!player.load(replay)) return std::nullopt;
    // The changes before the first call are the game's start: its preview pair.
    player.finished();
    SamePairs pairs;
    pairs.level = level >= 1 && level <= 3 ? level : 3;
    pairs.preview[0] = player.state().nextPair[0].kind;
    pairs.preview[1] = player.state().nextPair[1].kind;
    pairs.kinds = player.kindsDrawn();
    pairs.originalScore = originalScore;
    pairs.original = original;
    return pairs;
}

}  // namespace zuneko::play
