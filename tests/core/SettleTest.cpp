// The settle: what the window is told during a settle, the options, the
// settle timer's interval and the hand-over back to the fall timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BoardText.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// A chain: B1 bursts under D5, D6 beside it flies left into B2, which
// bursts later.
void placeChain(GameState& s) {
    // clang-format off
    lay(s, 18, {".....5....",
                "2...61...."});
    // clang-format on
}

TEST(Settle, ChainClapsOncePerBurstAndShowsEachErasedCount) {
    Rig rig;
    placeChain(rig.state);
    rig.state.hant.on = true;
    EXPECT_EQ(rig.settle(), 19);
    EXPECT_EQ(rig.state.erased, 2);
    EXPECT_EQ(rig.window.count("clap"), 2);
    std::vector<std::string> shown;
    std::copy_if(rig.window.log.begin(), rig.window.log.end(), std::back_inserter(shown),
                 [](const std::string& e) { return e.rfind("erased ", 0) == 0; });
    EXPECT_EQ(shown, (std::vector<std::string>{"erased 1", "erased 2"}));
    // The settle hands back to the fall timer; the keys stay locked until the spawn.
    EXPECT_TRUE(rig.state.time.on);
    EXPECT_FALSE(rig.state.hant.on);
    EXPECT_EQ(rig.state.inputLocked, 1);
    EXPECT_EQ(rig.state.pairActive, 0);
}

TEST(Settle, ErasedCountStopsAtItsLargestValue) {
    Rig rig;
    placeChain(rig.state);
    rig.state.erased = std::numeric_limits<std::int64_t>::max() - 1;
    rig.state.hant.on = true;
    rig.settle();
    EXPECT_EQ(rig.state.erased, std::numeric_limits<std::int64_t>::max());
}

TEST(Settle, OptionsChangeDrawingButNotTheBoardOrTheSteps) {
    struct Run {
        int steps;
        std::array<Cell, kCellCount> board;
        std::int64_t erased;
    };
    auto run = [](bool tsume, bool fuuse) {
        Rig rig;
        rig.state.tsume = tsume;
        rig.state.fuuse = fuuse;
        placeChain(rig.state);
        lay(rig.state, 15,
            {"3.........",  // over a gap: two gravity steps
             "4........."});
        rig.state.hant.on = true;
        Run r{rig.settle(), rig.state.board, rig.state.erased};
        return std::make_pair(r, rig.window);
    };
    const auto [plain, plainWindow] = run(false, false);
    for (auto [tsume, fuuse] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        const auto [r, window] = run(tsume, fuuse);
        EXPECT_EQ(r.steps, plain.steps);
        EXPECT_EQ(r.erased, plain.erased);
        for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(r.board[i].kind, plain.board[i].kind);
        EXPECT_EQ(window.count("redraw"), tsume ? 0 : plainWindow.count("redraw"));
        if (fuuse) {
            EXPECT_EQ(std::count_if(window.log.begin(), window.log.end(),
                                    [](const std::string& e) { return e.rfind("erase ", 0) == 0; }),
                      0);
        }
    }
    EXPECT_GT(plainWindow.count("redraw"), 0);
}

TEST(Settle, BurstDrawsLaunchedDartsAtOnceEvenUnderFuuse) {
    for (bool fuuse : {false, true}) {
        Rig rig;
        rig.state.fuuse = fuuse;
        rig.state.pos2 = 77;
        // clang-format off
        lay(rig.state, 18, {".....5....",
                            ".....17..."});
        // clang-format on
        rig.game.settleStep();
        // The right neighbour is launched and drawn; the scan has passed it.
        // D5 above is launched, drawn, and moves in the same scan. The
        // balloon's cell shows the burst, unless bursts are not drawn; a
        // moving dart leaves no burst.
        std::vector<std::string> expected = {"erased 1", "cell 185", "cell 196", "clap"};
        if (!fuuse) {
            expected.insert(expected.end(), {"erase 195", "cell 195", "burst 195"});
            expected.insert(expected.end(), {"erase 185", "cell 175"});
        }
        EXPECT_EQ(rig.window.log, expected) << "fuuse " << fuuse;
        // clang-format off
        EXPECT_EQ(rowsOf(rig.state, 17, 3), (std::vector<std::string>{".....5....",
                                                                   "..........",
                                                                   "......7..."}));
        // clang-format on
        EXPECT_EQ(rig.state.board[196].dir, 2);
        EXPECT_EQ(rig.state.board[175].dir, 1);
        EXPECT_EQ(rig.state.pos2, 77) << "the settle never changes pos2";
        EXPECT_EQ(rig.state.pos1, fuuse ? 196 : 175) << "the settle leaves pos1 on the last cell it drew";
    }
}

TEST(Settle, TsumeSkipsTheRedrawAfterGravity) {
    for (bool tsume : {false, true}) {
        Rig rig;
        rig.state.tsume = tsume;
        put(rig.state, {{150, 1}});
        rig.game.settleStep();
        EXPECT_EQ(rig.state.board[160].kind, 1);
        EXPECT_EQ(rig.window.count("redraw"), tsume ? 0 : 1);
    }
}

TEST(Settle, EveryStepGivesTheTimerAnimIntervalWithinItsRange) {
    struct Row {
        std::int32_t anim;
        int interval;
    };
    for (const Row& r : {Row{-40, 1}, Row{0, 1}, Row{1, 1}, Row{250, 250}, Row{kTimerMaxInterval, kTimerMaxInterval}}) {
        EXPECT_EQ(settleTimerInterval(r.anim), r.interval);
        Rig rig;
        rig.state.animInterval = r.anim;
        put(rig.state, {{57, 0, 3}});  // a leftover dir: one busy step
        rig.state.hant.on = true;
        rig.game.settleStep();
        EXPECT_EQ(rig.state.hant.interval, r.interval);
        EXPECT_TRUE(rig.state.hant.on);
        EXPECT_FALSE(rig.state.time.on);
    }
}

TEST(Settle, StrikeMarksAreClearedAfterEveryBusyScan) {
    Rig rig;
    // Two darts fly at the same balloon, from the left and from the right.
    // clang-format off
    lay(rig.state, 19, {"...5.1.5.."},
                       {"...2...4.."});
    // clang-format on
    rig.state.hant.on = true;
    rig.game.settleStep();
    rig.game.settleStep();
    EXPECT_EQ(rig.state.board[195].dir, 1);
    EXPECT_EQ(rig.state.erased, 0);
    for (const Cell& c : rig.state.board) EXPECT_EQ(c.done, 0);
    rig.game.settleStep();
    EXPECT_EQ(rig.state.erased, 1) << "two strikes, one burst";
    EXPECT_EQ(rig.settle(), 1);
}

}  // namespace
}  // namespace zuneko::test
