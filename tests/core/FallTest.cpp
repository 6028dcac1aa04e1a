// The fall tick, the landings, the spawn and the level's fall interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "BoardText.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// One fall tick from a placed pair, where pos1 holds kind 1 and pos2 kind 2. Rotation 0 puts block
// 2 right of block 1, 1 below it, 2 left and 3 above, as the pairs 44/45, 44/54 and 54/44 show.
struct FallCase {
    const char* name;
    int pos1, pos2;
    std::uint8_t rotation;
    // Each cell listed here gets a balloon of kind 3, for the pair to land on.
    std::vector<int> taken;
    int pos1After, pos2After;
    // In the table this is 1 when only block 1's cell below was taken, and 2 when block 2's was,
    // alone or with block 1's. It is 0 after a free fall or a landing in the bottom row.
    std::uint8_t hitFlag;
    // True when this tick ends the fall and hands the pair over to the settle.
    bool landed;
};

// A split pair ends in one tick. In Block1BlockedBlock2DropsOntoBlock, 54 holds block 1 at 44,
// while block 2 falls from 45 past 55 to 95 and rests on the balloon at 105.
const FallCase kFallCases[] = {
    // clang-format off
    // name                               pos1 pos2 r taken        -> pos1 pos2 hf landed
    {"FreeHorizontalPairFalls",           44, 45, 0, {},              54, 55, 0, false},
    {"Block2UnderBlock1Falls",            44, 54, 1, {},              54, 64, 0, false},
    {"Block2OnTopFalls",                  54, 44, 3, {},              64, 54, 0, false},
    {"Block1BlockedBlock2DropsOntoBlock", 44, 45, 0, {54, 105},       44, 95, 1, true},
    {"Block1BlockedBlock2DropsToFloor",   44, 45, 0, {54},            44, 195, 1, true},
    {"Block2BlockedBlock1DropsToFloor",   44, 45, 0, {55},            194, 45, 2, true},
    {"BothTargetsTakenNothingMoves",      44, 45, 0, {54, 55},        44, 45, 2, true},
    {"LowerBlock2BlockedStaysAsItLies",   44, 54, 1, {64},            44, 54, 2, true},
    {"LowerBlock1BlockedStaysAsItLies",   54, 44, 3, {64},            54, 44, 1, true},
    {"Block1InRow19Lands",                194, 184, 3, {},            194, 184, 0, true},
    {"Block2InRow19Lands",                184, 194, 1, {},            184, 194, 0, true},
    // clang-format on
};

// Makes gtest print a case by its name instead of by its bytes.
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class FallTest : public testing::TestWithParam<FallCase> {};

