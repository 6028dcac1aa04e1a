// The moments a player hears of, found between two looks at the game: from
// states made by hand for each moment, and from a real game whose every
// landing is heard once.
#include <gtest/gtest.h>

#include <vector>

#include "Game.h"
#include "PlayControl.h"
#include "PlayMoments.h"
#include "SoundCuePlan.h"

using namespace zuneko;
using namespace zuneko::play;

namespace {

// Keeps only each moment's kind, in order, so a whole look can be compared with one vector.
std::vector<Moment> kinds(const std::vector<PlayMoment>& found) {
    std::vector<Moment> out;
    for (const PlayMoment& m : found) out.push_back(m.what);
    return out;
}

// Builds a state with an active pair at the given cells and the fall timer on at interval 500; the
// speed-up test lowers that interval.
GameState falling(int pos1, int pos2) {
    GameState s;
    s.pos1 = static_cast<std::int16_t>(pos1);
    s.pos2 = static_cast<std::int16_t>(pos2);
    s.pairActive = 1;
    s.time = {true, 500};
    return s;
}

// The first look only takes a baseline to compare later looks against, so no moment is reported
// here.
TEST(PlayMoments, FirstLookHearsNothing) {
    PlayMoments moments;
    GameState s = falling(4, 5);
    s.hant.on = true;
    s.erased = 7;
    EXPECT_TRUE(moments.look(s, Play::Over, 0).empty());
}

TEST(PlayMoments, LandingBurstStepsAndPointsOfOneSettle) {
    PlayMoments moments;
    GameState s = falling(183, 193);  // column 3, lower block on the floor row
    moments.look(s, Play::Running, 0);

    // Time off and Hant on, seen after a look where Time was on, is read as the landing.
    s.time.on = false;
    s.hant.on = true;  // landed: the settle starts
    auto found = moments.look(s, Play::Running, 0);
    ASSERT_EQ(kinds(found), std::vector<Moment>{Moment::landed});
    EXPECT_EQ(found[0].column, 3);
    EXPECT_EQ(found[0].height, 0);

    // During a settle, each rise in `erased` between looks is one burst step. `depth` counts the
    // steps of this settle (1 at 2 erased, 2 at 5), and `burst` is the erased count.
    s.erased = 2;
    found = moments.look(s, Play::Running, 4);
    ASSERT_EQ(kinds(found), std::vector<Moment>{Moment::burstStep});
    EXPECT_EQ(found[0].depth, 1);
    EXPECT_TRUE(moments.look(s, Play::Running, 4).empty());  // a step that burst nothing
    s.erased = 5;
    found = moments.look(s, Play::Running, 25);
    ASSERT_EQ(kinds(found), std::vector<Moment>{Moment::burstStep});
    EXPECT_EQ(found[0].depth, 2);
    EXPECT_EQ(found[0].burst, 5);

    // Time back on with Hant off ends the settle, and `settled` carries the last pending score
    // passed in (25) and the erased count (5).
    s.hant.on = false;
    s.time.on = true;
    found = moments.look(s, Play::Running, 25);
    ASSERT_EQ(kinds(found), std::vector<Moment>{Moment::settled});
    EXPECT_EQ(found[0].points, 25);
    EXPECT_EQ(found[0].burst, 5);
}

// A settle stopped by a pause and then taken up again must not count as a second landing.
TEST(PlayMoments, PausedSettleIsNoNewLanding) {
    PlayMoments moments;
    GameState s = falling(4, 5);
    s.hant.on = true;
    moments.look(s, Play::Running, 0);
    s.hant.on = false;
    s.pause = {true, false, true, kKeysLocked};
    EXPECT_TRUE(moments.look(s, Play::Paused, 0).empty());
    s.pause = {};
    s.hant.on = true;
    EXPECT_TRUE(moments.look(s, Play::Running, 0).empty());
}

TEST(PlayMoments, SpeedUpAndGameOverOnce) {
    PlayMoments moments;
    GameState s = falling(4, 5);
    moments.look(s, Play::Running, 0);
    // A lower fall interval, 500 down to 480, is heard as a speed-up.
    s.time.interval = 480;
    EXPECT_EQ(kinds(moments.look(s, Play::Running, 0)), std::vector<Moment>{Moment::spedUp});
    EXPECT_EQ(kinds(moments.look(s, Play::Over, 0)), std::vector<Moment>{Moment::gameOver});
    EXPECT_TRUE(moments.look(s, Play::Over, 0).empty());
}

// `keyMoment` compares two states directly, with no history, and `turn` says whether the key was a
// turn.
TEST(PlayMoments, KeyMoments) {
    struct Case {
        int pos1, pos2, rotation;
        bool turn;
        Moment expected;
    } const cases[] = {
        {14, 15, 0, false, Moment::moved},  // one column right
        {4, 14, 1, true, Moment::turned},   // block 2 now below
        {4, 5, 0, false, Moment::refused},  // held by a wall or a block
        {4, 5, 0, true, Moment::refused},
    };
    // Each case starts from a fresh copy of the same falling pair.
    const GameState before = falling(4, 5);
    for (const Case& c : cases) {
        GameState after = before;
        after.pos1 = static_cast<std::int16_t>(c.pos1);
        after.pos2 = static_cast<std::int16_t>(c.pos2);
        after.rotation = static_cast<std::uint8_t>(c.rotation);
        EXPECT_EQ(PlayMoments::keyMoment(before, after, c.turn).what, c.expected) << c.pos1 << " " << c.pos2;
    }
}

// Every pair is of kind 1, so the game below never bursts.
class OneKind : public KindSource {
public:
    std::uint8_t nextKind() override { return 1; }
};

// Balloons alone never burst: each landing is heard once, each settle ends
// with no points, and the game over comes once.
TEST(PlayMoments, EveryLandingOfARealGameHeardOnce) {
    GameState state;
    GameWindow window;
    OneKind source;
    Game game(state, window, source);
    PlayWindow playWindow;
    PlayControl control(game, playWindow);
    game.initBoard();
    game.rollNext();
    control.start();
    PlayMoments moments;
    int landed = 0, settled = 0, bursts = 0, spawns = 0;
    // Tracks `pairActive` from tick to tick, so each change from 0 to 1 counts as one spawn.
    std::uint8_t active = state.pairActive;
    moments.look(state, control.play(), 0);
    // Runs until both timers are off after the first tick, or for at most 20000 ticks.
    for (int tick = 0; tick < 20000 && !(state.time.on == false && state.hant.on == false && tick > 0); ++tick) {
        // Steps the game the way its two timers would: a settle step while Hant is on, otherwise a
        // fall tick.
        if (state.hant.on)
            game.settleStep();
        else
            game.fallTick();
        if (active == 0 && state.pairActive == 1) ++spawns;
        active = state.pairActive;
        for (const PlayMoment& m : moments.look(state, control.play(), game.pendingScore())) {
            landed += m.what == Moment::landed;
            settled += m.what == Moment::settled;
            bursts += m.what == Moment::burstStep;
            if (m.what == Moment::settled) EXPECT_EQ(m.points, 0);
        }
    }
    EXPECT_GT(landed, 5);
    EXPECT_EQ(bursts, 0);
    // The bounds of one allow for a landing or settle that is cut off at either end of the loop.
    EXPECT_GE(settled, landed - 1);
    EXPECT_LE(landed, spawns + 1);
    EXPECT_GE(landed, spawns - 1);
}

}  // namespace

