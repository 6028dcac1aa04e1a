#include "GamepadWatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "ControllerPresence.h"
#include "GamepadModule.h"

namespace zuneko::ui {

namespace {

constexpr int kPollEveryMs = 16;
// After the device folder changes, a new controller may take a moment to be
// ready (its permissions come last); the controllers are looked for that long.
constexpr int kLookAfterChangeMs = 5000;

}  // namespace

GamepadWatcher::GamepadWatcher(QObject* parent, GamepadPlaces places, Warn warn)
    : QObject(parent), places_(std::move(places)), warn_(std::move(warn)) {
    if (places_.modulePath.isEmpty())
        places_.modulePath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kZunekoPadFileName));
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
    QLibrary library(places_.modulePath);
    const auto entry = reinterpret_cast<ZunekoPadEntry>(library.resolve(ZUNEKO_PAD_ENTRY));
    const ZunekoPadModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kZunekoPadVersion) {
        loadFailed_ = true;
        warnOnce(QStringLiteral("gamepad module %1 cannot be loaded (%2); the game is played with the keys")
                     .arg(places_.modulePath, module ? QStringLiteral("another build") : library.errorString()));
        return;
    }
    module_ = module;
    pad_ = module_->open(&GamepadWatcher::warnFromModule, this);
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

void GamepadWatcher::warnFromModule(void* self, const char* line) {
    static_cast<GamepadWatcher*>(self)->warnOnce(QString::fromLocal8Bit(line));
}

void GamepadWatcher::warnOnce(const QString& line) {
    if (warned_) return;
    warned_ = true;
    if (warn_) {
        warn_(line);
        return;
    }
    std::fprintf(stderr, "zuneko: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace zuneko::ui
