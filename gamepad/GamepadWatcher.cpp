#include "GamepadWatcher.h"

#include <QFileInfo>

#include "ControllerPresence.h"
#include "GamepadModule.h"
#include "ModuleLoader.h"

namespace zuneko::gamepad {

namespace {

constexpr int kPollEveryMs = 16;
// After the device folder changes, a new controller may take a moment to be
// ready (its permissions come last); the controllers are looked for that long.
constexpr int kLookAfterChangeMs = 5000;

}  // namespace

GamepadWatcher::GamepadWatcher(QObject* parent, GamepadPlaces places, Warn warn)
    : QObject(parent), places_(std::move(places)), warning_(std::move(warn)) {
    if (places_.modulePath.isEmpty()) places_.modulePath = modules::moduleBesideProgram(kZunekoPadFileName);
    pollTimer_.setInterval(kPollEveryMs);
    pollTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pollTimer_, &QTimer::timeout, this, &GamepadWatcher::poll);
    connect(&folderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        sinceChange_.start();
        watchFolder();
        lookForController();
    });
}

GamepadWatcher::~GamepadWatcher() {
    // The module itself stays loaded: SDL keeps threads of its own.
    if (pad_) module_->close(pad_);
}

void GamepadWatcher::start() {
    watchFolder();
    lookForController();
}

// The device folder, or, while there is none, the folder it would come in.
void GamepadWatcher::watchFolder() {
    const QString folder =
        QFileInfo(places_.deviceFolder).isDir() ? places_.deviceFolder : QFileInfo(places_.deviceFolder).absolutePath();
    const QStringList watched = folderWatcher_.directories();
    if (watched.size() == 1 && watched.first() == folder) return;
    if (!watched.isEmpty()) folderWatcher_.removePaths(watched);
    if (QFileInfo(folder).isDir()) folderWatcher_.addPath(folder);
}

void GamepadWatcher::lookForController() {
    if (!pad_ && !controllerPresent(places_.deviceFolder, places_.classFolder)) return;
    loadModule();
    if (pad_ && !pollTimer_.isActive()) {
        sinceLastPoll_.start();
        pollTimer_.start();
    }
}

void GamepadWatcher::loadModule() {
    if (pad_ || loadFailed_) return;
    const auto loaded =
        modules::loadModuleTable<ZunekoPadModule>(places_.modulePath, ZUNEKO_PAD_ENTRY, kZunekoPadVersion);
    if (!loaded.table) {
        loadFailed_ = true;
        const QString why =
            loaded.failure == modules::ModuleFailure::otherBuild ? QStringLiteral("another build") : loaded.error;
        warning_.warn(QStringLiteral("gamepad module %1 cannot be loaded (%2); the game is played with the keys")
                          .arg(places_.modulePath, why));
        return;
    }
    module_ = loaded.table;
    pad_ = module_->open(&modules::OnceWarning::fromModule, &warning_);
    if (!pad_) loadFailed_ = true;
}

void GamepadWatcher::poll() {
    const ZunekoPadState state = module_->poll(pad_);
    const int elapsed = static_cast<int>(sinceLastPoll_.restart());
    for (const PadAction action : actions_.take(state.held, state.pressed, elapsed)) emit act(action);
    // With no controller left the reading stops, once a controller that was
    // just plugged in has had its time to come.
    const bool justChanged = sinceChange_.isValid() && sinceChange_.elapsed() < kLookAfterChangeMs;
    if (state.controllers == 0 && !justChanged) pollTimer_.stop();
}

}  // namespace zuneko::gamepad
