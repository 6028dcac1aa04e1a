// The computer player: it plays by the keys, it takes what the board offers,
// and whole games of it repeat exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "AutoGame.h"
#include "ChainProbe.h"
#include "ComputerGame.h"
#include "LandingGuide.h"
#include "../TestWindow.h"
#include "../CaseName.h"

namespace zuneko::test {
namespace {

// A falling pair at the entry cells, as the spawn leaves it.
void spawnPair(GameState& s, std::uint8_t kind1, std::uint8_t kind2) {
    s.pos1 = kEntryCell1;
    s.pos2 = kEntryCell2;
    s.rotation = 0;
    s.pairActive = 1;
    s.inputLocked = 0;
    s.hitFlag = 0;
    s.board[kEntryCell1].kind = kind1;
    s.board[kEntryCell2].kind = kind2;
}

// Fills row 19 with `kind`, and puts the given blocks over it.
void floorOf(GameState& s, std::uint8_t kind, std::initializer_list<Block> blocks) {
    for (int c = 0; c < kColumns; ++c) s.board[190 + c].kind = kind;
    put(s, blocks);
}

// The fastest fall, where a chain held ready can hardly wait for its dart:
// the computer takes what it can burst now.
constexpr int kHurriedFallMs = 10;

// The computer presses keys, as fast as it likes, until its pair lands; a
// press that moves nothing with a block in the bottom row waits for the tick.
// Then the board settles. Returns the presses.
int playOnePair(Rig& rig, ComputerPlayer& computer, int fallMs = kHurriedFallMs) {
    int presses = 0;
    for (int guard = 0; guard < 200 && pairFalling(rig.state); ++guard) {
        const GameState before = rig.state;
        computer.play(rig.game, fallMs);
        ++presses;
        if (pairFalling(rig.state) && rig.state.pos1 == before.pos1 && rig.state.pos2 == before.pos2)
            rig.game.fallTick();
    }
    rig.settle();
    return presses;
}

// ---- it takes what the board offers ----

struct BurstCase {
    const char* name;
    std::uint8_t kind1, kind2;  // the pair: block 1, block 2
    std::vector<Block> board;   // over a floor of darts of kind 8
    std::int64_t erased;        // after the landing's settle
};

// Darts of kind 8 match balloons of kind 4, of which there are none; each
// case has one landing that bursts, and only far from the entry. The fall
// is at its fastest, so the computer takes the bursts rather than wait.
const BurstCase kBurstCases[] = {
    {"dart as block 1 onto a balloon at the left wall", 5, 7, {{180, 1}}, 1},
    {"dart as block 2 onto a balloon at the right wall", 7, 5, {{189, 1}}, 1},
    {"dart as block 2 onto a balloon at the left wall", 7, 5, {{180, 1}}, 1},
    {"two darts onto their two balloons side by side", 5, 6, {{181, 1}, {182, 2}}, 2},
    {"a chain rather than the balloon without one", 6, 7, {{182, 3}, {187, 2}, {186, 7}, {185, 3}}, 2},
};

// The case by its name, so that the test's name in CTest is the same from
// one build to the next (by default GoogleTest prints the bytes, pointers
// included).
void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.name; }

class TakesTheBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(TakesTheBurst, LandsWhereTheBalloonsBurst) {
    const BurstCase& c = GetParam();
    Rig rig;
    floorOf(rig.state, 8, {});
    for (const Block& b : c.board) rig.state.board[b.index].kind = b.kind;
    spawnPair(rig.state, c.kind1, c.kind2);
    rig.state.nextPair[0].kind = 8;
    rig.state.nextPair[1].kind = 8;
    ComputerPlayer computer;
    playOnePair(rig, computer);
    EXPECT_EQ(rig.state.erased, c.erased);
}

INSTANTIATE_TEST_SUITE_P(ComputerPlayer, TakesTheBurst, ::testing::ValuesIn(kBurstCases),
                         [](const auto& info) { return caseName(info.param.name); });

// The chain case above: the dart of kind 7 flies off the bursting balloon of
// kind 2 to the left and strikes the balloon of kind 3 beyond it, so the
// landing on column 7 scores 4 where the one on column 2 scores 1.
TEST(ComputerPlayer, PrefersTheChain) {
    GameState s;
    floorOf(s, 8, {{182, 3}, {187, 2}, {186, 7}, {185, 3}});
    spawnPair(s, 6, 7);
    s.nextPair[0].kind = 8;
    s.nextPair[1].kind = 8;
    const PairTarget t = ComputerPlayer().choose(s, kHurriedFallMs);
    // Block 1 is the dart of kind 6: over column 7, with block 2 anywhere but under it.
    EXPECT_EQ(t.column, 7);
    EXPECT_NE(t.rotation, 1);
}

// With time to wait for the darts, the two balloons that one pair could
// burst one by one are worth more as a chain: the pair sets a dart over one
// of them, ready to fly into the other when a dart bursts it.
TEST(ComputerPlayer, SetsUpAChainWhileThereIsTime) {
    Rig rig;
    floorOf(rig.state, 8, {{181, 1}, {182, 2}});
    spawnPair(rig.state, 5, 6);
    rig.state.nextPair[0].kind = 8;
    rig.state.nextPair[1].kind = 8;
    ComputerPlayer computer;
    playOnePair(rig, computer, kFallIntervalBeginner);
    EXPECT_EQ(rig.state.erased, 0);
    int steps = 0;
    EXPECT_GE(probeChains(rig.state, steps).most(), 2);
}

// With nothing to burst the stack stays low and even: a pair of darts goes
// into the low part of the well, not onto the high one.
TEST(ComputerPlayer, KeepsTheStackLow) {
    GameState s;
    for (int row = 8; row < kRows; ++row)
        for (int c = 0; c < 7; ++c) s.board[row * kColumns + c].kind = 8;
    for (int c = 7; c < kColumns; ++c) s.board[190 + c].kind = 8;
    spawnPair(s, 6, 7);
    s.nextPair[0].kind = 6;
    s.nextPair[1].kind = 7;
    const PairTarget t = ComputerPlayer().choose(s, 100);
    EXPECT_GE(t.column, 7);
}

// ---- it plays by the keys ----

TEST(ComputerPlayer, KeyTowardsTurnsThenShiftsThenDrops) {
    struct Step {
        int pos1, pos2, rotation;
        PairTarget target;
        std::int16_t key;
    };
    const Step steps[] = {
        {4, 5, 0, {4, 1}, kKeyDown},     // no turn in row 0
        {24, 25, 0, {4, 1}, kKeySpace},  // then the turn
        {24, 34, 1, {1, 1}, kKeyLeft},  {21, 31, 1, {1, 1}, kKeyDown}, {24, 25, 0, {8, 0}, kKeyRight},
    };
    for (const Step& st : steps) {
        GameState s;
        s.pos1 = static_cast<std::int16_t>(st.pos1);
        s.pos2 = static_cast<std::int16_t>(st.pos2);
        s.rotation = static_cast<std::uint8_t>(st.rotation);
        EXPECT_EQ(ComputerPlayer::keyTowards(s, st.target), st.key) << st.pos1 << " -> " << st.target.column;
    }
}

TEST(ComputerPlayer, PressesNothingWithoutAFallingPair) {
    Rig rig;
    floorOf(rig.state, 8, {});
    spawnPair(rig.state, 5, 6);
    rig.state.inputLocked = 1;  // landed, paused or over
    const GameState before = rig.state;
    ComputerPlayer computer;
    EXPECT_EQ(computer.play(rig.game, 100), 0);
    rig.state.pairActive = 0;
    rig.state.inputLocked = 0;
    EXPECT_EQ(computer.play(rig.game, 100), 0);
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(rig.state.board[i].kind, before.board[i].kind) << i;
}

// Whole games through the game's own timers: the computer presses only the
// four keys, every press that the rules refuse is one of Down with a block
// in the bottom row (where the next tick lands the pair), every pair lands
// where the computer chose, and no press changes any block but the pair's.
TEST(ComputerPlayer, WholeGamesByTheRules) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        ComputerGame g(3, seed);
        auto& [s, w, kinds, game, computer] = g;
        int pairs = 0;
        int presses = 0;
        while (!w.over && pairs < 300) {
            if (s.hant.on) {
                game.settleStep();
                continue;
            }
            ASSERT_TRUE(s.time.on);
            const bool spawn = s.pairActive == 0;
            game.fallTick();
            if (!spawn || w.over) continue;
            ++pairs;
            const std::uint8_t kind1 = s.board[s.pos1].kind;
            const std::uint8_t kind2 = s.board[s.pos2].kind;
            PairTarget chosen;
            while (pairFalling(s)) {
                const GameState before = s;
                const std::int16_t key = computer.play(game, 1000);
                ++presses;
                ASSERT_TRUE(key == kKeyLeft || key == kKeyRight || key == kKeyDown || key == kKeySpace) << key;
                if (before.pos1 == kEntryCell1 && before.pos2 == kEntryCell2 && before.rotation == 0)
                    chosen = computer.target();
                for (int i = 0; i < kCellCount; ++i) {
                    if (i == before.pos1 || i == before.pos2 || s.board[i].kind == before.board[i].kind) continue;
                    // Only a pair's block moves: into an empty cell, or out of one of the pair's.
                    ASSERT_TRUE(before.board[i].kind == 0 && (s.board[i].kind == kind1 || s.board[i].kind == kind2))
                        << "seed " << seed << " pair " << pairs << " cell " << i;
                }
                const bool moved = s.pos1 != before.pos1 || s.pos2 != before.pos2;
                if (pairFalling(s) && !moved) {
                    ASSERT_EQ(key, kKeyDown) << "seed " << seed << " pair " << pairs;
                    ASSERT_TRUE(rowOf(s.pos1) == kRows - 1 || rowOf(s.pos2) == kRows - 1);
                    game.fallTick();
                }
            }
            EXPECT_EQ((PairTarget{columnOf(s.pos1), s.rotation}), chosen) << "seed " << seed << " pair " << pairs;
        }
        EXPECT_GT(pairs, 20) << "seed " << seed;
        EXPECT_GT(s.erased, 0) << "seed " << seed;
        EXPECT_LT(presses, pairs * 40);
    }
}

