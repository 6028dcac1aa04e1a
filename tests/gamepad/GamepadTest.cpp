// The gamepad seen from the game: a controller found without SDL, the module
// loaded only once one is there, and its controls as the player's actions.
// This program links no SDL, so that its mapped libraries show what the
// watcher loaded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ControllerPresence.h"
#include "GamepadModule.h"
#include "GamepadWatcher.h"
#include "PadActions.h"

using namespace zuneko;
using namespace zuneko::gamepad;

namespace {

// A device folder and a class folder as the kernel shows them.
struct FakeDevices {
    QTemporaryDir root;
    QString devices() const { return root.filePath(QStringLiteral("dev-input")); }
    QString classes() const { return root.filePath(QStringLiteral("class-input")); }
    FakeDevices() {
        QDir(root.path()).mkpath(QStringLiteral("dev-input"));
        QDir(root.path()).mkpath(QStringLiteral("class-input"));
    }
    void node(const QString& name) const {
        QFile file(devices() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An input device whose buttons the kernel describes by `keys`.
    void eventDevice(const QString& name, const QByteArray& keys) const {
        node(name);
        const QString capabilities = classes() + QLatin1Char('/') + name + QStringLiteral("/device/capabilities");
        QDir().mkpath(capabilities);
        QFile file(capabilities + QStringLiteral("/key"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(keys + "\n");
    }
};

bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(Gamepad, AControllerIsKnownByItsNodeOrItsButtonsWithoutSdl) {
    FakeDevices fake;
    EXPECT_FALSE(controllerPresent(fake.devices(), fake.classes()));
    // A keyboard (keys, no buttons of a pad) and a mouse.
    fake.eventDevice(QStringLiteral("event0"), "1000000 0 0 0 0 0 0 0 0 0 0 0 ffffffffffffffff ffffffffffffffff");
    fake.eventDevice(QStringLiteral("event1"), "1f0000 0 0 0 0");  // the mouse's buttons, 0x110 up
    fake.node(QStringLiteral("mouse0"));
    EXPECT_FALSE(controllerPresent(fake.devices(), fake.classes()));
    // A pad: BTN_SOUTH (0x130) and its neighbours, bit 48 of the fifth word.
    fake.eventDevice(QStringLiteral("event7"), "7fdb000000000000 0 0 0 0");
    EXPECT_TRUE(controllerPresent(fake.devices(), fake.classes()));

    FakeDevices joystickOnly;
    joystickOnly.node(QStringLiteral("js0"));
    EXPECT_TRUE(controllerPresent(joystickOnly.devices(), joystickOnly.classes()));
}

// Until a controller comes, nothing of the gamepad is loaded and nothing
// polls; a controller that is plugged in is seen and the module loaded.
TEST(Gamepad, TheModuleIsLoadedOnlyWhenAControllerComes) {
    FakeDevices fake;
    QStringList warnings;
    GamepadPlaces places{fake.devices(), fake.classes(), QStringLiteral(ZUNEKO_GAMEPAD_MODULE)};
    GamepadWatcher watcher(nullptr, places, [&](const QString& line) { warnings << line; });
    watcher.start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(watcher.moduleLoaded());
    EXPECT_FALSE(watcher.reading());
    EXPECT_FALSE(mapped("libSDL2"));
    EXPECT_FALSE(mapped(kZunekoPadFileName));

    fake.node(QStringLiteral("js0"));
    const QDeadlineTimer deadline(10000);
    while (!watcher.moduleLoaded() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(watcher.moduleLoaded());
    EXPECT_TRUE(mapped("libSDL2"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(Gamepad, AModuleThatCannotBeLoadedIsSaidOnceAndTheKeysGoOn) {
    FakeDevices fake;
    fake.node(QStringLiteral("js0"));
    QStringList warnings;
    GamepadPlaces places{fake.devices(), fake.classes(), fake.root.filePath(QStringLiteral("missing.so"))};
    GamepadWatcher watcher(nullptr, places, [&](const QString& line) { warnings << line; });
    watcher.start();
    watcher.start();  // looked for again, as at each change of the folder
    EXPECT_FALSE(watcher.moduleLoaded());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QLatin1String("missing.so")));
}

constexpr unsigned bit(int control) { return 1u << control; }

TEST(Gamepad, ControlsBecomeActionsAndMovesRepeatWhileHeld) {
    const struct {
        unsigned held, pressed;
        int elapsedMs;
        std::vector<PadAction> actions;
    } steps[] = {
        {bit(ZUNEKO_PAD_LEFT), bit(ZUNEKO_PAD_LEFT), 16, {PadAction::left}},
        {bit(ZUNEKO_PAD_LEFT), 0, 100, {}},
        {bit(ZUNEKO_PAD_LEFT), 0, 100, {PadAction::left}},  // at the delay
        {bit(ZUNEKO_PAD_LEFT), 0, 30, {}},
        {bit(ZUNEKO_PAD_LEFT), 0, 30, {PadAction::left}},    // then every interval
        {bit(ZUNEKO_PAD_LEFT), 0, 1000, {PadAction::left}},  // one at most after a late look
        {0, 0, 16, {}},
        {bit(ZUNEKO_PAD_UP), bit(ZUNEKO_PAD_UP), 16, {PadAction::drop}},
        {bit(ZUNEKO_PAD_UP), 0, 1000, {}},  // the drop does not repeat
        {bit(ZUNEKO_PAD_DOWN) | bit(ZUNEKO_PAD_RIGHT),
         bit(ZUNEKO_PAD_DOWN) | bit(ZUNEKO_PAD_RIGHT),
         16,
         {PadAction::right, PadAction::down}},
        {0, bit(ZUNEKO_PAD_A), 16, {PadAction::turn}},  // pressed and let go between two looks
        {bit(ZUNEKO_PAD_B), bit(ZUNEKO_PAD_B), 16, {PadAction::turn}},
        {bit(ZUNEKO_PAD_B), 0, 1000, {}},
        {0, bit(ZUNEKO_PAD_START), 16, {PadAction::pause}},
        {0, bit(ZUNEKO_PAD_BACK), 16, {PadAction::start}},
    };
    PadActions pad;
    int n = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(pad.take(step.held, step.pressed, step.elapsedMs), step.actions) << "step " << n;
        ++n;
    }
}

}  // namespace
