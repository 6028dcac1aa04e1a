// The gamepad watcher with SDL's virtual joystick: the controllers are read
// on a timer only while a game is played; otherwise the watcher sleeps until
// a device file has input.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "GamepadWatcher.h"
#include "VirtualPad.h"

using namespace zuneko::gamepad;

namespace {

// VirtualPad (VirtualPad.h) stands for a controller, which has no device file.

template <class Condition>
bool waitFor(Condition condition) {
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(GamepadWatcher, ReadsOnATimerOnlyWhileAGameIsPlayedAndOtherwiseWakesAtInput) {
    int argc = 1;
    char name[] = "gamepad_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    const QString devices = root.filePath(QStringLiteral("dev-input"));
    QDir().mkpath(devices);
    QFile node(devices + QStringLiteral("/js0"));  // a controller is there: the module is loaded at the start
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    QStringList warnings;
    GamepadWatcher watcher(nullptr, {devices, root.filePath(QStringLiteral("class-input")), ZUNEKO_GAMEPAD_MODULE},
                           [&](const QString& line) { warnings << line; });
    std::vector<PadAction> acts;
    QObject::connect(&watcher, &GamepadWatcher::act, [&](PadAction action) { acts.push_back(action); });
    watcher.start();
    ASSERT_TRUE(watcher.moduleLoaded()) << warnings.join(QLatin1Char('\n')).toStdString();
    VirtualPad pad;
    const auto acted = [&](PadAction action) { return std::find(acts.begin(), acts.end(), action) != acts.end(); };

    // At the title, a controller connected: nothing on a timer.
    QCoreApplication::processEvents();
    EXPECT_FALSE(watcher.reading());

    // A game played: read on the timer, a press acts.
    watcher.setPlaying(true);
    EXPECT_TRUE(watcher.reading());
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(waitFor([&] { return acted(PadAction::turn); }));
    pad.button(SDL_CONTROLLER_BUTTON_A, false);

    // Paused: no timer. A press waits for input on a device file (a pipe
    // stands in for the controller's, which a virtual one has not) ...
    watcher.setPlaying(false);
    EXPECT_FALSE(watcher.reading());
    const QByteArray fifo = QFile::encodeName(root.filePath(QStringLiteral("event-pipe")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    watcher.wakeOn({QFile::decodeName(fifo)});
    ASSERT_EQ(watcher.wakeFiles(), 1);
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    acts.clear();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(acts.empty()) << "read with no input on a device file";
    // ... and is taken at the first input there, still without a timer.
    ASSERT_EQ(::write(writer, "x", 1), 1);
    EXPECT_TRUE(waitFor([&] { return acted(PadAction::pause); }));
    EXPECT_FALSE(watcher.reading());
    pad.button(SDL_CONTROLLER_BUTTON_START, false);

    // A device file that ends watches no more.
    ::close(writer);
    EXPECT_TRUE(waitFor([&] { return watcher.wakeFiles() == 0; }));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