TEST_P(FallTest, OneTick) {
    const FallCase& c = GetParam();
    Rig rig;
    rig.pair(c.pos1, c.pos2, c.rotation);
    // Cells are filled after the pair is placed, so each listed cell ends up holding kind 3.
    for (int t : c.taken) put(rig.state, {{t, 3}});

    rig.game.fallTick();

    const GameState& s = rig.state;
    EXPECT_EQ(s.pos1, c.pos1After);
    EXPECT_EQ(s.pos2, c.pos2After);
    EXPECT_EQ(s.board[c.pos1After].kind, 1);
    EXPECT_EQ(s.board[c.pos2After].kind, 2);
    EXPECT_EQ(s.hitFlag, c.hitFlag);
    // A landing hands over to the settle at once: the fall timer stops and the
    // keys lock, so no tick and no key comes between it and the first step.
    EXPECT_EQ(rig.state.hant.on, c.landed);
    EXPECT_EQ(rig.state.time.on, !c.landed);
    EXPECT_EQ(s.inputLocked, c.landed ? 1 : 0);
    // kBottomRow is the first cell of the bottom row.
    constexpr int kBottomRow = kCellCount - kColumns;
    // The pair is checked against where it started, not where it ends.
    // Block2BlockedBlock1DropsToFloor ends with block 1 on 194, yet it began at 44, so pairActive
    // stays 1.
    const bool atFloor = c.pos1 >= kBottomRow || c.pos2 >= kBottomRow;
    EXPECT_EQ(s.pairActive, atFloor ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Fall, FallTest, testing::ValuesIn(kFallCases),
                         [](const testing::TestParamInfo<FallCase>& info) { return info.param.name; });

// One free step logs both old cells erased before the pair is drawn one row lower, at 54 and 55.
TEST(FallDrawing, ErasesBothCellsThenDrawsTheMovedPair) {
    Rig rig;
    rig.pair(44, 45, 0);
    rig.game.fallTick();
    EXPECT_EQ(rig.window.log, (std::vector<std::string>{"erase 44", "erase 45", "draw 54 55"}));
}

// The balloon at 154 holds block 1 at 144, while block 2 falls from 145 to 195 in one tick. Each
// row it passes logs both cells erased and a draw, five times, for 155, 165, 175, 185 and 195.
TEST(FallDrawing, DropToRestIsDrawnRowByRow) {
    Rig rig;
    rig.pair(144, 145, 0);
    put(rig.state, {{154, 3}});
    rig.game.fallTick();
    EXPECT_EQ(rig.window.log,
              (std::vector<std::string>{"erase 144", "erase 145", "draw 144 155", "erase 144", "erase 155",
                                        "draw 144 165", "erase 144", "erase 165", "draw 144 175", "erase 144",
                                        "erase 175", "draw 144 185", "erase 144", "erase 185", "draw 144 195"}));
}

// No pair is placed, so the tick spawns one instead of moving anything.
TEST(Spawn, ScoresTheSettleUnlocksAndRollsThePreview) {
    Rig rig;
    rig.state.score = 5;
    rig.state.erased = 40003;  // counts are 64-bit: no wrap past 32767
    rig.state.prevErased = 3;
    rig.state.inputLocked = 1;
    rig.state.hitFlag = 2;
    rig.state.rotation = 3;
    rig.state.nextPair[0].kind = 6;
    rig.state.nextPair[1].kind = 2;
    rig.game.fallTick();

    const GameState& s = rig.state;
    // The spawn adds the square of erased minus prevErased: 40003 − 3 = 40000, squared 1600000000,
    // plus 5 gives the logged 1600000005. prevErased then takes the value of erased.
    EXPECT_EQ(s.score, 5 + std::int64_t{40000} * 40000);
    EXPECT_EQ(s.prevErased, 40003);
    EXPECT_EQ(s.pairActive, 1);
    EXPECT_EQ(s.inputLocked, 0);
    EXPECT_EQ(s.hitFlag, 0);
    EXPECT_EQ(s.rotation, 0);
    EXPECT_EQ(s.pos1, kEntryCell1);
    EXPECT_EQ(s.pos2, kEntryCell2);
    EXPECT_EQ(s.board[kEntryCell1].kind, 6);
    EXPECT_EQ(s.board[kEntryCell2].kind, 2);
    // The preview's kinds 6 and 2 move onto the entry cells, and new kinds, here 1 and 5, take
    // their place.
    EXPECT_EQ(s.nextPair[0].kind, 1);
    EXPECT_EQ(s.nextPair[1].kind, 5);
    EXPECT_EQ(rig.window.log, (std::vector<std::string>{"score 1600000005", "redraw"}));
}

// Counts at and beyond the driver's largest values stop at the largest score
// instead of wrapping to a negative one.
TEST(Spawn, ScoreStopsAtItsLargestValue) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // (2^31 − 1)^2 is 2^62 − 2^32 + 1, so the first case lands at 2^63 − 2^32 + 1 and still fits
    // below kMax.
    constexpr std::int64_t kErasedMax = (std::int64_t{1} << 31) - 1;
    struct Case {
        std::int64_t score, erased, prevErased, scoreAfter;
    };
    // kMax − 4 plus 2^2 reaches kMax exactly, while kMax − 3 plus 4 would pass it and stops there.
    // A zero difference keeps kMax, and a difference of kMax stops at kMax too.
    const Case cases[] = {
        {std::int64_t{1} << 62, kErasedMax, 0, (std::int64_t{1} << 62) + kErasedMax * kErasedMax},
        {kMax - 4, 2, 0, kMax},
        {kMax - 3, 2, 0, kMax},
        {kMax, kErasedMax, kErasedMax, kMax},
        {0, kMax, 0, kMax},                               // a square beyond 64 bits
        {5, 0, kErasedMax, 5 + kErasedMax * kErasedMax},  // erased below prevErased: still a square
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.state.score = c.score;
        rig.state.erased = c.erased;
        rig.state.prevErased = c.prevErased;
        rig.game.fallTick();
        EXPECT_EQ(rig.state.score, c.scoreAfter) << c.score << " " << c.erased << " " << c.prevErased;
        EXPECT_EQ(rig.state.prevErased, c.erased);
    }
}

