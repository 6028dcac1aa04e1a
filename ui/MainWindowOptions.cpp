// The game window's share of the options: the options menu, the landing
// guide, full screen, the sound switch, the player's keys and the gamepad.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include "ClapSound.h"
#include "GameMenuBar.h"
#include "GamepadWatcher.h"
#include "GuideDrawing.h"
#include "Layout.h"
#include "MainWindow.h"
#include "OptionsMenu.h"
#include "PlayerInput.h"
#include "ReplayShow.h"

namespace zuneko::ui {

namespace {

// How long after leaving full screen the window keeps to its size from before,
// whatever size the compositor hands it.
constexpr int kLeavingFullScreenMs = 1000;

}  // namespace

void MainWindow::buildOptions() {
    input_ = std::make_unique<PlayerInput>(session_, [this] { return control_.play() == play::Play::Running; });
    connect(&input_->repeat(), &KeyRepeat::repeated, this, &MainWindow::followState);
    options_ = new OptionsMenu(*menuBar(), *this);
    options_->setModalRunner([this](QDialog& dialog) { return runModal_(dialog); });
    options_->setMessageShower([this](QWidget* parent, const QString& text) { showMessage_(parent, text); });
    // The key window is a small window like the others: a running game pauses.
    options_->setBeforeDialog([this] {
        control_.interlude();
        followState();
    });
    connect(options_, &OptionsMenu::repeatChanged, this,
            [this] { input_->repeat().setTiming(options_->options().repeat); });
    connect(options_, &OptionsMenu::guideChanged, this, &MainWindow::refreshGuide);
    connect(options_, &OptionsMenu::fullScreenChanged, this, &MainWindow::setFullScreen);
    connect(options_, &OptionsMenu::soundChanged, this, [this](bool on) {
        // A game under way gets its clap ready at once, not at its next burst.
        if (on && control_.play() != play::Play::Idle) clap_->prepare();
    });
    gamepad_ = new gamepad::GamepadWatcher(this);
    connect(gamepad_, &gamepad::GamepadWatcher::act, this, &MainWindow::performPadAction);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::updatePadReading);
}

// Start-up: the options file read and its options put in force, before the
// window is first shown.
void MainWindow::applyLoadedOptions() {
    options_->load();
    input_->repeat().setTiming(options_->options().repeat);
    if (options_->options().gamepad) gamepad_->start();
    refreshGuide();
}

void MainWindow::refreshGuide() {
    const bool shown = options_ && options_->options().landingGuide && !guest_;
    e1_->setGuide(shown ? board::guideMarksFor(state_) : board::GuideMarks{});
}

// The menu's mark is what counts: a window system without a window manager
// may not keep the window's own state, and the window then fills the screen
// by itself (layOut).
bool MainWindow::fullScreenWanted() const { return options_ && options_->options().fullScreen; }

// Called once the mark has changed.
void MainWindow::setFullScreen(bool on) {
    if (on) {
        if (!leavingFullScreen_) {
            WindowMeasures before = measures();
            before.fullScreen = false;
            place_.enterFullScreen(before);
        }
        leavingFullScreen_ = false;
        showFullScreen();
    } else {
        // A compositor (Wayland's) leaves full screen later, and may hand the
        // window its full-screen size after the resize asked here: for a
        // moment every size it gives goes back to the one from before, and
        // the settings keep the place and height from before.
        leavingFullScreen_ = true;
        showNormal();
        restoreBeforeFullScreen();
        QTimer::singleShot(kLeavingFullScreenMs, this, [this] {
            if (!leavingFullScreen_) return;  // full screen again meanwhile
            leavingFullScreen_ = false;
            keepPlaceAsRestored();
        });
    }
    layOut();
    takeFocusBack();
}

void MainWindow::restoreBeforeFullScreen() {
    const auto before = place_.leaveFullScreen();
    if (!before || !before->size().isValid()) return;
    if (size() != before->size()) resize(before->size());
    if (frameGeometry().topLeft() != before->topLeft()) move(before->topLeft());
}

// The window stands where leaving full screen put it: that is no move of the
// player's, and the settings keep the place and height from before.
void MainWindow::keepPlaceAsRestored() { place_.frameGiven(frameGeometry().height(), frameGeometry().topLeft()); }

bool MainWindow::storesPlaceFromBefore() const { return fullScreenWanted() || isFullScreen() || leavingFullScreen_; }

// The gamepad is read on a timer while a game runs in the window that has the
// keyboard; otherwise it wakes the game only when a controller has input.
void MainWindow::updatePadReading() {
    if (gamepad_) gamepad_->setPlaying(control_.play() == play::Play::Running && isActiveWindow());
}

// The gamepad acts on the game while its window has the keyboard, as the
// keys do: not from behind another program, a menu or a small window.
void MainWindow::performPadAction(gamepad::PadAction action) {
    if (!isActiveWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (guest_) {
        // A button is a key the guest does not know: it ends a demo, as any
        // key does, and leaves a replay as it is.
        board::Guest* guest = guest_;
        guest->key(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier));
        if (guest_ == guest && !guest->running()) endGuest();
        return;
    }
    input_->perform(playerActionOf(action));
    followState();
}

}  // namespace zuneko::ui
