// The session: the player's actions as the core and the menu take them, each
// followed by the window, and the keys of play mapped onto them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TestWindow.h"
#include "RecordingWindow.h"
#include "ScratchFolder.h"
#include "Session.h"

using namespace zuneko;
using namespace zuneko::play;

namespace {

struct Fixture {
    ScratchFolder folder;  // the settings file the menu writes
    GameState shown;       // what the test window reads when it logs a pair
    test::TestWindow board{shown};
    test::RecordingWindow window;
    Session session{board, window, std::make_unique<test::CycleKinds>(std::initializer_list<std::uint8_t>{1, 2})};

    Fixture() {
        window.control = &session.control();
        window.state = &session.state();
        session.game().initBoard();
        session.game().rollNext();
    }
};

TEST(Session, TheStartAndThePauseGoThroughTheMenusItems) {
    Fixture f;
    f.session.perform(PlayerAction::pause);  // stope is disabled before a game
    EXPECT_EQ(f.session.play(), Play::Idle);
    f.session.perform(PlayerAction::start);
    EXPECT_EQ(f.session.play(), Play::Running);
    f.session.perform(PlayerAction::start);  // start is disabled while a game runs
    EXPECT_EQ(f.session.play(), Play::Running);
    f.session.perform(PlayerAction::pause);
    EXPECT_EQ(f.session.play(), Play::Paused);
    EXPECT_TRUE(f.session.state().pause.paused);
    f.session.perform(PlayerAction::pause);
    EXPECT_EQ(f.session.play(), Play::Running);
}

TEST(Session, EachMoveReachesTheCoreAndTheWindowFollowsOnce) {
    Fixture f;
    f.session.perform(PlayerAction::start);
    // The first pair enters at the fall's first tick.
    f.session.fallTick();
    ASSERT_EQ(f.session.state().pairActive, 1);
    const struct {
        PlayerAction action;
        int moved;  // how far pos1 goes
    } rows[] = {{PlayerAction::left, -1},
                {PlayerAction::right, +1},
                {PlayerAction::down, 2 * kColumns}};  // the soft drop: two rows a press
    for (const auto& row : rows) {
        const int before = f.session.state().pos1;
        f.window.log.clear();
        f.session.perform(row.action);
        EXPECT_EQ(f.session.state().pos1, before + row.moved);
        EXPECT_EQ(f.window.log, "look@Running");
    }
    f.session.perform(PlayerAction::drop);
    const GameState dropped = f.session.state();
    f.session.perform(PlayerAction::down);
    EXPECT_EQ(f.session.state().pos1, dropped.pos1) << "the drop has taken the pair as low as it goes";
}

TEST(Session, EachKeyOfPlayHasItsAction) {
    const struct {
        options::KeyAction key;
        PlayerAction action;
    } rows[] = {{options::KeyAction::left, PlayerAction::left},   {options::KeyAction::right, PlayerAction::right},
                {options::KeyAction::down, PlayerAction::down},   {options::KeyAction::turn, PlayerAction::turn},
                {options::KeyAction::pause, PlayerAction::pause}, {options::KeyAction::drop, PlayerAction::drop}};
    for (const auto& row : rows) EXPECT_EQ(playerActionOf(row.key), row.action);
}

}  // namespace
