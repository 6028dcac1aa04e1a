// The practice mode: the speed-up stops at the game's floor.
#include <gtest/gtest.h>

#include "ClockSeededKinds.h"
#include "PracticeFloor.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// Every fifth spawn is 10 ms faster down to the floor, and no further; a
// floor of 0 is the ranked rule, down to 10 ms.
TEST(Practice, TheSpeedUpStopsAtTheFloor) {
    for (const int floor : {0, kPracticeFloorLowest, 80, kPracticeFloorHighest}) {
        Rig rig;
        rig.state.level = kLevelAdvanced;
        rig.state.practiceFloor = floor;
        rig.game.beginGame();
        for (int spawn = 1; spawn <= 60; ++spawn) {
            rig.state.pairActive = 0;
            rig.state.board[4].kind = rig.state.board[5].kind = 0;
            rig.game.fallTick();
            const int expected = std::max({floor, kSpeedUpStep, kFallIntervalAdvanced - 10 * (spawn / 5)});
            ASSERT_EQ(rig.state.time.interval, expected) << "floor " << floor << " spawn " << spawn;
        }
    }
}

// The advanced level played by the clock: the two timers fire at their
// intervals (a timer started anew waits a whole interval), the player sends
// one soft drop every 200 ms and moves each new pair to the next of five
// places across the well. What has become of the game after `ms`.
struct Played {
    bool over = false;
    long endedAt = 0;  // ms, when over
    bool pairFalling = false;
    int pairs = 0;
};

struct RandomRig {
    GameState state;
    TestWindow window{state};
    ClockSeededKinds kinds;
    Game game{state, window, kinds};
    explicit RandomRig(std::uint32_t seed) : kinds(seed) { game.initBoard(); }
};

Played playByTheClock(int floor, long ms, std::uint32_t seed) {
    constexpr int kDropEveryMs = 200;
    RandomRig rig(seed);
    rig.state.level = kLevelAdvanced;
    rig.state.animInterval = 30;
    rig.state.practiceFloor = floor;
    rig.game.beginGame();
    Played played;
    struct Due {
        bool wasOn = false;
        int interval = 0;
        long due = 0;
    } clocks[2];
    auto follow = [&](long now) {
        for (int i = 0; i < 2; ++i) {
            const Clock& t = i == 0 ? rig.state.time : rig.state.hant;
            if (t.on && (!clocks[i].wasOn || t.interval != clocks[i].interval)) clocks[i].due = now + t.interval;
            clocks[i].wasOn = t.on;
            clocks[i].interval = t.interval;
        }
    };
    const int places[] = {0, 2, 4, 6, 8};  // block 1's column; block 2 stands right of it
    follow(0);
    for (long now = 1; now <= ms; ++now) {
        if (rig.state.hant.on && now >= clocks[1].due) {
            clocks[1].due += clocks[1].interval;
            rig.game.settleStep();
        }
        if (rig.state.time.on && now >= clocks[0].due) {
            clocks[0].due += clocks[0].interval;
            const bool spawning = rig.state.pairActive == 0;
            rig.game.fallTick();
            if (rig.window.count("endgame") > 0) {
                played.over = true;
                played.endedAt = now;
                break;
            }
            if (spawning) {
                const int target = places[played.pairs++ % 5];
                for (int moves = 0; moves < 5 && rig.state.pos1 % 10 != target; ++moves) {
                    std::int16_t code = rig.state.pos1 % 10 < target ? kKeyRight : kKeyLeft;
                    rig.game.keyDown(code);
                }
            }
        }
        if (now % kDropEveryMs == 0) {
            std::int16_t code = kKeyDown;
            rig.game.keyDown(code);
        }
        follow(now);
    }
    // Past the time, the game goes on until a pair falls (it may be settling
    // at that very moment) or the game ends.
    for (long now = ms + 1; !played.over && now <= ms + 5000; ++now) {
        if (rig.state.hant.on && now >= clocks[1].due) {
            clocks[1].due += clocks[1].interval;
            rig.game.settleStep();
        }
        if (rig.state.time.on && now >= clocks[0].due) {
            clocks[0].due += clocks[0].interval;
            rig.game.fallTick();
            played.over = rig.window.count("endgame") > 0;
            if (!played.over && rig.state.pairActive == 1) {
                played.pairFalling = true;
                break;
            }
        }
        follow(now);
    }
    return played;
}

// The check of the practice mode: with a floor of 80 ms an advanced game
// played with a steady stream of soft drops has lasted a minute with a pair
// still falling; the ranked rule, at the same play, ends it well before
// (the kinds of ten seeds; about 40-50 s ranked, 65-95 s practice).
TEST(Practice, AnAdvancedGameWithAFloorOf80LastsAMinute) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const Played practice = playByTheClock(80, 60000, seed);
        EXPECT_FALSE(practice.over) << "seed " << seed << ": over after " << practice.endedAt << " ms";
        EXPECT_TRUE(practice.pairFalling) << "seed " << seed;
        const Played ranked = playByTheClock(0, 60000, seed);
        EXPECT_TRUE(ranked.over) << "seed " << seed << ": the ranked rule lasted a minute, " << ranked.pairs
                                 << " pairs";
    }
}

}  // namespace
}  // namespace zuneko::test