// ---- whole games headless ----

TEST(AutoGame, RepeatsAndAddsUp) {
    for (AutoPlayer player : {AutoPlayer::computer, AutoPlayer::plain}) {
        for (int level : {1, 3}) {
            const AutoGameResult a = playAutoGame(level, 42, player);
            const AutoGameResult b = playAutoGame(level, 42, player);
            EXPECT_EQ(a.score, b.score);
            EXPECT_EQ(a.pairs, b.pairs);
            EXPECT_EQ(a.bursts, b.bursts);
            EXPECT_EQ(a.chain, b.chain);
            EXPECT_FALSE(a.stopped);
            // The score is the sum of the squares of each landing's bursts.
            EXPECT_GE(a.score, a.bursts);
            EXPECT_GE(a.score, a.chain * a.chain);
            EXPECT_LE(a.score, a.bursts * a.chain);
            EXPECT_GT(a.pairs, 0);
        }
    }
    EXPECT_NE(autoGameSeed(7, 1), autoGameSeed(7, 2));
    EXPECT_NE(autoGameSeed(7, 1), autoGameSeed(8, 1));
}

// The plain player presses no key: its game does not depend on the level.
TEST(AutoGame, PlainPlayerIsTheSameAtEveryLevel) {
    const AutoGameResult beginner = playAutoGame(3, 9, AutoPlayer::plain);
    const AutoGameResult advanced = playAutoGame(1, 9, AutoPlayer::plain);
    EXPECT_EQ(beginner.score, advanced.score);
    EXPECT_EQ(beginner.pairs, advanced.pairs);
}

}  // namespace
}  // namespace zuneko::test
