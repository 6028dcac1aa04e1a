#include "PlayerControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include "GamepadWatcher.h"
#include "Guest.h"
#include "KeyBindings.h"
#include "OptionsMenu.h"
#include "PlayerInput.h"
#include "RecordsControl.h"
#include "Session.h"
#include "WindowHost.h"

namespace zuneko::ui {

PlayerControls::PlayerControls(QWidget& window, WindowHost& host, play::Session& session, const OptionsMenu& options,
                               RecordsControl& records)
    : window_(window), host_(host), session_(session), options_(options), records_(records) {
    input_ =
        std::make_unique<PlayerInput>(session_, [this] { return session_.control().play() == play::Play::Running; });
    connect(&input_->repeat(), &KeyRepeat::repeated, this, [this] { host_.followState(); });
    connect(&options_, &OptionsMenu::repeatChanged, this,
            [this] { input_->repeat().setTiming(options_.options().repeat); });
    gamepad_ = new gamepad::GamepadWatcher(&window);
    connect(gamepad_, &gamepad::GamepadWatcher::act, this, &PlayerControls::performPadAction);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &PlayerControls::followPlay);
}

PlayerControls::~PlayerControls() = default;

void PlayerControls::applyOptions() {
    input_->repeat().setTiming(options_.options().repeat);
    if (options_.options().gamepad) gamepad_->start();
}

// Every other key than the player's and the keys of old goes to the game's
// key handler as it always has, as code 0, which only clears hitFlag (not the
// desktop's repeats of it while the game repeats keys itself).
void PlayerControls::keyPressed(const QKeyEvent& event) {
    if (board::Guest* guest = host_.guest()) {
        // Every key is the guest's while it has the well.
        guest->key(event);
        if (host_.guest() == guest && !guest->running()) {
            const std::int64_t replayed = records_.replayedBy(guest);
            host_.endGuest();
            if (replayed != 0) records_.backToRecords(replayed);  // a replay left with Escape
        }
        return;
    }
    const auto action = dialogs::actionForKey(event.keyCombination(), options_.bindings());
    if (!action) {
        if (!event.isAutoRepeat() || !input_->repeat().own()) session_.otherKey();
    } else {
        input_->keyPressed(event.key(), play::playerActionOf(*action), event.isAutoRepeat());
    }
}

void PlayerControls::keyReleased(const QKeyEvent& event) { input_->keyReleased(event.key(), event.isAutoRepeat()); }

void PlayerControls::keysLost() { input_->keysLost(); }

void PlayerControls::followPlay() {
    gamepad_->setPlaying(session_.control().play() == play::Play::Running && window_.isActiveWindow());
}

// The gamepad acts on the game while its window has the keyboard, as the
// keys do: not from behind another program, a menu or a small window.
void PlayerControls::performPadAction(gamepad::PadAction action) {
    if (!window_.isActiveWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    if (board::Guest* guest = host_.guest()) {
        // A button is a key the guest does not know: it ends a demo, as any
        // key does, and leaves a replay as it is.
        guest->key(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier));
        if (host_.guest() == guest && !guest->running()) host_.endGuest();
        return;
    }
    input_->perform(playerActionOf(action));
    host_.followState();
}

}  // namespace zuneko::ui
