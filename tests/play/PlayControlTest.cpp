// The state machine of play: each state x event, with the menu's look, both
// timers and the key lock that must follow.
#include <gtest/gtest.h>

#include <string>

#include "../TestWindow.h"
#include "Game.h"
#include "PlayControl.h"

using namespace zuneko;
using namespace zuneko::play;

namespace {

struct Fixture {
    GameState state;
    test::TestWindow window{state};
    test::CycleKinds kinds{1};
    Game game{state, window, kinds};
    PlayControl control{game, window};

    // Events: B start (F2), S stope (F3), I an interlude (About box, interval
    // dialog, help, ranking table), E game over, L a landing (the settle
    // takes over: Hant on, Time off, keys locked, as the core does).
    void run(const std::string& events) {
        for (char e : events) {
            switch (e) {
            case 'B': control.start(); break;
            case 'S': control.stope(); break;
            case 'I': control.interlude(); break;
            case 'E': control.endgame(); break;
            case 'L':
                state.time.on = false;
                state.hant.on = true;
                state.inputLocked = 1;
                break;
            default: FAIL() << "unknown event " << e;
            }
        }
    }
};

struct Row {
    const char* events;
    Play play;
    MenuLook menu;
    bool time, hant;
    int locked;
};

const MenuLook kIdle{kStartCaption, true, kStopCaption, false, true};
const MenuLook kRunning{kAbortCaption, false, kStopCaption, true, false};
const MenuLook kPaused{kAbortCaption, true, kRestartCaption, true, false};
const MenuLook kOver{kAbortCaption, true, kStopCaption, false, true};

std::string describe(const MenuLook& m) {
    return std::string(m.startCaption) + (m.startEnabled ? "+" : "-") + " " + m.stopeCaption +
           (m.stopeEnabled ? "+" : "-") + " levels" + (m.levelsEnabled ? "+" : "-");
}

// The events spelt out, as the name of a row: "BS" is "StartStope".
std::string eventNames(const Row& row) {
    std::string name;
    for (const char* e = row.events; *e; ++e) {
        switch (*e) {
        case 'B': name += "Start"; break;
        case 'S': name += "Stope"; break;
        case 'I': name += "Interlude"; break;
        case 'E': name += "GameOver"; break;
        case 'L': name += "Landing"; break;
        default: name += *e; break;
        }
    }
    return name.empty() ? "NoEvent" : name;
}

void PrintTo(const Row& row, std::ostream* os) { *os << '"' << row.events << '"'; }

class PlayTable : public ::testing::TestWithParam<Row> {};

TEST_P(PlayTable, StateMenuTimersAndKeyLock) {
    const Row& row = GetParam();
    Fixture f;
    f.run(row.events);
    EXPECT_EQ(static_cast<int>(f.control.play()), static_cast<int>(row.play));
    EXPECT_EQ(describe(f.control.menu()), describe(row.menu));
    EXPECT_EQ(f.state.time.on, row.time) << "Time";
    EXPECT_EQ(f.state.hant.on, row.hant) << "Hant";
    EXPECT_EQ(f.state.inputLocked, row.locked);
    EXPECT_EQ(f.control.gameState(), row.play == Play::Idle ? 0 : 1);
    EXPECT_EQ(f.control.pauseState(), row.play == Play::Paused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Play, PlayTable,
    // clang-format off
    ::testing::Values(
        Row{"", Play::Idle, kIdle, false, false, 1},                // nothing to move before a game
        Row{"B", Play::Running, kRunning, true, false, 0},          // a new game
        Row{"BB", Play::Running, kRunning, true, false, 0},         // F2 is disabled while running
        Row{"S", Play::Idle, kIdle, false, false, 1},               // F3 is disabled in Idle
        Row{"BS", Play::Paused, kPaused, false, false, 1},          // pause
        Row{"BSS", Play::Running, kRunning, true, false, 0},        // resume
        Row{"BLS", Play::Paused, kPaused, false, false, 1},         // a settle freezes too
        Row{"BLSS", Play::Running, kRunning, false, true, 1},       // and goes on where it was
        Row{"BI", Play::Paused, kPaused, false, false, 1},          // an interlude pauses
        Row{"BLI", Play::Paused, kPaused, false, false, 1},
        Row{"BII", Play::Paused, kPaused, false, false, 1},         // and stays paused
        Row{"BIS", Play::Running, kRunning, true, false, 0},        // until F3
        Row{"BSI", Play::Paused, kPaused, false, false, 1},
        Row{"BSIS", Play::Running, kRunning, true, false, 0},       // one resume undoes it all
        Row{"I", Play::Idle, kIdle, false, false, 1},               // interludes leave Idle alone
        Row{"IB", Play::Running, kRunning, true, false, 0},         // so a game starts unpaused
        Row{"BSB", Play::Idle, kIdle, false, false, 1},             // abort from a pause
        Row{"BLSB", Play::Idle, kIdle, false, false, 1},            // the settle stops with it
        Row{"BSBB", Play::Running, kRunning, true, false, 0},       // and a new game after it
        Row{"BE", Play::Over, kOver, false, false, 1},              // game over
        Row{"BES", Play::Over, kOver, false, false, 1},             // F3 is disabled when over
        Row{"BEI", Play::Over, kOver, false, false, 1},             // interludes leave Over alone
        Row{"BEB", Play::Idle, kIdle, false, false, 1},             // the first F2 aborts
        Row{"BEBB", Play::Running, kRunning, true, false, 0}),      // the second starts a game
    // clang-format on
    [](const ::testing::TestParamInfo<Row>& info) { return eventNames(info.param); });

TEST(PlayControl, AbortEmptiesEveryCellAndShowsTheEmptyBoard) {
    Fixture f;
    f.run("B");
    for (Cell& cell : f.state.board) cell = Cell{cell.x, cell.y, 7, 3, 1};
    f.state.pairActive = 1;
    const int redraws = f.window.count("redraw");
    f.run("SB");
    for (const Cell& cell : f.state.board) {
        ASSERT_EQ(cell.kind, 0);
        ASSERT_EQ(cell.dir, 0);
        ASSERT_EQ(cell.done, 0);
    }
    EXPECT_EQ(f.state.pairActive, 0);  // the next game's first tick spawns
    EXPECT_EQ(f.window.count("redraw"), redraws + 1);
}

TEST(PlayControl, NewGameResetsTheCountsButKeepsTheSpeedUpCount) {
    Fixture f;
    f.state.score = 99;
    f.state.erased = 7;
    f.state.prevErased = 7;
    f.state.spawnCount = 3;
    f.run("B");
    EXPECT_EQ(f.state.score, 0);
    EXPECT_EQ(f.state.erased, 0);
    EXPECT_EQ(f.state.prevErased, 0);
    EXPECT_EQ(f.state.spawnCount, 3);
}

}  // namespace
