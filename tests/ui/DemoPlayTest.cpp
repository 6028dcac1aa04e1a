// The demo: Ctrl+D from the start band, the computer's game in the well, and
// every way it ends, giving back the window's own board, labels and band.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <functional>

#include "MainWindow.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"
#include "WellCover.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

struct Window {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;

    Window() {
        w.setModalRunner([](QDialog&) { return 0; });
        w.setDocumentOpener([](const QUrl&) { return true; });
        w.loadState();
        w.showAndActivate();
        QApplication::setActiveWindow(&w);
    }

    QImage well() { return w.e1().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QString label(const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    void ctrlD() { QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier); }
    bool anyDemoTimer() {
        return w.demo().fallTimer().isActive() || w.demo().settleTimer().isActive() || w.demo().keyTimer().isActive();
    }
};

// Polls the event loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

// The demo plays: its pairs come in, its keys move them, its board settles,
// drawn in the well under the demo's band.
TEST(DemoPlay, CtrlDStartsTheComputersGameInTheWell) {
    Window win;
    const QImage before = win.well();
    win.ctrlD();
    ASSERT_TRUE(win.w.demo().running());
    EXPECT_EQ(win.w.wellCover(), WellCover::DemoBand);
    EXPECT_EQ(win.w.control().play(), Play::Idle);
    // Two pairs landed: the computer has played them where it chose.
    ASSERT_TRUE(waitFor(
        [&] {
            int blocks = 0;
            for (int i = 30; i < kCellCount; ++i) blocks += win.w.demo().state().board[i].kind != 0;
            return blocks >= 4;
        },
        20000));
    EXPECT_NE(win.well(), before);
    // The band stands beside the well: no row of the well shows its colour.
    EXPECT_TRUE(win.w.sideBand().isVisible());
    EXPECT_EQ(win.w.sideBand().words().title, QStringLiteral("デモ"));
    EXPECT_GE(win.w.sideBand().x(), win.w.e1().geometry().right());
    const QImage shown = win.well();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_NE(shown.pixel(x, y), kDemoBandColour) << "the demo's band over the well at " << x << "," << y;
    // The window's own game is untouched.
    for (const Cell& c : win.w.state().board) EXPECT_EQ(c.kind, 0);
    EXPECT_EQ(win.w.state().score, 0);
}

// Any key or click ends it and does nothing else: no game starts, no menu
// opens; the start band, the empty well and the labels of before come back.
TEST(DemoPlay, AnyKeyOrClickEndsItAndOnlyThat) {
    struct Ending {
        const char* name;
        std::function<void(Window&)> act;
    };
    const Ending endings[] = {
        {"Escape", [](Window& win) { QTest::keyClick(&win.w, Qt::Key_Escape); }},
        {"F2", [](Window& win) { QTest::keyClick(&win.w, Qt::Key_F2); }},
        {"Left", [](Window& win) { QTest::keyClick(&win.w, Qt::Key_Left); }},
        {"a letter", [](Window& win) { QTest::keyClick(&win.w, Qt::Key_A); }},
        {"Ctrl+D again", [](Window& win) { win.ctrlD(); }},
        {"a click in the well", [](Window& win) { QTest::mouseClick(&win.w.e1(), Qt::LeftButton); }},
        {"a click on the window", [](Window& win) { QTest::mouseClick(&win.w, Qt::LeftButton); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        Window win;
        const QImage start = win.well();
        win.ctrlD();
        ASSERT_TRUE(waitFor([&] { return win.w.demo().state().score > 0 || win.w.demo().state().pos1 > 20; }, 20000));
        QTest::keyClick(&win.w, Qt::Key_Shift);  // a modifier alone ends nothing
        ASSERT_TRUE(win.w.demo().running());
        e.act(win);
        EXPECT_FALSE(win.w.demo().running());
        EXPECT_FALSE(win.anyDemoTimer());
        EXPECT_EQ(win.w.control().play(), Play::Idle);
        EXPECT_FALSE(win.w.fallTimer().isActive());
        EXPECT_EQ(win.w.wellCover(), WellCover::StartBand);
        EXPECT_EQ(win.well(), start);
        EXPECT_EQ(win.label("Label2"), QStringLiteral("0"));
        EXPECT_EQ(win.label("Label3"), QStringLiteral("0"));
        EXPECT_TRUE(win.w.action(QStringLiteral("demoPlay"))->isEnabled());
    }
}

// Nobody watches: a minimised or hidden window, or one that has lost the
// keyboard to another program, ends the demo and every timer of it.
TEST(DemoPlay, EndsWhenNobodyWatches) {
    const std::function<void(Window&)> leavings[] = {
        [](Window& win) { win.w.showMinimized(); },
        [](Window& win) { win.w.hide(); },
        [](Window&) { emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive); },
    };
    for (const auto& leave : leavings) {
        Window win;
        win.ctrlD();
        ASSERT_TRUE(win.w.demo().running());
        leave(win);
        EXPECT_FALSE(win.w.demo().running());
        EXPECT_FALSE(win.anyDemoTimer());
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
}

// Only from the start band: while a game runs, is paused or is over, Ctrl+D
// and the item do nothing.
TEST(DemoPlay, NothingWhileAGameIsUnderWay) {
    Window win;
    QAction* demo = win.w.action(QStringLiteral("demoPlay"));
    win.w.action(QStringLiteral("start"))->trigger();
    EXPECT_FALSE(demo->isEnabled());
    win.ctrlD();
    EXPECT_FALSE(win.w.demo().running());
    win.w.action(QStringLiteral("stope"))->trigger();  // paused
    demo->trigger();
    EXPECT_FALSE(win.w.demo().running());
    EXPECT_EQ(win.w.control().play(), Play::Paused);
    win.w.action(QStringLiteral("start"))->trigger();  // the abort
    EXPECT_TRUE(demo->isEnabled());
    win.ctrlD();
    EXPECT_TRUE(win.w.demo().running());
}

// A demo whose game is over shows its last board a moment, then ends by
// itself: every timer of it stops and the start band comes back.
TEST(DemoPlay, EndsAMomentAfterItsGameIsOver) {
    Window win;
    win.ctrlD();
    // Every column stacked to row 1: the next spawn finds the entry taken
    // once the pair falling now has landed (balloons of one kind, no darts).
    for (int i = 10; i < kCellCount; ++i) win.w.demo().state().board[i].kind = 2;
    ASSERT_TRUE(waitFor([&] { return !win.w.demo().running(); }, 30000));
    EXPECT_FALSE(win.anyDemoTimer());
    EXPECT_EQ(win.w.wellCover(), WellCover::StartBand);
    EXPECT_EQ(win.w.control().play(), Play::Idle);
    EXPECT_EQ(win.label("Label2"), QStringLiteral("0"));
}

// A layout (a resize) redraws the demo's board, not the window's.
TEST(DemoPlay, ALayoutKeepsTheDemoInTheWell) {
    Window win;
    win.ctrlD();
    ASSERT_TRUE(waitFor(
        [&] {
            for (int i = 30; i < kCellCount; ++i)
                if (win.w.demo().state().board[i].kind != 0) return true;
            return false;
        },
        20000));
    const QImage shown = win.well();
    win.w.layOut();
    EXPECT_EQ(win.well(), shown);
    EXPECT_EQ(win.w.wellCover(), WellCover::DemoBand);
    EXPECT_TRUE(win.w.demo().running());
    QTest::keyClick(&win.w, Qt::Key_Escape);
    EXPECT_EQ(win.w.wellCover(), WellCover::StartBand);
}

}  // namespace
