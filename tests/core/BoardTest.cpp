// Cell places, the preview's kinds and a whole game through a bare window.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ClockSeededKinds.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// Cell i sits at column i % 10 and row i / 10, 20 pixels apart: cell 199 is column 9, row 19, so
// (180, 380). The two preview cells sit side by side at x 0 and 20.
TEST(Board, InitBoardPlacesCellsAndPreview) {
    Rig rig;
    auto place = [&](int i) { return std::pair<int, int>(rig.state.board[i].x, rig.state.board[i].y); };
    EXPECT_EQ(place(0), std::pair(0, 0));
    EXPECT_EQ(place(9), std::pair(180, 0));
    EXPECT_EQ(place(10), std::pair(0, 20));
    EXPECT_EQ(place(199), std::pair(180, 380));
    EXPECT_EQ(rig.state.nextPair[0].x, 0);
    EXPECT_EQ(rig.state.nextPair[1].x, 20);
    EXPECT_EQ(rig.state.nextPair[1].y, 0);
}

TEST(Kinds, UniformValueMapsOntoKinds1To8) {
    EXPECT_EQ(kindFromUniform(0.0), 1);
    EXPECT_EQ(kindFromUniform(0.124999), 1);
    // 0.125 is the first value mapped to kind 2; the largest double below 1.0 still gives 8.
    EXPECT_EQ(kindFromUniform(0.125), 2);
    EXPECT_EQ(kindFromUniform(std::nextafter(1.0, 0.0)), 8);
}

TEST(Kinds, ClockSeededDrawsCoverAllKindsEvenly) {
    ClockSeededKinds kinds;
    std::array<int, 10> seen{};
    constexpr int kDraws = 80000;
    // Slots 0 and 9 catch draws just outside kinds 1 to 8; both must stay zero.
    for (int i = 0; i < kDraws; ++i) ++seen[kinds.nextKind()];
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[9], 0);
    for (int kind = 1; kind <= 8; ++kind) {
        // 80000 draws over eight kinds is 10000 each, and the tolerance is 10000 / 20 = 500.
        EXPECT_NEAR(seen[kind], kDraws / 8, kDraws / 8 / 20) << "kind " << kind;  // within 5%
    }
}

TEST(Kinds, RollNextChangesOnlyThePreviewKinds) {
    Rig rig;
    put(rig.state, {{150, 3, 2}, {4, 8}});
    const GameState before = rig.state;
    rig.game.rollNext();
    // These are the kinds that the rig's source yields next; the board's kinds and dirs must stay
    // as they were.
    EXPECT_EQ(rig.state.nextPair[0].kind, 1);
    EXPECT_EQ(rig.state.nextPair[1].kind, 5);
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(rig.state.board[i].kind, before.board[i].kind);
        EXPECT_EQ(rig.state.board[i].dir, before.board[i].dir);
    }
    EXPECT_TRUE(rig.window.log.empty()) << "rollNext draws nothing";
}

// With every window operation left empty the core still plays: the handlers
// are called directly, a settle run to its idle steps, game after game.
TEST(BareWindow, RunsWholeGames) {
    GameState state;
    GameWindow bare;
    // A fixed seed makes this run repeatable.
    ClockSeededKinds kinds(12345);
    Game game(state, bare, kinds);
    game.initBoard();
    game.rollNext();
    game.beginGame();
    int spawns = 0;
    std::int64_t bursts = 0;
    for (int tick = 0; tick < 20000; ++tick) {
        // A pair left active with input locked marks a lost game, so the board is emptied and a
        // new game begun.
        if (state.pairActive == 1 && state.inputLocked == 1) {  // game over
            for (Cell& c : state.board) c.kind = 0;
            state.pairActive = 0;
            game.beginGame();
        }
        // A tick that starts with no pair is one that spawns.
        spawns += state.pairActive == 0;
        game.fallTick();
        if (state.pairActive == 0 || state.inputLocked == 1) {
            for (int step = 0; step < 40; ++step) game.settleStep();
        }
        // Every third tick presses kKeyLeft plus tick % 4; for example, tick 3 gives kKeyLeft + 3.
        // Other ticks send code 0.
        std::int16_t code = static_cast<std::int16_t>(tick % 3 == 0 ? kKeyLeft + tick % 4 : 0);
        game.keyDown(code);
        // Keeps the largest erased count seen, so the test can check that some burst happened.
        bursts = std::max(bursts, state.erased);
        for (const Cell& c : state.board) ASSERT_LE(c.kind, 8);
    }
    EXPECT_GT(spawns, 100);
    EXPECT_GT(bursts, 0);
}

}  // namespace
}  // namespace zuneko::test
