// The key-down handler: walls, taken cells, the rotation table and the lock.
#include <gtest/gtest.h>

#include <vector>

#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// One key press on a placed pair. keyDown rewrites the code it is given, so the After fields
// include the code it leaves behind.
struct KeyCase {
    const char* name;
    int pos1, pos2;
    // Space and Up step this 0→1→2→3→0, turning block 2 around block 1: right, below, left, above.
    // Only block 2's new cell is tested, not the corner it sweeps past.
    std::uint8_t rotation;
    std::vector<int> taken;  // cells holding a balloon of kind 3
    // While this is set, every key moves nothing, is consumed and clears the hit flag.
    std::int16_t inputLocked;
    std::uint8_t hitFlag;
    // The case names use 37 for Left, 38 Up, 39 Right, 40 Down and 32 Space. 65 is tested as a key
    // with no move.
    std::int16_t key;
    // afterwards
    int pos1After, pos2After;
    std::uint8_t rotationAfter;
    // A wall stop or Down in row 19 leaves it untouched. The lock and an unhandled key set it to
    // 0.
    std::uint8_t hitFlagAfter;
    // A refused, stopped or landing move leaves the key's own code here.
    std::int16_t codeAfter;  // 0: consumed
};

// Down moves two rows, 44→64, but from row 18 only one, 184→194. With 55 taken under block 2, Down
// drops block 1 from 44 to 194, leaves block 2 at 45 and keeps code 40. In SpaceAboveTheTopRefused
// the cells are not neighbours, and the turn is refused though 145 above block 1 is free.
const KeyCase kKeyCases[] = {
    // clang-format off
    // name                                       pos1 pos2 r taken  lock hf key   ->  pos1 pos2 r hf code
    {"LeftBlock1AtWallStopsUntested",             40, 41, 0, {},     0, 2, 37,        40, 41, 0, 2, 37},
    {"LeftBlock2AtWallStopsUntested",             41, 40, 2, {},     0, 2, 37,        41, 40, 2, 2, 37},
    {"LeftIntoTakenCellRefused",                  44, 45, 0, {43},   0, 0, 37,        44, 45, 0, 0, 37},
    {"LeftBlock1Leads",                           44, 45, 0, {},     0, 0, 37,        43, 44, 0, 0, 0},
    {"LeftBlock2Leads",                           45, 44, 2, {},     0, 0, 37,        44, 43, 2, 0, 0},
    {"LeftVerticalPairTestsBothTargets",          44, 54, 1, {53},   0, 0, 37,        44, 54, 1, 0, 37},
    {"RightBlockAtWallStopsUntested",             49, 59, 1, {},     0, 2, 39,        49, 59, 1, 2, 39},
    {"RightIntoTakenCellRefused",                 44, 45, 0, {46},   0, 0, 39,        44, 45, 0, 0, 39},
    {"RightBlock1Leads",                          45, 44, 2, {},     0, 0, 39,        46, 45, 2, 0, 0},
    {"RightVerticalPairTestsBothTargets",         54, 44, 3, {45},   0, 0, 39,        54, 44, 3, 0, 39},
    {"DownDropsTwoRows",                          44, 45, 0, {},     0, 0, 40,        64, 65, 0, 0, 0},
    {"DownFromRow18StopsInRow19",                 184, 185, 0, {},   0, 0, 40,        194, 195, 0, 0, 0},
    {"DownInRow19StopsAtOnce",                    194, 195, 0, {},   0, 2, 40,        194, 195, 0, 2, 40},
    {"DownOntoTakenCellDropsBlock1ToRest",        44, 45, 0, {55},   0, 0, 40,        194, 45, 0, 0, 40},
    {"DownOntoTakenCellDropsBlock2ToRest",        44, 45, 0, {54},   0, 0, 40,        44, 195, 0, 0, 40},
    {"DownVerticalPairLandsAsItLies",             44, 54, 1, {64},   0, 0, 40,        44, 54, 1, 0, 40},
    {"DownBlock2OnTopLandsAsItLies",              54, 44, 3, {64},   0, 0, 40,        54, 44, 3, 0, 40},
    {"SpaceInRow0Refused",                        4, 5, 0, {},       0, 0, 32,        4, 5, 0, 0, 32},
    {"SpaceTurnsRightToBelow",                    14, 15, 0, {},     0, 0, 32,        14, 24, 1, 0, 0},
    {"UpTurnsLikeSpace",                          14, 15, 0, {},     0, 0, 38,        14, 24, 1, 0, 0},
    {"SpaceTurnsBelowToLeft",                     45, 55, 1, {},     0, 0, 32,        45, 44, 2, 0, 0},
    {"SpaceTurnsLeftToAbove",                     45, 44, 2, {},     0, 0, 32,        45, 35, 3, 0, 0},
    {"SpaceTurnsAboveToRight",                    45, 35, 3, {},     0, 0, 32,        45, 46, 0, 0, 0},
    {"SpaceTestsOnlyTheTargetNotTheCorner",       44, 45, 0, {55},   0, 0, 32,        44, 54, 1, 0, 0},
    {"SpacePastTheBottomRefused",                 190, 191, 0, {},   0, 0, 32,        190, 191, 0, 0, 32},
    {"SpaceBelowToLeftAtLeftWallRefused",         40, 50, 1, {},     0, 0, 32,        40, 50, 1, 0, 32},
    {"SpaceAboveToRightAtRightWallRefused",       49, 39, 3, {},     0, 0, 32,        49, 39, 3, 0, 32},
    {"SpaceIntoTakenCellRefused",                 44, 45, 0, {54},   0, 0, 32,        44, 45, 0, 0, 32},
    {"SpaceAboveTheTopRefused",                   155, 4, 2, {},     0, 0, 32,        155, 4, 2, 0, 32},
    {"LockedKeysMoveNothingAndClearHitFlag",      44, 45, 0, {},     1, 2, 37,        44, 45, 0, 0, 0},
    {"LockedSpaceDoesNotTurn",                    14, 15, 0, {},     1, 0, 32,        14, 15, 0, 0, 0},
    {"OtherKeyConsumedAndClearsHitFlag",          44, 45, 0, {},     0, 2, 65,        44, 45, 0, 0, 0},
    // clang-format on
};

