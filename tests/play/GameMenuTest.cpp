// The menu's handlers: the order of their steps as the window sees it (the
// settings write, the menu's look, the small window and the state of play
// while it is open) and the disabled items. Leaving the window is checked on
// the game window itself (WellCoverTest) and by the driver's scripts.
#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "GameMenu.h"
#include "RecordingWindow.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::play;

namespace {

class FixedKinds : public KindSource {
public:
    std::uint8_t nextKind() override { return 1; }
};

struct Fixture {
    ScratchFolder folder;  // the settings and ranking files of the test
    GameState state;
    test::RecordingWindow window;
    GameWindow board;  // the core's window: draws nothing
    FixedKinds kinds;
    Game game{state, board, kinds};
    PlayControl control{game, board};
    GameMenu menu{game, control, window};

    Fixture() {
        window.control = &control;
        window.state = &state;
    }

    // R running, P paused, O over: reached from Idle, then the log is cleared.
    void reach(char state) {
        if (state != 'I') menu.click(MenuItem::start);
        if (state == 'P') menu.click(MenuItem::stope);
        if (state == 'O') menu.endgame();
        window.log.clear();
    }
};

struct Row {
    char from;  // I, R, P, O
    MenuItem item;
    const char* log;
};

// "R" and "stope" name the row "RunningStope".
std::string rowName(const Row& row) {
    const char* from = row.from == 'I' ? "Idle" : row.from == 'R' ? "Running" : row.from == 'P' ? "Paused" : "Over";
    std::string item = menuItemName(row.item);
    item[0] = static_cast<char>(item[0] - 'a' + 'A');
    return from + item;
}

void PrintTo(const Row& row, std::ostream* os) { *os << rowName(row); }

class MenuSteps : public ::testing::TestWithParam<Row> {};

TEST_P(MenuSteps, InOrder) {
    const Row& row = GetParam();
    Fixture f;
    f.reach(row.from);
    f.menu.click(row.item);
    EXPECT_EQ(f.window.log, row.log) << row.from << ' ' << menuItemName(row.item);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuSteps,
    ::testing::Values(
        // The settings are written before the game begins or ends.
        Row{'I', MenuItem::start, "write(level=0,tsume=0,fuuse=0,ani=1)@Idle prepare@Idle look@Running"},
        Row{'P', MenuItem::start, "write(level=0,tsume=0,fuuse=0,ani=1)@Paused look@Idle"},
        Row{'O', MenuItem::start, "write(level=0,tsume=0,fuuse=0,ani=1)@Over look@Idle"},
        Row{'R', MenuItem::start, ""},  // disabled while running
        Row{'R', MenuItem::stope, "look@Paused"}, Row{'P', MenuItem::stope, "look@Running"},
        Row{'I', MenuItem::stope, ""},
        // Small windows open on a paused game; the settings written as before.
        Row{'R', MenuItem::rank, "write(level=0,tsume=0,fuuse=0,ani=1)@Running look@Paused ranking@Paused"},
        Row{'R', MenuItem::ani, "look@Paused interval@Paused write(level=0,tsume=0,fuuse=0,ani=1)@Paused"},
        Row{'R', MenuItem::tuite, "look@Paused about@Paused"}, Row{'R', MenuItem::mokozi, "look@Paused help@Paused"},
        Row{'O', MenuItem::tuite, "look@Over about@Over"}, Row{'I', MenuItem::mokozi, "look@Idle help@Idle"},
        // The marks are set before they are written.
        Row{'I', MenuItem::zyou, "write(level=1,tsume=0,fuuse=0,ani=1)@Idle"},
        Row{'O', MenuItem::tyuu, "write(level=2,tsume=0,fuuse=0,ani=1)@Over"},
        Row{'R', MenuItem::syok, ""},  // the levels are disabled in a game
        Row{'P', MenuItem::zyou, ""}, Row{'R', MenuItem::tsume, "write(level=0,tsume=1,fuuse=0,ani=1)@Running"},
        Row{'R', MenuItem::fuuse, "write(level=0,tsume=0,fuuse=1,ani=0)@Running"}),
    [](const ::testing::TestParamInfo<Row>& info) { return rowName(info.param); });

TEST(GameMenu, DisabledAniDoesNothing) {
    Fixture f;
    f.menu.click(MenuItem::fuuse);
    f.window.log.clear();
    EXPECT_FALSE(f.menu.click(MenuItem::ani));
    EXPECT_EQ(f.window.log, "");
    f.menu.click(MenuItem::fuuse);
    EXPECT_TRUE(f.menu.isEnabled(MenuItem::ani));
}

TEST(GameMenu, StoredIntervalReachesTheSettleTimerBeforeTheWrite) {
    Fixture f;
    f.window.chosenInterval = 250;
    f.menu.click(MenuItem::ani);
    EXPECT_EQ(f.state.animInterval, 250);
    EXPECT_EQ(f.state.hant.interval, 250);
    f.window.chosenInterval = 0;  // the settle timer never gets less than 1 ms
    f.menu.click(MenuItem::ani);
    EXPECT_EQ(f.state.animInterval, 0);
    EXPECT_EQ(f.state.hant.interval, 1);
}

TEST(GameMenu, GameOverShowsItsLookBeforeAskingTheName) {
    Fixture f;
    f.reach('R');
    f.state.score = 5;  // a place in the empty table of the scratch folder
    f.menu.endgame();
    EXPECT_EQ(f.window.log, "look@Over name3@Over");
    EXPECT_EQ(f.state.inputLocked, 1);
    EXPECT_FALSE(f.state.time.on || f.state.hant.on);
}

// The practice floor is the one set as the game begins: a change during the
// game holds from the next game on. A practice game's score, even one good
// enough for the table, never asks for a name.
TEST(GameMenu, APracticeGameKeepsItsFloorAndNeverEntersTheRanking) {
    const struct {
        int floorAtStart, floorChangedTo;
        const char* log;  // of the game over
    } cases[] = {
        {80, 0, "look@Over"},
        {0, 80, "look@Over name3@Over"},
        {40, 100, "look@Over"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.window.practice = c.floorAtStart;
        f.reach('R');
        EXPECT_EQ(f.state.practiceFloor, c.floorAtStart);
        f.window.practice = c.floorChangedTo;
        f.menu.click(MenuItem::stope);
        f.menu.click(MenuItem::stope);
        EXPECT_EQ(f.state.practiceFloor, c.floorAtStart) << "changed during the game";
        f.window.log.clear();
        f.state.score = 5;  // a place in the empty table of the scratch folder
        f.menu.endgame();
        EXPECT_EQ(f.window.log, c.log) << c.floorAtStart;
        // F2 clears the board; the next game takes the floor as it is then.
        f.menu.click(MenuItem::start);
        f.menu.click(MenuItem::start);
        EXPECT_EQ(f.state.practiceFloor, c.floorChangedTo);
    }
}

}  // namespace
