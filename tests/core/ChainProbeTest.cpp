// Probing a settled board: what the burst of each column's top balloon would
// set off, by the settle itself.
#include <gtest/gtest.h>

#include "ChainProbe.h"
#include "../TestWindow.h"

namespace zuneko::test {
namespace {

// Row 19: B2 at 193, D6 at 194 (the dart of B2), B1 at 195. The burst of
// B1 sends D6 left into B2; the burst of B2 sends D6 right into B1, which is
// not its balloon.
GameState twoLinked() {
    GameState s;
    put(s, {{193, 2}, {194, 6}, {195, 1}});
    return s;
}

TEST(ChainProbe, CountsWhatEachTopBalloonSetsOff) {
    const GameState s = twoLinked();
    int steps = 0;
    const ChainProbe probe = probeChains(s, steps);
    const std::array<int, kColumns> expected{0, 0, 0, 1, 0, 2, 0, 0, 0, 0};
    EXPECT_EQ(probe.bursts, expected);
    EXPECT_EQ(probe.most(), 2);
    EXPECT_EQ(probe.ready(), 1);
    EXPECT_GT(steps, 0);
    // The chain from column 5 changed columns 3 to 5 and nothing else.
    EXPECT_EQ(probe.touched[5], 0b111000u);
}

TEST(ChainProbe, ProbesOnlyTheColumnsAskedAndLeavesTheBoardAlone) {
    const GameState s = twoLinked();
    int steps = 0;
    ChainProbe probe = probeChains(s, steps, 1u << 3);
    EXPECT_EQ(probe.bursts[3], 1);
    EXPECT_EQ(probe.bursts[5], 0);
    reprobeColumns(probe, s, steps, 1u << 5);
    EXPECT_EQ(probe.bursts[3], 1);
    EXPECT_EQ(probe.bursts[5], 2);
    EXPECT_EQ(s, twoLinked());
}

// A dart on top, an empty column and a balloon whose only dart flies off
// into the wall: nothing, nothing, itself alone.
TEST(ChainProbe, ADartOnTopOrNoBalloonHoldsNothing) {
    GameState s;
    put(s, {{190, 5}, {191, 1}, {181, 2}, {192, 3}});
    int steps = 0;
    const ChainProbe probe = probeChains(s, steps);
    EXPECT_EQ(probe.bursts[0], 0);  // a dart on top
    EXPECT_EQ(probe.bursts[1], 1);  // B2 on B1: only itself
    EXPECT_EQ(probe.bursts[9], 0);  // empty
    EXPECT_EQ(probe.ready(), 0);
}

}  // namespace
}  // namespace zuneko::test
