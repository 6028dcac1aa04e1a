#pragma once
#include <QObject>
#include <memory>

#include "PadActions.h"

class QKeyEvent;
class QWidget;

namespace zuneko::gamepad {
class GamepadWatcher;
}
namespace zuneko::play {
class Session;
}

namespace zuneko::ui {

class OptionsMenu;
class PlayerInput;
class RecordsControl;
class WindowHost;

// The player's hands on the game: the keys that come to the window (the
// player's and the keys of old, through the key repeat) and the gamepad's
// buttons, each to the window's game, or to the guest while one has the
// well; the key repeat and the gamepad as the options set them.
class PlayerControls : public QObject {
    Q_OBJECT
public:
    PlayerControls(QWidget& window, WindowHost& host, play::Session& session, const OptionsMenu& options,
                   RecordsControl& records);
    ~PlayerControls() override;

    PlayerInput& input() { return *input_; }
    gamepad::GamepadWatcher& gamepad() { return *gamepad_; }

    // Start-up: the key repeat's timing and the gamepad as the options say.
    void applyOptions();
    void keyPressed(const QKeyEvent& event);
    void keyReleased(const QKeyEvent& event);
    // A menu, a small window or another program has the keyboard: what was
    // held no longer is, and its release will not come here.
    void keysLost();
    // The gamepad is read on a timer while a game runs in the window that
    // has the keyboard; otherwise it wakes the game only when a controller
    // has input.
    void followPlay();

private:
    void performPadAction(gamepad::PadAction action);

    QWidget& window_;
    WindowHost& host_;
    play::Session& session_;
    const OptionsMenu& options_;
    RecordsControl& records_;
    std::unique_ptr<PlayerInput> input_;
    gamepad::GamepadWatcher* gamepad_ = nullptr;
};

}  // namespace zuneko::ui
