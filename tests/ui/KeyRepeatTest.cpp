// The game's own key repeat: held moves repeated on its timer, the desktop's
// repeats ignored, a turn while moving, the keys let go when the window loses
// the keyboard or the game pauses; and the desktop's repeat left as it was
// with repeat=system.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include "KeyRepeat.h"
#include "MainWindow.h"
#include "OptionsMenu.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using options::KeyRepeatTiming;

namespace {

// Long enough that no repeat comes between two steps of a test on a busy machine.
constexpr KeyRepeatTiming kSlow{60000, 60000};
constexpr KeyRepeatTiming kQuick{20, 5};

struct Repeat {
    bool running = true;
    KeyRepeat repeat{[this] { return running; }};
    std::vector<PlayerAction> acted;
    Repeat() {
        QObject::connect(&repeat, &KeyRepeat::repeated, &repeat, [this](PlayerAction a) { acted.push_back(a); });
    }
};

TEST(KeyRepeat, TheLastHeldMoveRepeatsAndATurnLeavesItRepeating) {
    Repeat r;
    r.repeat.setTiming(kSlow);
    EXPECT_TRUE(r.repeat.pressed(Qt::Key_Left, PlayerAction::left, false));
    EXPECT_EQ(r.repeat.repeating(), PlayerAction::left);
    EXPECT_EQ(r.repeat.timer().interval(), kSlow.delayMs);
    EXPECT_EQ(r.repeat.timer().timerType(), Qt::PreciseTimer);
    // The desktop's repeated press and release of the held key are ignored.
    EXPECT_FALSE(r.repeat.pressed(Qt::Key_Left, PlayerAction::left, true));
    r.repeat.released(Qt::Key_Left, true);
    EXPECT_EQ(r.repeat.repeating(), PlayerAction::left);
    // A turn acts once; the move goes on repeating, through the turn's release too.
    EXPECT_TRUE(r.repeat.pressed(Qt::Key_Space, PlayerAction::turn, false));
    r.repeat.released(Qt::Key_Space, false);
    EXPECT_EQ(r.repeat.repeating(), PlayerAction::left);
    // A second move takes over; let go, the first repeats again.
    EXPECT_TRUE(r.repeat.pressed(Qt::Key_Right, PlayerAction::right, false));
    EXPECT_EQ(r.repeat.repeating(), PlayerAction::right);
    r.repeat.released(Qt::Key_Right, false);
    EXPECT_EQ(r.repeat.repeating(), PlayerAction::left);
    r.repeat.released(Qt::Key_Left, false);
    EXPECT_EQ(r.repeat.repeating(), std::nullopt);
    EXPECT_FALSE(r.repeat.timer().isActive());
    // Neither the drop nor the pause repeats, nor acts on the desktop's repeats.
    for (PlayerAction once : {PlayerAction::drop, PlayerAction::pause}) {
        EXPECT_TRUE(r.repeat.pressed(Qt::Key_Return, once, false));
        EXPECT_FALSE(r.repeat.pressed(Qt::Key_Return, once, true));
        EXPECT_EQ(r.repeat.repeating(), std::nullopt);
    }
    EXPECT_TRUE(r.acted.empty());
}

TEST(KeyRepeat, RepeatsAtItsRateUntilTheKeysGoOrTheGameStops) {
    Repeat r;
    r.repeat.setTiming(kQuick);
    r.repeat.pressed(Qt::Key_Down, PlayerAction::down, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.acted.size() >= 3; }, 5000));
    EXPECT_EQ(r.repeat.timer().interval(), kQuick.rateMs);
    EXPECT_EQ(std::count(r.acted.begin(), r.acted.end(), PlayerAction::down), static_cast<long>(r.acted.size()));
    // The window lost the keyboard: nothing is held.
    r.repeat.releaseAll();
    EXPECT_EQ(r.repeat.repeating(), std::nullopt);
    // A pause: the next repeat lets the keys go instead of acting.
    r.repeat.pressed(Qt::Key_Left, PlayerAction::left, false);
    r.running = false;
    r.acted.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.repeat.timer().isActive(); }, 5000));
    EXPECT_TRUE(r.acted.empty());
    EXPECT_EQ(r.repeat.repeating(), std::nullopt);
}

TEST(KeyRepeat, WithTheDesktopsRepeatItStandsAside) {
    Repeat r;  // repeat=system
    for (PlayerAction move : {PlayerAction::left, PlayerAction::right, PlayerAction::down, PlayerAction::turn})
        EXPECT_TRUE(r.repeat.pressed(Qt::Key_A, move, true));
    for (PlayerAction once : {PlayerAction::drop, PlayerAction::pause})
        EXPECT_FALSE(r.repeat.pressed(Qt::Key_A, once, true));
    EXPECT_FALSE(r.repeat.timer().isActive());
    EXPECT_EQ(r.repeat.repeating(), std::nullopt);
}

