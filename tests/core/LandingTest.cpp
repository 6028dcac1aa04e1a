// The landing guide and the hard drop, each held against what the fall tick
// itself does with the same pair on the same board.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "HardDrop.h"
#include "LandingGuide.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// Lets the fall tick bring the pair down until it lands; where its blocks are then.
LandingSpots landedByFallTicks(Rig& rig) {
    for (int tick = 0; tick < 2 * kRows && !rig.state.hant.on; ++tick) rig.game.fallTick();
    EXPECT_TRUE(rig.state.hant.on) << "the pair never landed";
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

// What became of a pair dropped on rubble: where it rests and the board's kinds.
struct Outcome {
    LandingSpots rest;
    std::array<std::uint8_t, kCellCount> kinds{};
    bool settling = false;     // Hant enabled
    bool timeRunning = false;  // Time enabled
    std::int16_t inputLocked = 0;
};

enum class DropBy { fallTicks, hardDrop, hardDropThenTick };

Outcome dropped(int pos1, int pos2, std::uint8_t rotation, const std::vector<int>& rubble, DropBy by,
                std::int16_t inputLocked = 0, LandingSpots* guide = nullptr) {
    Rig rig;
    for (int t : rubble) put(rig.state, {{t, 3}});
    rig.pair(pos1, pos2, rotation);
    rig.state.inputLocked = inputLocked;
    if (guide) *guide = landingGuide(rig.state);
    if (by == DropBy::fallTicks) {
        landedByFallTicks(rig);
    } else {
        hardDrop(rig.game);
        // A pair on the floor lands with the next fall tick, as after Down.
        if (by == DropBy::hardDropThenTick && !rig.state.hant.on) rig.game.fallTick();
    }
    Outcome out;
    out.rest = {rig.state.pos1, rig.state.pos2};
    for (int i = 0; i < kCellCount; ++i) out.kinds[i] = rig.state.board[i].kind;
    out.settling = rig.state.hant.on;
    out.timeRunning = rig.state.time.on;
    out.inputLocked = rig.state.inputLocked;
    return out;
}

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

        LandingSpots guide;
        const Outcome byTicks = dropped(pos1, pos2, rotation, rubble, DropBy::fallTicks, 0, &guide);
        ASSERT_EQ(byTicks.rest, guide) << "round " << round << " pair " << pos1 << "," << pos2;
        const Outcome byDrop = dropped(pos1, pos2, rotation, rubble, DropBy::hardDropThenTick);
        ASSERT_EQ(byDrop.rest, guide) << "round " << round;
        ASSERT_EQ(byDrop.kinds, byTicks.kinds) << "round " << round;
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
    rig.state.pairActive = 1;
    for (const auto& [pos1, pos2] : {std::pair{44, 47}, std::pair{49, 50}, std::pair{-1, 0}, std::pair{199, 200}}) {
        rig.state.pos1 = static_cast<std::int16_t>(pos1);
        rig.state.pos2 = static_cast<std::int16_t>(pos2);
        EXPECT_EQ(landingGuide(rig.state), LandingSpots{}) << pos1 << "," << pos2;
    }
}

// The guide works on a copy: the game it looks at is left exactly as it was.
TEST(Guide, LeavesTheGameAsItWas) {
    Rig rig;
    put(rig.state, {{104, 3}, {125, 6}});
    rig.pair(4, 5, 0);
    const auto before = rig.state;
    ASSERT_NE(landingGuide(rig.state), LandingSpots{});
    EXPECT_TRUE(before == rig.state);
    EXPECT_TRUE(rig.window.log.empty());
}

// The drop key is the soft drop repeated: on the floor the landing waits for
// the fall tick, on a block it lands at the key press and locks the keys.
TEST(HardDrop, RepeatsTheSoftDropUntilThePairGoesNoLower) {
    const Outcome onFloor = dropped(4, 5, 0, {}, DropBy::hardDrop);
    EXPECT_EQ(onFloor.rest, (LandingSpots{194, 195}));
    EXPECT_FALSE(onFloor.settling);
    EXPECT_EQ(onFloor.inputLocked, 0);

    const Outcome onBlock = dropped(4, 5, 0, {105}, DropBy::hardDrop);
    EXPECT_EQ(onBlock.rest, (LandingSpots{194, 95}));
    EXPECT_TRUE(onBlock.settling);
    EXPECT_FALSE(onBlock.timeRunning);
    EXPECT_EQ(onBlock.inputLocked, 1);

    const Outcome locked = dropped(4, 5, 0, {}, DropBy::hardDrop, 1);
    EXPECT_EQ(locked.rest, (LandingSpots{4, 5}));
}

}  // namespace
}  // namespace zuneko::test