TEST(Spawn, TakenEntryCellEndsTheGameAfterScoringAndFinishesTheSpawn) {
    // Each string is row 0, counted from cell 0. The 7 sits on entry cell 4 in the first and on
    // cell 5 in the second, and the 4 is on cell 3 in both.
    for (std::string_view row0 : {"...47.....", "...4.7...."}) {  // cell 4 or cell 5 taken
        Rig rig;
        lay(rig.state, 0, {row0});
        rig.state.erased = 2;
        rig.state.nextPair[0].kind = 6;
        rig.state.nextPair[1].kind = 2;
        rig.game.fallTick();
        // With erased 2 and prevErased 0 the score of 4 comes before the end. The new pair is
        // still written over the taken cell, and pairActive becomes 1.
        EXPECT_EQ(rig.window.log, (std::vector<std::string>{"score 4", "endgame", "redraw"})) << row0;
        EXPECT_EQ(rig.state.board[kEntryCell1].kind, 6);
        EXPECT_EQ(rig.state.board[kEntryCell2].kind, 2);
        EXPECT_EQ(rig.state.pairActive, 1);
    }
}

// Cells 3 and 6 in row 0, and 14 and 15 right under the entry cells, are all taken. Only entry
// cells 4 and 5 decide the end.
TEST(Spawn, RowZeroOutsideTheEntryCellsDoesNotEndTheGame) {
    Rig rig;
    // clang-format off
    lay(rig.state, 0, {"...4..7...",
                       "....11...."});
    // clang-format on
    rig.game.fallTick();
    EXPECT_EQ(rig.window.count("endgame"), 0);
}

TEST(Spawn, EveryFifthSpawnSpeedsUpToAFloorOf10) {
    Rig rig;
    rig.state.level = kLevelAdvanced;
    rig.game.beginGame();
    // On until a step more would take the interval to 0.
    for (int spawn = 1; spawn <= kSpawnsPerSpeedUp * kFallIntervalAdvanced / kSpeedUpStep; ++spawn) {
        // Clearing the flag and the entry cells makes each tick a spawn, and keeps a taken entry
        // cell from ending the game.
        rig.state.pairActive = 0;
        rig.state.board[kEntryCell1].kind = rig.state.board[kEntryCell2].kind = 0;
        rig.game.fallTick();
        const int expected = std::max(kFallIntervalAdvanced - kSpeedUpStep * (spawn / kSpawnsPerSpeedUp), kSpeedUpStep);
        ASSERT_EQ(rig.state.time.interval, expected) << "spawn " << spawn;
        ASSERT_TRUE(rig.state.time.on);
    }
}

// kNoLevel gets the beginner digit and interval, while levelCode hands back the stored value
// unchanged. markedLevel is the digit as a number: 3 for beginner down to 1 for advanced.
TEST(Level, LevelGivesDigitAndFallInterval) {
    struct Row {
        std::uint8_t level;
        char digit;
        int interval;
    };
    for (const Row& r :
         {Row{kNoLevel, '3', kFallIntervalBeginner}, Row{kLevelBeginner, '3', kFallIntervalBeginner},
          Row{kLevelIntermediate, '2', kFallIntervalIntermediate}, Row{kLevelAdvanced, '1', kFallIntervalAdvanced}}) {
        Rig rig;
        rig.state.level = r.level;
        EXPECT_EQ(levelDigit(rig.state), r.digit);
        EXPECT_EQ(markedLevel(rig.state), r.digit - '0');
        EXPECT_EQ(levelCode(rig.state), r.level);
        EXPECT_EQ(levelFallInterval(rig.state), r.interval);
        rig.game.beginGame();
        EXPECT_EQ(rig.state.time.interval, r.interval) << "a game begins at its level's fall interval";
    }
}

// beginGame zeroes the counts and the key lock, starts the fall timer at the level's interval and
// logs score and erased as 0. It keeps spawnCount.
TEST(Level, BeginGameResetsCountsAndStartsTheFall) {
    Rig rig;
    rig.state.level = kLevelIntermediate;
    rig.state.score = 12;
    rig.state.erased = 7;
    rig.state.prevErased = 5;
    rig.state.inputLocked = 1;
    rig.state.spawnCount = 3;
    rig.game.beginGame();
    EXPECT_EQ(rig.state.score, 0);
    EXPECT_EQ(rig.state.erased, 0);
    EXPECT_EQ(rig.state.prevErased, 0);
    EXPECT_EQ(rig.state.inputLocked, 0);
    EXPECT_EQ(rig.state.spawnCount, 3) << "the count towards the next speed-up carries over";
    EXPECT_TRUE(rig.state.time.on);
    EXPECT_EQ(rig.state.time.interval, kFallIntervalIntermediate);
    EXPECT_EQ(rig.window.log, (std::vector<std::string>{"score 0", "erased 0"}));
}

}  // namespace
}  // namespace zuneko::test