namespace {

// Each moment its own sound, panned with the column and pitched with the
// height; a chain's steps rise.
TEST(SoundCuePlan, PanPitchAndChainSteps) {
    // Builds a moment with the given column, height and depth and returns `cueFor`'s optional cue.
    auto at = [](Moment what, int column, int height, int depth = 0) {
        PlayMoment m;
        m.what = what;
        m.column = column;
        m.height = height;
        m.depth = depth;
        return cueFor(m);
    };
    // Column 0 pans fully left and height 0 gives pitch 1; column 9, height 19 pans fully right at
    // pitch 2.
    EXPECT_EQ(at(Moment::moved, 0, 0), (CueSound{Cue::move, -1, 1}));
    EXPECT_EQ(at(Moment::turned, 9, 19), (CueSound{Cue::turn, 1, 2}));
    EXPECT_EQ(at(Moment::refused, 9, 19)->pitch, 1);
    // Columns 4 and 5 fall on opposite sides of the centre.
    EXPECT_EQ(at(Moment::landed, 4, 0)->cue, Cue::land);
    EXPECT_LT(at(Moment::landed, 4, 0)->pan, 0);
    EXPECT_GT(at(Moment::landed, 5, 0)->pan, 0);
    // A settle has no sound of its own.
    EXPECT_FALSE(at(Moment::settled, 4, 0));
    // A chain's pitch rises with each step from depth 1 to 10.
    double previous = 0;
    for (int depth = 1; depth <= 10; ++depth) {
        const double pitch = at(Moment::burstStep, 3, 0, depth)->pitch;
        EXPECT_GT(pitch, previous) << depth;
        previous = pitch;
    }
    // Past depth 10 the pitch no longer rises: depth 50 sounds like depth 10.
    EXPECT_EQ(at(Moment::burstStep, 3, 0, 50)->pitch, at(Moment::burstStep, 3, 0, 10)->pitch);
    // Game over is centred at pitch 1, whatever its column and height.
    EXPECT_EQ(at(Moment::gameOver, 7, 3), (CueSound{Cue::gameOver, 0, 1}));
}

}  // namespace
