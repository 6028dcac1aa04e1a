#pragma once
#include <cstdint>
#include <vector>

#include "GameState.h"
#include "PlayControl.h"

namespace zuneko::play {

// The moments of a game that a player who cannot watch the well needs to
// hear of: the pair moved, turned or held back by a wall or a block, the
// pair's landing, each step of a settle that burst balloons, the end of a
// settle with its points, a speed-up and the game over.
enum class Moment { moved, turned, refused, landed, burstStep, settled, spedUp, gameOver };

struct PlayMoment {
    Moment what = Moment::moved;
    int column = 0;           // 0-9, the pair's pivot (where it landed)
    int height = 0;           // rows above the floor of its lower block, 0 on the floor
    int depth = 0;            // burstStep: 1 for the settle's first step that burst
    std::int64_t points = 0;  // settled: what the next spawn adds to the score
    std::int64_t burst = 0;   // burstStep, settled: balloons burst so far in this settle
};

// Where the pair's pivot stands: column, and the height of the pair's lower
// block above the floor.
int pairColumn(const GameState& state);
int pairHeight(const GameState& state);

// Finds the moments between two looks at a game: the window looks after
// each call into the core; a key's move is known by the key (keyMoment).
class PlayMoments {
public:
    // What happened since the last look. `pendingScore` is what the next
    // spawn adds to the score (the settle's points).
    std::vector<PlayMoment> look(const GameState& state, Play play, std::int64_t pendingScore);

    // A move or turn key's result: `before` and `after` the key.
    static PlayMoment keyMoment(const GameState& before, const GameState& after, bool turn);

    // Forget the last look (a new game, a kept game taken up).
    void reset() { seen_ = false; }

private:
    bool seen_ = false;
    Play play_ = Play::Idle;
    bool settling_ = false;
    std::int64_t erased_ = 0;
    std::int64_t erasedAtLanding_ = 0;
    std::int32_t interval_ = 0;
    int depth_ = 0;
};

}  // namespace zuneko::play
