// The gamepad's actions in the game window: they go through the menu's
// items and the key handler, as the keys do.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QApplication>

#include "GamepadWatcher.h"
#include "MainWindow.h"
#include "PlayerControls.h"
#include "PadActions.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::gamepad;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

// Back starts and clears as F2 does, Start pauses and resumes as F3 does,
// each only where its item is enabled; the d-pad moves the pair.
TEST(Gamepad, ThePadActsThroughTheMenusItemsAndTheKeyHandler) {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;
    w.loadState();
    w.showAndActivate();
    QApplication::setActiveWindow(&w);
    emit w.controls().gamepad().act(PadAction::pause);  // F3 is disabled in Idle
    EXPECT_EQ(w.control().play(), Play::Idle);
    EXPECT_FALSE(w.controls().gamepad().playing());
    emit w.controls().gamepad().act(PadAction::start);
    EXPECT_EQ(w.control().play(), Play::Running);
    EXPECT_TRUE(w.controls().gamepad().playing()) << "a game runs: the pad is read on its timer";
    emit w.controls().gamepad().act(PadAction::start);  // F2 is disabled while running
    EXPECT_EQ(w.control().play(), Play::Running);
    w.stopFallClock();
    w.fallTick();
    emit w.controls().gamepad().act(PadAction::left);
    EXPECT_EQ(w.state().pos1, 3);
    emit w.controls().gamepad().act(PadAction::pause);
    EXPECT_EQ(w.control().play(), Play::Paused);
    EXPECT_FALSE(w.controls().gamepad().playing()) << "paused: the pad wakes the game only with its input";
    emit w.controls().gamepad().act(PadAction::left);  // the keys are locked while paused
    EXPECT_EQ(w.state().pos1, 3);
}

}  // namespace
