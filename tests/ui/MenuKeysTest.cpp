// The keys between the game and its menu bar: a menu opened from the keyboard
// and closed again, in each way a player closes one, hands the next arrow key
// to the falling pair, never to the menu bar.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "MainWindow.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

struct Playing {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;

    Playing() {
        w.setModalRunner([](QDialog&) { return 0; });
        w.loadState();
        w.showAndActivate();
        QApplication::setActiveWindow(&w);
        w.action(QStringLiteral("start"))->trigger();
        w.stopFallClock();  // the test makes every move
        w.fallTick();       // the first pair enters at cells 4 and 5
    }
    // A key as the player presses it: to whatever holds the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = &w;
        QTest::keyClick(target, key, modifiers);
    }
    QMenu* menu(const char* name) const { return w.menuBar()->findChild<QMenu*>(QString::fromLatin1(name)); }
};

struct CloseCase {
    const char* way;
    std::function<void(Playing&)> open;
    std::function<void(Playing&)> close;
};

const CloseCase kCloseCases[] = {
    {"Alt+G, Escape", [](Playing& p) { p.press(Qt::Key_G, Qt::AltModifier); },
     [](Playing& p) { p.press(Qt::Key_Escape); }},
    {"F10, Escape", [](Playing& p) { p.press(Qt::Key_F10); }, [](Playing& p) { p.press(Qt::Key_Escape); }},
    {"Alt+G, Right to the next menu, Escape",
     [](Playing& p) {
         p.press(Qt::Key_G, Qt::AltModifier);
         p.press(Qt::Key_Right);
     },
     [](Playing& p) { p.press(Qt::Key_Escape); }},
    {"Alt+C, into the level submenu, Escape twice",
     [](Playing& p) {
         p.press(Qt::Key_C, Qt::AltModifier);
         p.press(Qt::Key_L);
     },
     [](Playing& p) {
         p.press(Qt::Key_Escape);
         p.press(Qt::Key_Escape);
     }},
    {"Alt+C, O, an item of the submenu chosen with its letter (つめる最の高速化)",
     [](Playing& p) {
         p.press(Qt::Key_C, Qt::AltModifier);
         p.press(Qt::Key_O);
     },
     [](Playing& p) { p.press(Qt::Key_T); }},
    // An open menu takes every click; one outside it closes it.
    {"Alt+G, a click on the well", [](Playing& p) { p.press(Qt::Key_G, Qt::AltModifier); },
     [](Playing& p) {
         QWidget* menu = QApplication::activePopupWidget();
         const QPoint well = p.w.e1().mapToGlobal(QPoint(10, p.w.e1().height() - 10));
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->mapFromGlobal(well));
     }},
};

TEST(MenuKeys, AClosedMenuGivesTheArrowKeysBackToThePair) {
    for (const CloseCase& c : kCloseCases) {
        SCOPED_TRACE(c.way);
        Playing p;
        ASSERT_EQ(p.w.state().pos1, 4);
        c.open(p);
        EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "no menu opened";
        c.close(p);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
        // Only what the program itself has queued: the platform here takes
        // the focus from the window as a menu closes, which a desktop does not.
        QCoreApplication::sendPostedEvents();
        EXPECT_NE(QApplication::focusWidget(), p.w.menuBar()) << "the menu bar keeps the keys";
        const int before = p.w.state().pos1;
        p.press(Qt::Key_Left);
        p.press(Qt::Key_Left);
        EXPECT_EQ(p.w.state().pos1, before - 2);
        p.press(Qt::Key_Down);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Down opened a menu";
        EXPECT_EQ(p.w.state().pos1, before - 2 + 20);
        p.w.action(QStringLiteral("stope"))->trigger();  // paused, so that nothing is left ticking
    }
}

// While a menu has the keys, its title shows highlighted: the menu bar's
// active item is the open menu's.
TEST(MenuKeys, TheMenuThatHasTheKeysIsHighlighted) {
    Playing p;
    p.press(Qt::Key_F10);
    ASSERT_EQ(QApplication::activePopupWidget(), p.menu("game"));
    EXPECT_EQ(p.w.menuBar()->activeAction(), p.menu("game")->menuAction());
    p.press(Qt::Key_Right);
    EXPECT_EQ(QApplication::activePopupWidget(), p.menu("sett"));
    EXPECT_EQ(p.w.menuBar()->activeAction(), p.menu("sett")->menuAction());
    p.press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(QApplication::focusWidget(), p.w.menuBar());
    EXPECT_EQ(p.w.menuBar()->activeAction(), nullptr) << "a title stays highlighted with no menu open";
}

}  // namespace
