#pragma once
#include <cstdint>

namespace zuneko {

// Who plays a headless game: the computer player, or a plain player who
// presses no key and lets every pair fall where it comes in.
enum class AutoPlayer { computer, plain };

// The computer's pace in a headless game: a key every 50 ms, twenty a
// second, a quick player's hands. The fall interval of the level and its
// speed-ups set how many keys fit in before a pair lands.
inline constexpr int kAutoKeyIntervalMs = 50;
// The settle's pace in a headless game (the interval of the default
// settings); it only decides how long the well waits before the next pair.
inline constexpr int kAutoAnimIntervalMs = 30;
// A game that goes on past this many pairs is stopped there and counted as
// it stands (a guard: no game of the computer player comes near it).
inline constexpr std::int64_t kMostAutoPairs = 100000;

struct AutoGameResult {
    std::int64_t score = 0;
    std::int64_t bursts = 0;      // balloons burst
    std::int64_t pairs = 0;       // pairs that came into play, not counting the one that ended the game
    std::int64_t chain = 0;       // the most balloons that one landing burst
    std::int64_t chainDepth = 0;  // the most settle steps that burst a balloon, in one landing
    bool stopped = false;         // stopped at kMostAutoPairs rather than over
};

// The seed of game `game` of a run seeded with `seed`: each game of a run
// can be played again on its own.
std::uint32_t autoGameSeed(std::uint32_t seed, std::int64_t game);

// One whole game at `level` (1 advanced, 2 intermediate, 3 beginner) from a
// fresh start, the kinds drawn by a generator seeded with `seed`, played by
// the rules on a silent window, on a clock of its own: the fall ticks come
// at the level's interval with its speed-ups, the settle steps at
// kAutoAnimIntervalMs, and the computer presses a key every
// kAutoKeyIntervalMs while a pair falls. The same arguments give the same
// game.
AutoGameResult playAutoGame(int level, std::uint32_t seed, AutoPlayer player);

}  // namespace zuneko
