// Whole games without a window, on a clock of their own.
#include "AutoGame.h"

#include <algorithm>
#include <limits>
#include <random>

#include "ClockSeededKinds.h"
#include "ComputerPlayer.h"
#include "Game.h"
#include "LandingGuide.h"
#include "Replay.h"
#include "SilentWindow.h"

namespace zuneko {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// When each clock of the game fires next. A clock that the core starts, or
// gives a new interval, counts from now, as the window's timers do; one that
// has fired and runs on fires again an interval later.
class GameClock {
public:
    explicit GameClock(const GameState& s) : s_(s), time_(s.time), hant_(s.hant) {}

    std::int64_t now = 0;
    std::int64_t fallDue = kNever;
    std::int64_t settleDue = kNever;

    // After a call into the core; `fired` is the clock whose tick it was.
    void follow(const Clock* fired) {
        fallDue = due(s_.time, time_, fired == &s_.time, fallDue);
        settleDue = due(s_.hant, hant_, fired == &s_.hant, settleDue);
        time_ = s_.time;
        hant_ = s_.hant;
    }

private:
    std::int64_t due(const Clock& after, const Clock& before, bool fired, std::int64_t was) const {
        if (!after.on) return kNever;
        if (!before.on || fired || after.interval != before.interval) return now + std::max(after.interval, 1);
        return was;
    }

    const GameState& s_;
    Clock time_;
    Clock hant_;
};

}  // namespace

std::uint32_t autoGameSeed(std::uint32_t seed, std::int64_t game) {
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(game), static_cast<std::uint32_t>(game >> 32)};
    std::uint32_t out = 0;
    sequence.generate(&out, &out + 1);
    return out;
}

AutoGameResult playAutoGame(int level, std::uint32_t seed, AutoPlayer player) {
    GameState s;
    s.level = static_cast<std::uint8_t>(level);
    SilentWindow w;
    ClockSeededKinds kinds(seed);
    Game game(s, w, kinds);
    ComputerPlayer computer(kAutoKeyIntervalMs);
    AutoGameResult result;
    GameTally tally;  // the chain depth, counted as a recorded game counts it

    game.initBoard();
    game.rollNext();
    s.animInterval = kAutoAnimIntervalMs;
    GameClock clock(s);
    game.beginGame();
    clock.follow(nullptr);
    std::int64_t keyDue = kNever;

    while (!w.over) {
        const std::int64_t next = std::min({clock.settleDue, clock.fallDue, keyDue});
        if (next == kNever) break;  // nothing left to happen: no clock runs
        clock.now = next;
        if (next == clock.settleDue) {
            tally.beforeCall(CoreCall::settleStep, s);
            game.settleStep();
            clock.follow(&s.hant);
        } else if (next == clock.fallDue) {
            const bool spawn = s.pairActive == 0;
            const std::int64_t burst = s.erased - s.prevErased;
            tally.beforeCall(CoreCall::fallTick, s);
            game.fallTick();
            clock.follow(&s.time);
            if (spawn) {
                result.chain = std::max(result.chain, burst);
                if (w.over) break;
                if (++result.pairs >= kMostAutoPairs) {
                    result.stopped = true;
                    break;
                }
                if (player == AutoPlayer::computer) keyDue = clock.now + kAutoKeyIntervalMs;
            }
        } else {
            tally.beforeCall(CoreCall::key, s);
            computer.play(game, s.time.interval);
            clock.follow(nullptr);
            keyDue = pairFalling(s) ? keyDue + kAutoKeyIntervalMs : kNever;
        }
    }
    result.chainDepth = tally.summary(snapshotOf(s)).chainDepth;
    result.score = s.score;
    result.bursts = s.erased;
    return result;
}

}  // namespace zuneko
