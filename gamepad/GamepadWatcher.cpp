#include "GamepadWatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "ControllerPresence.h"
#include "GamepadModule.h"
#include "ModuleLoader.h"

namespace zuneko::gamepad {

namespace {

constexpr int kPollEveryMs = 16;
// After the device folder changes, a new controller may take a moment to be
// ready (its permissions come last); the controllers are looked for that long.
constexpr int kLookAfterChangeMs = 5000;
// The device files watched for input at most.
constexpr int kMostDevices = 16;

}  // namespace

// One device file open for reading, whose input wakes the watcher. The
// kernel hands each reader its own copy of the input, so that SDL reads its
// own all the same; this copy is only read away.
struct GamepadWatcher::Wake {
    QString path;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Wake() {
        notifier.reset();
        if (fd >= 0) ::close(fd);
    }
};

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
    wakes_.clear();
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
    updateReading();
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

void GamepadWatcher::setPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    // What came from a controller whose input cannot wake the watcher, while
    // nobody read it, is not acted on when the game comes back.
    if (playing_ && pad_) {
        module_->poll(pad_);
        sinceLastPoll_.start();
    }
    updateReading();
}

// The timer runs while a game is played, and for a moment after the device
// folder changed (a controller coming); otherwise the device files wake the
// watcher.
void GamepadWatcher::updateReading() {
    if (!pad_) return;
    const bool justChanged = sinceChange_.isValid() && sinceChange_.elapsed() < kLookAfterChangeMs;
    const bool timed = playing_ || justChanged;
    if (timed && !pollTimer_.isActive()) {
        sinceLastPoll_.start();
        pollTimer_.start();
    } else if (!timed && pollTimer_.isActive()) {
        pollTimer_.stop();
    }
    armWakes();
}

void GamepadWatcher::poll() {
    const ZunekoPadState state = module_->poll(pad_);
    const int elapsed = sinceLastPoll_.isValid() ? static_cast<int>(sinceLastPoll_.restart()) : 0;
    if (!sinceLastPoll_.isValid()) sinceLastPoll_.start();
    for (const PadAction action : actions_.take(state.held, state.pressed, elapsed)) emit act(action);
    // With no controller left, or no game played, the reading on the timer
    // stops, once a controller that was just plugged in has had its time to come.
    const bool justChanged = sinceChange_.isValid() && sinceChange_.elapsed() < kLookAfterChangeMs;
    if (pollTimer_.isActive() && !justChanged && (state.controllers == 0 || !playing_)) pollTimer_.stop();
    armWakes();
}

void GamepadWatcher::wakeOn(const QStringList& devicePaths) {
    extraWakes_ = devicePaths;
    armWakes();
}

// The device files of the controllers now open (and those asked for), each
// watched for input while the timer does not run.
void GamepadWatcher::armWakes() {
    QStringList paths;
    if (pad_ && !pollTimer_.isActive()) {
        const char* found[kMostDevices];
        const int count = module_->devicePaths(pad_, found, kMostDevices);
        for (int i = 0; i < count; ++i) paths << QFile::decodeName(found[i]);
        paths << extraWakes_;
    }
    // Gone or no longer wanted: closed.
    std::erase_if(wakes_, [&](const std::unique_ptr<Wake>& wake) { return !paths.contains(wake->path); });
    for (const QString& path : paths) {
        if (std::any_of(wakes_.begin(), wakes_.end(), [&](const auto& wake) { return wake->path == path; })) continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;  // not ours to read: that controller is read while a game is played
        auto wake = std::make_unique<Wake>();
        wake->path = path;
        wake->fd = fd;
        wake->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Wake* raw = wake.get();
        connect(wake->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { woken(raw); });
        wakes_.push_back(std::move(wake));
    }
}

// Input on a device file: its copy read away, then the controllers read once.
// A file at its end, or of a device gone, watches no more.
void GamepadWatcher::woken(Wake* wake) {
    char buffer[4096];
    bool ended = false;
    for (;;) {
        const ssize_t got = ::read(wake->fd, buffer, sizeof buffer);
        if (got > 0) continue;
        ended = got == 0 || (errno != EAGAIN && errno != EINTR);
        if (got < 0 && errno == EINTR) continue;
        break;
    }
    if (ended) {
        wake->notifier->setEnabled(false);
        extraWakes_.removeAll(wake->path);
    }
    // From the event loop, as the notifier that called may go with the poll.
    QTimer::singleShot(0, this, [this] {
        if (pad_) poll();  // which looks at the device files again
    });
}

}  // namespace zuneko::gamepad
