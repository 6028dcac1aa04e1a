#pragma once
#include <QObject>

class QMenuBar;
class QWidget;

namespace zuneko::board {
class WellSurface;
}
namespace zuneko::play {
class Session;
}
namespace zuneko::sound {
class ClapSound;
}

namespace zuneko::ui {

class OptionsMenu;
class WindowHost;

// The game window's share of the options: the options menu on the menu bar,
// its small windows shown as the window's others are (a running game
// pauses), and what its items change at once: the landing guide, the clap
// and the sound cues made ready. Full screen is the window frame's, the key
// repeat and the gamepad the player's controls'.
class OptionsControl : public QObject {
    Q_OBJECT
public:
    OptionsControl(QMenuBar& menuBar, QWidget& window, WindowHost& host, play::Session& session, board::WellSurface& e1,
                   sound::ClapSound& clap);

    OptionsMenu& menu() const { return *menu_; }
    // Start-up: the options file read and its options put in force, before
    // the window is first shown.
    void load();
    // The landing guide as the option and the state have it; none while a
    // guest has the well.
    void refreshGuide();
    // The menu's mark is what counts: a window system without a window
    // manager may not keep the window's own state, and the window then fills
    // the screen by itself.
    bool fullScreenWanted() const;

private:
    WindowHost& host_;
    play::Session& session_;
    board::WellSurface& e1_;
    OptionsMenu* menu_ = nullptr;
};

}  // namespace zuneko::ui