// The game window with `options` in its folder and a game under way, its
// first pair at cells 4 and 5; the test moves it.
struct Playing {
    ScratchFolder folder;
    QuietStderr quiet;
    std::unique_ptr<MainWindow> w;
    explicit Playing(const char* options) {
        QFile file(folder.path(QString::fromLatin1(options::kOptionsFileName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(options);
        file.close();
        w = std::make_unique<MainWindow>();
        w->setModalRunner([](QDialog&) { return 0; });
        w->loadState();
        w->showAndActivate();
        QApplication::setActiveWindow(w.get());
        w->action(QStringLiteral("start"))->trigger();
        w->fallTimer().stop();
        w->game().fallTick();
    }
    int column() const { return w->state().pos1 % 10; }
    void key(QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w.get(), &event);
    }
};

TEST(KeyRepeat, TheWindowRepeatsAHeldMoveItselfAndIgnoresTheDesktops) {
    Playing p("[keys]\nrepeat=40,10\n");
    ASSERT_EQ(p.column(), 4);
    // The desktop's repeats do nothing; the press moves once, the hold the rest.
    p.key(QEvent::KeyPress, Qt::Key_Left);
    EXPECT_EQ(p.column(), 3);
    p.key(QEvent::KeyPress, Qt::Key_Left, true);
    p.key(QEvent::KeyRelease, Qt::Key_Left, true);
    EXPECT_EQ(p.column(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.column() == 0; }, 5000)) << p.column();
    p.key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(p.w->options().options().repeat, (KeyRepeatTiming{40, 10}));

    // A turn while moving right (a few rows down, where it has room to turn):
    // the pair turns and goes on moving.
    for (int row = 0; row < 3; ++row) p.w->game().fallTick();
    p.key(QEvent::KeyPress, Qt::Key_Right);
    const int turnedFrom = p.w->state().pos2 - p.w->state().pos1;
    p.key(QEvent::KeyPress, Qt::Key_Space);
    p.key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_NE(p.w->state().pos2 - p.w->state().pos1, turnedFrom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.column() >= 4; }, 5000)) << p.column();

    // Losing the keyboard lets the key go: no release comes, and no repeat either.
    ASSERT_TRUE(p.w->input().repeat().timer().isActive());
    QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(p.w.get(), &lost);
    EXPECT_EQ(p.w->input().repeat().repeating(), std::nullopt);
    EXPECT_FALSE(p.w->input().repeat().timer().isActive());
}

TEST(KeyRepeat, APauseStopsTheRepeat) {
    Playing p("[keys]\nrepeat=40,10\n");
    p.key(QEvent::KeyPress, Qt::Key_Left);
    p.w->action(QStringLiteral("stope"))->trigger();  // F3
    ASSERT_EQ(p.w->control().play(), play::Play::Paused);
    const int at = p.column();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.w->input().repeat().timer().isActive(); }, 5000));
    EXPECT_EQ(p.w->input().repeat().repeating(), std::nullopt);
    // Resumed with Left still down: the key counts as let go until pressed anew.
    p.w->action(QStringLiteral("stope"))->trigger();
    EXPECT_FALSE(p.w->input().repeat().timer().isActive());
    EXPECT_EQ(p.column(), at);
}

// No [keys] repeat in the file: the game repeats a held move itself, quickly.
TEST(KeyRepeat, WithoutARepeatOptionTheGameRepeatsQuickly) {
    Playing p("[options]\nsound=false\n");
    EXPECT_EQ(p.w->input().repeat().timing(), options::kQuickRepeat);
    p.key(QEvent::KeyPress, Qt::Key_Left);
    p.key(QEvent::KeyPress, Qt::Key_Left, true);  // the desktop's, ignored
    EXPECT_EQ(p.column(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.column() == 0; }, 5000)) << p.column();
    p.key(QEvent::KeyRelease, Qt::Key_Left);
}

TEST(KeyRepeat, WithTheSystemRepeatTheDesktopsRepeatsMove) {
    Playing p("[keys]\nrepeat=system\n");
    p.key(QEvent::KeyPress, Qt::Key_Left);
    p.key(QEvent::KeyPress, Qt::Key_Left, true);
    p.key(QEvent::KeyPress, Qt::Key_Left, true);
    EXPECT_EQ(p.column(), 1);
    EXPECT_FALSE(p.w->input().repeat().timer().isActive());  // nothing of the game's own
}

}  // namespace
