#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zuneko::history {

// How a game came to its end.
enum class Ending { GameOver, Cleared };  // Cleared: F2 on a paused game after at least one landing

const char* endingName(Ending ending);  // "gameover", "cleared"

// One finished game as the history keeps it (one row of the table `games`).
struct GameRecord {
    std::int64_t id = 0;         // given by the history when written
    int level = 3;               // 1 advanced, 2 intermediate, 3 beginner
    std::int64_t startedAt = 0;  // seconds since 1970-01-01 UTC
    std::int64_t endedAt = 0;
    double secondsPlayed = 0;  // the game's own clock: pauses not counted; kept to the millisecond
    Ending ending = Ending::GameOver;
    std::int64_t score = 0;
    std::int64_t bursts = 0;        // balloons burst
    std::int64_t pairs = 0;         // pairs landed
    std::int64_t longestChain = 0;  // most balloons burst by one landing
    std::int64_t chainDepth = 0;    // most settle steps that burst a balloon in one landing (0: not counted)
    std::string rankName;           // the name entered in the ranking (UTF-8), empty when none
    int rankPlace = 0;              // 1-10, 0 when no name was entered
    bool practice = false;
    std::int64_t challengeOf = 0;  // the game whose pairs this one played again, 0 for none
    std::vector<std::uint8_t> replay;
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// Seconds since 1970-01-01 UTC.
std::int64_t nowSeconds();

}  // namespace zuneko::history