// Makes gtest print a case by its name instead of by its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, MovesTheFallingPair) {
    const KeyCase& c = GetParam();
    Rig rig;
    rig.pair(c.pos1, c.pos2, c.rotation);
    for (int t : c.taken) put(rig.state, {{t, 3}});
    rig.state.inputLocked = c.inputLocked;
    rig.state.hitFlag = c.hitFlag;
    // A copy of the board before the key, so a change anywhere off the pair's path shows up.
    const auto before = rig.state.board;

    std::int16_t code = c.key;
    rig.game.keyDown(code);

    const GameState& s = rig.state;
    EXPECT_EQ(s.pos1, c.pos1After);
    EXPECT_EQ(s.pos2, c.pos2After);
    EXPECT_EQ(s.rotation, c.rotationAfter);
    EXPECT_EQ(s.hitFlag, c.hitFlagAfter);
    EXPECT_EQ(code, c.codeAfter);
    // The blocks travel with pos1 and pos2; nothing else on the board changes.
    EXPECT_EQ(s.board[c.pos1After].kind, 1);
    EXPECT_EQ(s.board[c.pos2After].kind, 2);
    // The cells the pair left or entered are skipped; every other cell must keep its kind.
    for (int i = 0; i < kCellCount; ++i) {
        if (i == c.pos1 || i == c.pos2 || i == c.pos1After || i == c.pos2After) continue;
        EXPECT_EQ(s.board[i].kind, before[i].kind) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A soft drop that lands hands over to the settle at once: keys locked, the
// fall timer stopped, so the blocks of the split pair stay where they rest.
TEST(KeyLanding, SplitLandingLocksTheKeys) {
    Rig rig;
    // With 55 taken, Down splits the pair: block 1 drops from 44 to 194 and block 2 stays at 45.
    rig.pair(44, 45, 0);
    put(rig.state, {{55, 3}});
    std::int16_t code = kKeyDown;
    rig.game.keyDown(code);
    ASSERT_EQ(rig.state.pos1, 194);
    EXPECT_EQ(rig.state.inputLocked, 1);
    EXPECT_FALSE(rig.state.time.on);
    EXPECT_TRUE(rig.state.hant.on);

    const auto landed = rig.state.board;
    // After the landing, each of these keys is consumed with code 0. The cell-by-cell check shows
    // none of them moved a block of the split pair.
    for (std::int16_t key : {kKeyLeft, kKeyRight, kKeyDown, kKeySpace}) {
        code = key;
        rig.game.keyDown(code);
        EXPECT_EQ(code, 0);
    }
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(rig.state.board[i].kind, landed[i].kind) << "cell " << i;
}

}  // namespace
}  // namespace zuneko::test
