// The landing guide and the hard drop, each held against what the fall tick
// itself does with the same pair on the same board.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "HardDrop.h"
#include "LandingGuide.h"
#include "TestWindow.h"

namespace zuneko::test {
namespace {

// Lets the fall tick bring the pair down until it lands; where its blocks are then.
LandingSpots landedByFallTicks(Rig& rig) {
    for (int tick = 0; tick < 2 * kRows && !rig.window.timer(GameTimer::Hant).enabled; ++tick) rig.game.fallTick();
    EXPECT_TRUE(rig.window.timer(GameTimer::Hant).enabled) << "the pair never landed";
    return {rig.state.pos1, rig.state.pos2};
}

struct GuideCase {
    const char* name;
    int pos1, pos2;
    std::uint8_t rotation;
    std::vector<int> taken;
    LandingSpots expected;
};

const GuideCase kGuideCases[] = {
    {"EmptyWellSideBySide", 4, 5, 0, {}, {194, 195}},
    {"EmptyWellBlock2Below", 14, 24, 1, {}, {184, 194}},
    {"EmptyWellBlock2Above", 24, 14, 3, {}, {194, 184}},
    {"Block1BlockedBlock2DropsOn", 4, 5, 0, {104}, {94, 195}},
    {"Block2BlockedBlock1DropsOn", 4, 5, 0, {125}, {194, 115}},
    {"BothBlocked", 4, 5, 0, {74, 75}, {64, 65}},
    {"StackedRestsOnTheLowerBlock", 14, 24, 1, {154}, {134, 144}},
    {"StackedBlock2OnTopRests", 24, 14, 3, {154}, {144, 134}},
    {"AlreadyOnTheFloor", 194, 195, 0, {}, {194, 195}},
    {"AlreadyBlocked", 44, 45, 0, {54, 55}, {44, 45}},
    {"GapUnderOneBlockOnly", 4, 5, 0, {64, 195}, {54, 185}},
};

void PrintTo(const GuideCase& c, std::ostream* os) { *os << c.name; }

class GuideTest : public testing::TestWithParam<GuideCase> {};

TEST_P(GuideTest, ShowsWhereTheFallTickLandsThePair) {
    const GuideCase& c = GetParam();
    Rig rig;
    for (int t : c.taken) put(rig.state, {{t, 3}});
    rig.pair(c.pos1, c.pos2, c.rotation);
    const LandingSpots guide = landingGuide(rig.state);
    EXPECT_EQ(guide.cell1, c.expected.cell1);
    EXPECT_EQ(guide.cell2, c.expected.cell2);
    const LandingSpots landed = landedByFallTicks(rig);
    EXPECT_EQ(landed, guide);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideTest, testing::ValuesIn(kGuideCases),
                         [](const testing::TestParamInfo<GuideCase>& info) { return info.param.name; });

// Random rubble and a pair in each of its four turns anywhere above it: the
// guide, the hard drop and the fall ticks all agree on where the pair rests.
TEST(Guide, AgreesWithTheFallTickAndTheHardDropOnRandomBoards) {
    std::mt19937 random(20261217);
    constexpr int kOffset[4] = {+1, +10, -1, -10};  // block 2 from block 1, by rotation
    for (int round = 0; round < 2000; ++round) {
        const std::uint8_t rotation = static_cast<std::uint8_t>(random() % 4);
        const int column = static_cast<int>(random() % 10);
        const int row = 1 + static_cast<int>(random() % 8);
        const int pos1 = row * kColumns + column;
        const int pos2 = pos1 + kOffset[rotation];
        if (pos2 < 0 || pos2 >= kCellCount || (rotation % 2 == 0 && rowOf(pos2) != row)) continue;
        std::vector<int> rubble;
        for (int i = 10 * kColumns; i < kCellCount; ++i)
            if (random() % 3 == 0) rubble.push_back(i);

        Rig byTicks;
        Rig byDrop;
        for (Rig* rig : {&byTicks, &byDrop}) {
            for (int t : rubble) put(rig->state, {{t, 3}});
            rig->pair(pos1, pos2, rotation);
        }
        const LandingSpots guide = landingGuide(byTicks.state);
        ASSERT_EQ(landedByFallTicks(byTicks), guide) << "round " << round << " pair " << pos1 << "," << pos2;

        hardDrop(byDrop.game);
        // A pair on the floor lands with the next fall tick, as after Down.
        if (!byDrop.window.timer(GameTimer::Hant).enabled) byDrop.game.fallTick();
        ASSERT_EQ((LandingSpots{byDrop.state.pos1, byDrop.state.pos2}), guide) << "round " << round;
        for (int i = 0; i < kCellCount; ++i)
            ASSERT_EQ(byDrop.state.board[i].kind, byTicks.state.board[i].kind) << "round " << round << " cell " << i;
    }
}

TEST(Guide, ShowsNothingWhileNoPairFalls) {
    Rig rig;
    rig.pair(44, 45, 0);
    ASSERT_NE(landingGuide(rig.state), LandingSpots{});
    rig.state.inputLocked = 1;  // landed, paused or over
    EXPECT_EQ(landingGuide(rig.state), LandingSpots{});
    rig.state.inputLocked = 0;
    rig.state.pairActive = 0;  // before the spawn
    EXPECT_EQ(landingGuide(rig.state), LandingSpots{});
    // A pair that a landing has split, and positions off the board.
    EXPECT_EQ(landingSpots(rig.state.board, 44, 47), LandingSpots{});
    EXPECT_EQ(landingSpots(rig.state.board, 49, 50), LandingSpots{});
    EXPECT_EQ(landingSpots(rig.state.board, -1, 0), LandingSpots{});
}

// The drop key is the soft drop repeated: on the floor the landing waits for
// the fall tick, on a block it lands at the key press and locks the keys.
TEST(HardDrop, RepeatsTheSoftDropUntilThePairGoesNoLower) {
    Rig onFloor;
    onFloor.pair(4, 5, 0);
    hardDrop(onFloor.game);
    EXPECT_EQ(onFloor.state.pos1, 194);
    EXPECT_EQ(onFloor.state.pos2, 195);
    EXPECT_FALSE(onFloor.window.timer(GameTimer::Hant).enabled);
    EXPECT_EQ(onFloor.state.inputLocked, 0);

    Rig onBlock;
    put(onBlock.state, {{105, 3}});
    onBlock.pair(4, 5, 0);
    hardDrop(onBlock.game);
    EXPECT_EQ(onBlock.state.pos1, 194);
    EXPECT_EQ(onBlock.state.pos2, 95);
    EXPECT_TRUE(onBlock.window.timer(GameTimer::Hant).enabled);
    EXPECT_FALSE(onBlock.window.timer(GameTimer::Time).enabled);
    EXPECT_EQ(onBlock.state.inputLocked, 1);

    Rig locked;
    locked.pair(4, 5, 0);
    locked.state.inputLocked = 1;
    hardDrop(locked.game);
    EXPECT_EQ(locked.state.pos1, 4);
}

}  // namespace
}  // namespace zuneko::test
