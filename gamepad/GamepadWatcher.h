#pragma once
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "OnceWarning.h"
#include "PadActions.h"

struct ZunekoPad;
struct ZunekoPadModule;

namespace zuneko::gamepad {

// Where the watcher looks for controllers and for its module.
struct GamepadPlaces {
    QString deviceFolder = QStringLiteral("/dev/input");
    QString classFolder = QStringLiteral("/sys/class/input");
    QString modulePath;  // empty: the module beside the program
};

// The gamepad, at no cost to a player without one: until a game controller
// is plugged in, the watcher only keeps an eye on the device folder (the
// kernel tells it of changes; nothing wakes the program up), and neither
// the gamepad module nor SDL is loaded. When a controller is there, or
// comes, the module zuneko-gamepad.so is loaded and the controllers are
// read 60 times a second while one is open; what they ask comes out of
// `act`.
class GamepadWatcher : public QObject {
    Q_OBJECT
public:
    using Warn = modules::OnceWarning::Sink;

    // `warn` null: a line "zuneko: ..." on standard error.
    explicit GamepadWatcher(QObject* parent = nullptr, GamepadPlaces places = GamepadPlaces(), Warn warn = {});
    ~GamepadWatcher() override;

    // Starts watching; does nothing when the player has turned the gamepad off.
    void start();
    bool moduleLoaded() const { return module_ != nullptr; }
    bool reading() const { return pollTimer_.isActive(); }

signals:
    void act(zuneko::gamepad::PadAction action);

private:
    void watchFolder();
    void lookForController();
    void loadModule();
    void poll();

    GamepadPlaces places_;
    modules::OnceWarning warning_;
    QFileSystemWatcher folderWatcher_;
    QTimer pollTimer_;
    QElapsedTimer sinceLastPoll_;
    QElapsedTimer sinceChange_;  // the device folder's last change
    PadActions actions_;
    bool loadFailed_ = false;
    const ZunekoPadModule* module_ = nullptr;
    ZunekoPad* pad_ = nullptr;
};

}  // namespace zuneko::gamepad
