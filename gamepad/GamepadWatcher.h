#pragma once
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "OnceWarning.h"
#include "PadActions.h"

class QSocketNotifier;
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
// comes, the module zuneko-gamepad.so is loaded. While a game runs and the
// window has the keyboard (setPlaying), the controllers are read 60 times a
// second, so that a held control repeats; otherwise the watcher sleeps until
// a controller's device file has input, and reads it then. What the
// controllers ask comes out of `act`.
class GamepadWatcher : public QObject {
    Q_OBJECT
public:
    using Warn = modules::OnceWarning::Sink;

    // `warn` null: a line "zuneko: ..." on standard error.
    explicit GamepadWatcher(QObject* parent = nullptr, GamepadPlaces places = GamepadPlaces(), Warn warn = {});
    ~GamepadWatcher() override;

    // Starts watching; does nothing when the player has turned the gamepad off.
    void start();
    // Whether a game runs with the window holding the keyboard: the
    // controllers are read on a timer then, and only on their input else.
    void setPlaying(bool playing);
    bool playing() const { return playing_; }
    bool moduleLoaded() const { return module_ != nullptr; }
    bool reading() const { return pollTimer_.isActive(); }
    // Wakes the watcher, when it does not read on its timer, at input on
    // each of `devicePaths` besides the controllers' own device files (which
    // it watches by itself); files that cannot be opened are passed over.
    void wakeOn(const QStringList& devicePaths);
    int wakeFiles() const { return static_cast<int>(wakes_.size()); }

signals:
    void act(zuneko::gamepad::PadAction action);

private:
    struct Wake;
    void watchFolder();
    void lookForController();
    void loadModule();
    void poll();
    void updateReading();
    void armWakes();
    void woken(Wake* wake);

    GamepadPlaces places_;
    modules::OnceWarning warning_;
    QFileSystemWatcher folderWatcher_;
    QTimer pollTimer_;
    QElapsedTimer sinceLastPoll_;
    QElapsedTimer sinceChange_;  // the device folder's last change
    PadActions actions_;
    bool playing_ = false;
    bool loadFailed_ = false;
    const ZunekoPadModule* module_ = nullptr;
    ZunekoPad* pad_ = nullptr;
    QStringList extraWakes_;
    std::vector<std::unique_ptr<Wake>> wakes_;
};

}  // namespace zuneko::gamepad
