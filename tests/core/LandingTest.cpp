// The landing guide and the hard drop, each held against what the fall tick
// itself does with the same pair on the same board.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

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
        rig.game.hardDrop();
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

// The drop key lands the pair at once, on the floor as on a block, and
// marks the turn as hard-dropped; with the keys locked it does nothing.
TEST(HardDrop, LandsThePairAtOnce) {
    for (const auto& [rubble, rest] : {std::pair{std::vector<int>{}, LandingSpots{194, 195}},
                                       std::pair{std::vector<int>{105}, LandingSpots{194, 95}}}) {
        const Outcome o = dropped(4, 5, 0, rubble, DropBy::hardDrop);
        EXPECT_EQ(o.rest, rest);
        EXPECT_TRUE(o.settling);
        EXPECT_FALSE(o.timeRunning);
        EXPECT_EQ(o.inputLocked, 1);
    }
    const Outcome locked = dropped(4, 5, 0, {}, DropBy::hardDrop, 1);
    EXPECT_EQ(locked.rest, (LandingSpots{4, 5}));
    EXPECT_FALSE(locked.settling);
}

// After a hard drop the settle's last step spawns the next pair: the game
// is then exactly where the fall ticks would bring it one fall tick later,
// bursts, chains and score included, with the fall timer started anew.
TEST(HardDrop, EndsTheTurnWhenTheSettleIsOver) {
    struct Case {
        const char* name;
        std::vector<Block> rubble;
        std::uint8_t kind1, kind2;
        int settleSteps;  // 0: not counted here
    };
    const Case cases[] = {
        {"nothing to settle", {}, 1, 2, 1},
        // The pair's dart 5 lands on balloon 1: it bursts and the dart flies off.
        {"a burst", {{194, 1}}, 5, 2, 0},
        // Dart 6 lands on balloon 2 beside dart 5 on balloon 1: two bursts.
        {"two bursts", {{194, 1}, {195, 2}, {184, 5}}, 6, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig byTicks, byDrop;
        for (Rig* rig : {&byTicks, &byDrop}) {
            for (const Block& b : c.rubble) put(rig->state, {b});
            rig->state.animInterval = 30;
            rig->state.level = kLevelBeginner;
            rig->game.beginGame();
            rig->game.fallTick();  // the spawn, whose kinds the case sets
            rig->pair(4, 5, 0, c.kind1, c.kind2);
        }
        landedByFallTicks(byTicks);
        byDrop.game.hardDrop();
        int steps = 0;
        for (; steps < 100 && byDrop.state.hant.on; ++steps) byDrop.game.settleStep();
        while (byTicks.state.hant.on) byTicks.game.settleStep();
        ASSERT_TRUE(byTicks.state.time.on);
        byTicks.game.fallTick();  // the spawn the fall timer makes
        EXPECT_EQ(byDrop.state.pairActive, 1) << "the next pair came with the settle's last step";
        EXPECT_FALSE(byDrop.state.hardDropped);
        EXPECT_TRUE(byDrop.state.time.on);
        EXPECT_EQ(byDrop.state.inputLocked, 0);
        EXPECT_TRUE(byDrop.state == byTicks.state);
        if (c.settleSteps > 0) EXPECT_EQ(steps, c.settleSteps);
        if (c.rubble.size() > 0) EXPECT_GT(byDrop.state.score, 0) << "the spawn scored the settle";
    }
}
}  // namespace
}  // namespace zuneko::test
