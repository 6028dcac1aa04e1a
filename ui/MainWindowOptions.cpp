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
#include "PlayerControls.h"
#include "PlayerInput.h"
#include "ReplayShow.h"
#include "WindowFrame.h"

namespace zuneko::ui {

void MainWindow::buildOptions() {
    options_ = new OptionsMenu(*menuBar(), *this);
    options_->setModalRunner([this](QDialog& dialog) { return runModal_(dialog); });
    options_->setMessageShower([this](QWidget* parent, const QString& text) { showMessage_(parent, text); });
    // The key window is a small window like the others: a running game pauses.
    options_->setBeforeDialog([this] {
        control_.interlude();
        followState();
    });
    connect(options_, &OptionsMenu::guideChanged, this, &MainWindow::refreshGuide);
    connect(options_, &OptionsMenu::fullScreenChanged, this, &MainWindow::setFullScreen);
    connect(options_, &OptionsMenu::soundChanged, this, [this](bool on) {
        // A game under way gets its clap ready at once, not at its next burst.
        if (on && control_.play() != play::Play::Idle) clap_->prepare();
    });
}

// Start-up: the options file read and its options put in force, before the
// window is first shown.
void MainWindow::applyLoadedOptions() {
    options_->load();
    controls_->applyOptions();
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
    frame_->setFullScreen(on);
    takeFocusBack();
}

void MainWindow::updatePadReading() {
    if (controls_) controls_->followPlay();
}

}  // namespace zuneko::ui
