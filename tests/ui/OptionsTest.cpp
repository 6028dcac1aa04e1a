// The options menu and what it changes in the game window: the file written
// at once, the player's keys and their window, the landing guide, the sound
// switch and full screen.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QFontInfo>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "KeyBindingDialog.h"
#include <QCheckBox>
#include <QSpinBox>
#include "MainWindow.h"
#include "OptionsMenu.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The game window started in a scratch folder holding `options` as
// zuneko-options.ini (none when empty), with what it says on standard error.
struct Window {
    ScratchFolder folder;
    std::unique_ptr<MainWindow> w;
    QStringList messages;
    std::function<void(QDialog&)> onModal;
    std::string said;

    explicit Window(const char* options = "") {
        if (*options) {
            QFile file(folder.path(QString::fromLatin1(options::kOptionsFileName)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(options);
        }
        testing::internal::CaptureStderr();
        w = std::make_unique<MainWindow>();
        w->setModalRunner([this](QDialog& d) {
            if (onModal) onModal(d);
            return 0;
        });
        w->setMessageShower([this](QWidget*, const QString& text) { messages << text; });
        w->loadState();
        w->showAndActivate();
        QApplication::setActiveWindow(w.get());
    }
    ~Window() { stderrText(); }
    const std::string& stderrText() {
        if (capturing) said = testing::internal::GetCapturedStderr();
        capturing = false;
        return said;
    }
    QAction* option(const char* name) const { return w->options().item(QString::fromLatin1(name)); }
    QString optionsFile() const { return fileText(folder.path(QString::fromLatin1(options::kOptionsFileName))); }
    QString settingsFile() const { return fileText(folder.path(QStringLiteral("zuneko0.ini"))); }
    // A game begun and its first pair spawned.
    void spawn() {
        w->action(QStringLiteral("start"))->trigger();
        w->stopFallClock();  // the test moves the pair itself
        w->fallTick();
        ASSERT_EQ(w->state().pos1, 4);
    }
    // The well as it shows, the guide included.
    QImage well() { return w->e1().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    double drawnShare(const QImage& shown, int index) const {
        const int cell = shown.width() / 10;
        int drawn = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                drawn += qGray(shown.pixel((index % 10) * cell + x, (index / 10) * cell + y)) > 20;
        return static_cast<double>(drawn) / (cell * cell);
    }
    bool cellShowsSomething(const QImage& shown, int index) const {
        const int cell = shown.width() / 10;
        const QRect r((index % 10) * cell, (index / 10) * cell, cell, cell);
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x)
                if (qGray(shown.pixel(x, y)) > 20) return true;
        return false;
    }

private:
    bool capturing = true;
};

TEST(Options, TheMenuComesAfterTheGamesOwnWithItsItems) {
    Window s;
    const QList<QAction*> menus = s.w->menuBar()->actions();
    // The game's own three menus, then the options; menus of later additions follow it.
    ASSERT_GE(menus.size(), 4);
    QAction* const optionsMenu = menus[3];
    EXPECT_EQ(optionsMenu->text(), QStringLiteral("環境設定(&O)"));
    const struct {
        const char* name;
        const char* caption;
        bool checked;
    } items[] = {
        {"sound", "効果音(&S)", true},           {"landingGuide", "落下位置ガイド(&G)", false},
        {"fullScreen", "全画面表示(&F)", false}, {"keepGame", "終了時にゲームを残す(&R)", true},
        {"keys", "キー設定(&K)...", false},
    };
    for (const auto& item : items) {
        QAction* action = s.option(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_TRUE(optionsMenu->menu()->actions().contains(action)) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }
    EXPECT_EQ(s.option("fullScreen")->shortcut(), QKeySequence(Qt::Key_F11));
    // A player who never opens the menu gets no file.
    EXPECT_FALSE(QFile::exists(s.folder.path(QString::fromLatin1(options::kOptionsFileName))));
}

TEST(Options, EveryChangeIsWrittenAtOnceAndReadAtTheNextStart) {
    QByteArray written;
    {
        Window s("[options]\nsound=false\n[mine]\nkept=yes\n");
        EXPECT_FALSE(s.option("sound")->isChecked());
        for (const char* name : {"sound", "landingGuide"}) {
            s.option(name)->trigger();
            const QSettings file(s.folder.path(QString::fromLatin1(options::kOptionsFileName)), QSettings::IniFormat);
            EXPECT_EQ(file.value(QStringLiteral("options/") + QString::fromLatin1(name)).toString(),
                      QStringLiteral("true"))
                << name;
        }
        EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("kept=yes")));
        written = s.optionsFile().toUtf8();
    }
    Window again(written.constData());
    EXPECT_TRUE(again.option("sound")->isChecked());
    EXPECT_TRUE(again.option("landingGuide")->isChecked());
}

TEST(Options, ThePlayersKeysActBesideTheKeysOfOld) {
    Window s("[keys]\nleft=A\nright=D\nturn=W\ndown=S\ndrop=Return\n");
    s.spawn();
    QTest::keyClick(s.w.get(), Qt::Key_A);
    EXPECT_EQ(s.w->state().pos1, 3);
    QTest::keyClick(s.w.get(), Qt::Key_Left);  // the key of old still works
    EXPECT_EQ(s.w->state().pos1, 2);
    QTest::keyClick(s.w.get(), Qt::Key_D);
    EXPECT_EQ(s.w->state().pos1, 3);
    QTest::keyClick(s.w.get(), Qt::Key_S);
    EXPECT_EQ(s.w->state().pos1, 23);
    QTest::keyClick(s.w.get(), Qt::Key_W);
    EXPECT_EQ(s.w->state().pos2, 33);  // turned below block 1
    QTest::keyClick(s.w.get(), Qt::Key_Return);
    EXPECT_EQ(s.w->state().pos1, 183);  // dropped down onto the floor, standing on block 2
    EXPECT_EQ(s.w->state().pos2, 193);
    EXPECT_EQ(s.stderrText().find(options::kOptionsFileName), std::string::npos) << s.stderrText();
}

TEST(Options, AKeyTextThatNamesNoKeyIsTheDefaultWithOneWarning) {
    Window s("[keys]\nleft=Ctrl+Nothing\ndrop=X, Y\n");
    EXPECT_EQ(s.w->options().bindings().key(KeyAction::left), QKeyCombination(Qt::Key_Left));
    EXPECT_EQ(s.w->options().bindings().key(KeyAction::drop), QKeyCombination(Qt::Key_Return));
    std::string said;
    for (const QString& line : QString::fromStdString(s.stderrText()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(options::kOptionsFileName))) said += line.toStdString() + "\n";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("keys/left=Ctrl+Nothing"), std::string::npos) << said;
}

// Keys the key window would refuse (a menu's key, a key of another action, a
// modifier alone) go back to their defaults, all named in one line; the
// player's other keys stand, and a change of another option keeps the file's
// text as the player wrote it.
TEST(Options, KeysThatClashAreTheDefaultsWithOneWarningNamingThem) {
    Window s("[keys]\nleft=F2\npause=F5\nturn=Alt\ndown=S\nright=Down\ndrop=S\n");
    const KeyBindings& keys = s.w->options().bindings();
    EXPECT_EQ(keys.key(KeyAction::left), QKeyCombination(Qt::Key_Left));
    EXPECT_EQ(keys.key(KeyAction::pause), QKeyCombination(Qt::Key_F3));
    EXPECT_EQ(keys.key(KeyAction::turn), QKeyCombination(Qt::Key_Space));
    EXPECT_EQ(keys.key(KeyAction::right), QKeyCombination(Qt::Key_Right));
    EXPECT_EQ(keys.key(KeyAction::down), QKeyCombination(Qt::Key_S));
    EXPECT_EQ(keys.key(KeyAction::drop), QKeyCombination(Qt::Key_Return));
    std::string said;
    for (const QString& line : QString::fromStdString(s.stderrText()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(options::kOptionsFileName))) said += line.toStdString() + "\n";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    for (const char* named : {"left=F2", "pause=F5", "turn=Alt", "right=Down", "drop=S"})
        EXPECT_NE(said.find(named), std::string::npos) << named << " not named in: " << said;
    s.option("sound")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("left=F2\n"))) << s.optionsFile().toStdString();
}

// With the desktop's repeat, the drop key held down does not drop the next
// pair at once as well; a held move key repeats as the desktop says.
TEST(Options, AHeldDropKeyDoesNotRepeat) {
    Window s;
    s.option("repeatSystem")->trigger();
    s.spawn();
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(s.w.get(), &held);
    EXPECT_EQ(s.w->state().pos1, 4);
    QKeyEvent heldLeft(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(s.w.get(), &heldLeft);
    EXPECT_EQ(s.w->state().pos1, 3);
}

TEST(Options, TheKeyWindowTakesAKeyRefusesOneInUseAndRestoresTheDefaults) {
    Window s;
    s.spawn();
    bool shown = false;
    s.onModal = [&](QDialog& d) {
        shown = true;
        auto& dialog = dynamic_cast<KeyBindingDialog&>(d);
        dialog.setMessageShower([&](QWidget*, const QString& text) { s.messages << text; });
        // A key in use elsewhere is refused with a message naming its use.
        const struct {
            Qt::Key key;
            const char* use;
        } refused[] = {{Qt::Key_Right, "右へ移動"}, {Qt::Key_F2, "スタート"}, {Qt::Key_Return, "一気に落とす"}};
        for (const auto& r : refused) {
            dialog.keyButton(KeyAction::left)->click();
            ASSERT_EQ(dialog.waiting(), KeyAction::left);
            QTest::keyClick(&dialog, r.key);
            EXPECT_FALSE(dialog.waiting());
            ASSERT_FALSE(s.messages.isEmpty());
            EXPECT_TRUE(s.messages.last().contains(QString::fromUtf8(r.use))) << s.messages.last().toStdString();
            EXPECT_EQ(dialog.bindings().key(KeyAction::left), QKeyCombination(Qt::Key_Left));
        }
        // Esc stops the wait; any other key is taken and written at once.
        dialog.keyButton(KeyAction::left)->click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.waiting());
        dialog.keyButton(KeyAction::left)->click();
        QTest::keyClick(&dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.keyButton(KeyAction::left)->text(), keyLabel(QKeyCombination(Qt::Key_Tab)));
        EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("left=Tab"))) << s.optionsFile().toStdString();
        dialog.keyButton(KeyAction::drop)->click();
        QTest::keyClick(&dialog, Qt::Key_Z, Qt::ShiftModifier);
        EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("drop=Shift+Z"))) << s.optionsFile().toStdString();
    };
    s.option("keys")->trigger();
    ASSERT_TRUE(shown);
    // The window opened over a paused game.
    EXPECT_EQ(s.w->control().play(), Play::Paused);
    s.w->action(QStringLiteral("stope"))->trigger();
    QTest::keyClick(s.w.get(), Qt::Key_Tab);
    EXPECT_EQ(s.w->state().pos1, 3);

    s.onModal = [&](QDialog& d) { dynamic_cast<KeyBindingDialog&>(d).defaultsButton()->click(); };
    s.option("keys")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("left=Left")));
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("drop=Return")));
}

// The keys that buttons and focus moves would take for themselves reach the
// waiting action all the same, pressed where the keys go: on the button that
// has the focus. A key already in use is refused with a message, never
// turned into a focus move or a click; Esc stops the wait and, with nothing
// waiting, closes the window.
TEST(Options, TheKeyWindowTakesSpaceArrowsAndTabFromTheFocusedButton) {
    ScratchFolder folder;
    KeyBindingDialog dialog(KeyBindings::defaults());
    QStringList messages;
    dialog.setMessageShower([&](QWidget*, const QString& text) { messages << text; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const struct {
        KeyAction action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* refusedFor;  // the use named in the message, or nullptr when taken
    } cases[] = {
        {KeyAction::turn, Qt::Key_Up, Qt::NoModifier, nullptr},
        {KeyAction::turn, Qt::Key_Space, Qt::NoModifier, nullptr},
        {KeyAction::left, Qt::Key_Left, Qt::NoModifier, nullptr},
        {KeyAction::down, Qt::Key_Down, Qt::NoModifier, nullptr},
        {KeyAction::drop, Qt::Key_Up, Qt::ShiftModifier, nullptr},
        {KeyAction::pause, Qt::Key_Tab, Qt::NoModifier, nullptr},
        {KeyAction::right, Qt::Key_Left, Qt::NoModifier, "左へ移動"},
        {KeyAction::drop, Qt::Key_Space, Qt::NoModifier, "回転"},
        {KeyAction::left, Qt::Key_Down, Qt::NoModifier, "落とす"},
        // A menu's shortcut is refused with its modifiers, and only with them.
        {KeyAction::drop, Qt::Key_D, Qt::ControlModifier, "デモプレイ"},
        {KeyAction::down, Qt::Key_D, Qt::NoModifier, nullptr},
        {KeyAction::drop, Qt::Key_F2, Qt::ShiftModifier, nullptr},
        {KeyAction::turn, Qt::Key_F11, Qt::NoModifier, "全画面表示"},
        // The pause key may be F3, which stops and restarts as it does.
        {KeyAction::pause, Qt::Key_F3, Qt::NoModifier, nullptr},
        {KeyAction::drop, Qt::Key_F3, Qt::NoModifier, "「ストップ」(F3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        QPushButton* button = dialog.keyButton(c.action);
        button->setFocus();
        const QKeyCombination before = dialog.bindings().key(c.action);
        const qsizetype said = messages.size();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(dialog.waiting(), c.action);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_FALSE(dialog.waiting());
        EXPECT_EQ(QApplication::focusWidget(), button) << "the key moved the focus";
        if (c.refusedFor) {
            ASSERT_EQ(messages.size(), said + 1);
            EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.refusedFor))) << messages.last().toStdString();
            EXPECT_EQ(dialog.bindings().key(c.action), before);
        } else {
            EXPECT_EQ(messages.size(), said) << messages.join('|').toStdString();
            EXPECT_EQ(dialog.bindings().key(c.action), QKeyCombination(c.modifiers, c.key));
        }
    }
    // Esc while waiting keeps the key and the window; then it closes the window.
    dialog.keyButton(KeyAction::left)->setFocus();
    QTest::mouseClick(dialog.keyButton(KeyAction::left), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.waiting());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.bindings().key(KeyAction::left), QKeyCombination(Qt::Key_Left));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// The practice floor is chosen in the menu and written at once; "練習"
// shows while a game begun with it is in play, and its game over asks for no
// name, however good the score.
TEST(Options, APracticeGameIsMarkedAndKeptOutOfTheRanking) {
    Window s("[options]\npracticeFloor=60\n");
    EXPECT_TRUE(s.option("practiceFloor60")->isChecked());
    s.option("practiceFloor80")->trigger();
    EXPECT_TRUE(s.option("practiceFloor80")->isChecked());
    EXPECT_FALSE(s.option("practiceFloor60")->isChecked());
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("practiceFloor=80"))) << s.optionsFile().toStdString();
    EXPECT_TRUE(s.w->practiceLabel()->isHidden());

    s.spawn();
    EXPECT_EQ(s.w->state().practiceFloor, 80);
    EXPECT_FALSE(s.w->practiceLabel()->isHidden());
    EXPECT_EQ(s.w->practiceLabel()->text(), QStringLiteral("練習"));
    EXPECT_TRUE(s.w->practiceLabel()->parentWidget()->rect().contains(s.w->practiceLabel()->geometry()));
    QStringList modals;
    s.onModal = [&](QDialog& d) { modals << QString::fromLatin1(d.metaObject()->className()); };
    auto gameOver = [&] {  // the next spawn finds an entry cell taken
        s.w->state().pairActive = 0;
        s.w->state().board[4].kind = 1;
        s.w->game().fallTick();
        ASSERT_EQ(s.w->control().play(), Play::Over);
    };
    s.w->state().score = 5;  // a place in the empty tables of the scratch folder
    gameOver();
    EXPECT_TRUE(modals.isEmpty()) << modals.join(' ').toStdString();
    EXPECT_FALSE(s.w->practiceLabel()->isHidden()) << "the finished game is still there";
    EXPECT_FALSE(QFile::exists(s.folder.path(QStringLiteral("zuneko3.ini"))));

    s.option("practiceFloor0")->trigger();
    s.w->action(QStringLiteral("start"))->trigger();  // F2 clears the board
    EXPECT_TRUE(s.w->practiceLabel()->isHidden());
    s.spawn();
    EXPECT_TRUE(s.w->practiceLabel()->isHidden());
    s.w->state().score = 5;
    gameOver();
    EXPECT_EQ(modals, QStringList{QStringLiteral("zuneko::dialogs::NameEntryWindow")})
        << "a ranked game asks for the name";
}

// The key repeat in the key window: the game's quick repeat at first;
// unticked, the desktop's; ticked, the game repeats with the delay and rate
// shown, written at once and in force at once; "標準に戻す" brings back the
// quick repeat.
TEST(Options, TheKeyWindowSetsTheGamesOwnKeyRepeat) {
    Window s;
    EXPECT_EQ(s.w->input().repeat().timing(), options::kQuickRepeat) << "no file: the game's quick repeat";
    s.onModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<KeyBindingDialog&>(d);
        EXPECT_TRUE(dialog.ownRepeatBox()->isChecked());
        EXPECT_EQ(dialog.repeat(), options::kQuickRepeat);
        dialog.ownRepeatBox()->setChecked(false);
        EXPECT_FALSE(dialog.repeatDelayBox()->isEnabled());
        EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=system"))) << s.optionsFile().toStdString();
        dialog.ownRepeatBox()->setChecked(true);
        EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=170,50"))) << s.optionsFile().toStdString();
        dialog.repeatDelayBox()->setValue(150);
        dialog.repeatRateBox()->setValue(40);
        // Out of bounds is held at the bounds.
        dialog.repeatRateBox()->setValue(0);
        EXPECT_EQ(dialog.repeat(), (options::KeyRepeatTiming{150, options::kLeastRepeatMs}));
        dialog.repeatRateBox()->setValue(40);
    };
    s.option("keys")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=150,40"))) << s.optionsFile().toStdString();
    EXPECT_EQ(s.w->input().repeat().timing(), (options::KeyRepeatTiming{150, 40}));
    EXPECT_TRUE(s.option("repeatOwn")->isChecked()) << "the menu shows the player's own timing";

    s.onModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<KeyBindingDialog&>(d);
        EXPECT_TRUE(dialog.ownRepeatBox()->isChecked());
        EXPECT_EQ(dialog.repeatDelayBox()->value(), 150);
        dialog.defaultsButton()->click();
        EXPECT_EQ(dialog.repeat(), options::kQuickRepeat);
    };
    s.option("keys")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=170,50"))) << s.optionsFile().toStdString();
    EXPECT_EQ(s.w->input().repeat().timing(), options::kQuickRepeat);
}

// The key repeat's own submenu: the desktop's, the quick one, or the
// player's own (which opens the key window); each written and in force at once.
TEST(Options, TheRepeatMenuChoosesTheDesktopsTheQuickOrTheOwnRepeat) {
    Window s;
    EXPECT_TRUE(s.option("repeatQuick")->isChecked());
    EXPECT_FALSE(s.option("repeatSystem")->isChecked());
    s.option("repeatSystem")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=system"))) << s.optionsFile().toStdString();
    EXPECT_FALSE(s.w->input().repeat().own());
    EXPECT_TRUE(s.option("repeatSystem")->isChecked());
    s.option("repeatQuick")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("repeat=170,50"))) << s.optionsFile().toStdString();
    EXPECT_EQ(s.w->input().repeat().timing(), options::kQuickRepeat);

    bool opened = false;
    s.onModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<KeyBindingDialog&>(d);
        opened = true;
        dialog.repeatDelayBox()->setValue(200);
    };
    s.option("repeatOwn")->trigger();
    EXPECT_TRUE(opened) << "the player's own timing is set in the key window";
    EXPECT_EQ(s.w->input().repeat().timing(), (options::KeyRepeatTiming{200, 50}));
    EXPECT_TRUE(s.option("repeatOwn")->isChecked());
    EXPECT_FALSE(s.option("repeatQuick")->isChecked());
}

// The language: its item reads in both languages; a choice is written at once
// and said, in both languages, to hold from the next start.
TEST(Options, TheLanguageItemReadsInBothLanguagesAndHoldsFromTheNextStart) {
    Window s;
    EXPECT_TRUE(s.option("language")->text().contains(QStringLiteral("言語")));
    EXPECT_TRUE(s.option("language")->text().contains(QStringLiteral("Language")));
    EXPECT_TRUE(s.option("ja")->isChecked());
    s.option("en")->trigger();
    EXPECT_TRUE(s.option("en")->isChecked());
    EXPECT_FALSE(s.option("ja")->isChecked());
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("language=en"))) << s.optionsFile().toStdString();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_TRUE(s.messages[0].contains(QStringLiteral("次の起動")));
    EXPECT_TRUE(s.messages[0].contains(QStringLiteral("next time")));
    // The texts stay as they are for this run.
    EXPECT_EQ(s.w->action(QStringLiteral("start"))->text(), QStringLiteral("スタート(&B)"));
    s.option("en")->trigger();  // chosen again: nothing more to say
    EXPECT_EQ(s.messages.size(), 1);
    s.option("ja")->trigger();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("language=ja")));
}

TEST(Options, TheGuideShowsWhereThePairWouldRestAndFollowsIt) {
    Window s("[options]\nlandingGuide=true\n");
    s.spawn();
    QImage shown = s.well();
    EXPECT_TRUE(s.cellShowsSomething(shown, 194));
    EXPECT_TRUE(s.cellShowsSomething(shown, 195));
    EXPECT_FALSE(s.cellShowsSomething(shown, 196));
    QTest::keyClick(s.w.get(), Qt::Key_Right);
    shown = s.well();
    EXPECT_FALSE(s.cellShowsSomething(shown, 194));
    EXPECT_TRUE(s.cellShowsSomething(shown, 196));
    // An outline, not a block: most of a guide's cell stays black (in small
    // cells the outline's edge pixels take up to nearly half), while a block
    // (here the plain square of a missing picture) fills its own.
    EXPECT_LT(s.drawnShare(shown, 196), 0.5);
    EXPECT_GT(s.drawnShare(shown, 6), 0.9);
    // Gone at the landing, and when the menu turns it off.
    QTest::keyClick(s.w.get(), Qt::Key_Return);
    s.w->fallTick();  // the landing on the floor
    s.w->settleTick();
    EXPECT_TRUE(s.w->e1().guide().empty());
    s.w->settleTick();
    s.w->fallTick();  // the next pair
    EXPECT_FALSE(s.w->e1().guide().empty());
    s.option("landingGuide")->trigger();
    EXPECT_TRUE(s.w->e1().guide().empty());
}

TEST(Options, WithoutTheGuideTheWellShowsOnlyTheBlocks) {
    Window s;
    s.spawn();
    const QImage shown = s.well();
    for (int i = 10; i < kCellCount; ++i) EXPECT_FALSE(s.cellShowsSomething(shown, i)) << "cell " << i;
}

// With the sound off the clap is neither played nor its module looked for;
// with it on, the module is looked for (and here, not found) as the game begins.
TEST(Options, WithTheSoundOffTheSoundModuleIsNeverLoaded) {
    for (const bool on : {false, true}) {
        Window s(on ? "" : "[options]\nsound=false\n");
        s.spawn();
        // A dart of kind 5 dropped onto its balloon: one burst, one clap.
        s.w->state().board[194].kind = 1;
        s.w->state().board[4].kind = 5;
        QTest::keyClick(s.w.get(), Qt::Key_Return);
        for (int step = 0; step < 10 && s.w->settleTimer().isActive(); ++step) s.w->settleTick();
        ASSERT_EQ(s.w->erasedText(), QStringLiteral("1"));
        QCoreApplication::processEvents();
        const bool lookedFor = s.stderrText().find("sound") != std::string::npos;
        EXPECT_EQ(lookedFor, on) << s.stderrText();
    }
}

TEST(Options, FullScreenFillsTheScreenAndTheSettingsKeepTheHeightBefore) {
    Window s;
    const QString before = s.settingsFile();
    const QSize normal = s.w->size();
    QTest::keyClick(s.w.get(), Qt::Key_F11);
    EXPECT_TRUE(s.option("fullScreen")->isChecked());
    const QRect screen = s.w->screen()->geometry();
    EXPECT_EQ(s.w->geometry(), screen);
    EXPECT_GT(s.w->e1().height(), normal.height() - s.w->menuBar()->height()) << "the well did not grow";
    EXPECT_EQ(s.w->e1().width() * 2, s.w->e1().height());
    // The column's words grow with the well: captions, counters and the preview's caption.
    const double grown = static_cast<double>(s.w->e1().height()) / (normal.height() - s.w->menuBar()->height());
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        const QLabel* label = s.w->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_GT(QFontInfo(label->font()).pixelSize(), 12 * (grown * 0.8)) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name << ": the words are cut";
        EXPECT_GE(label->x(), s.w->e1().geometry().right()) << name << ": over the well";
        EXPECT_LE(label->geometry().right(), s.w->width()) << name;
    }
    s.w->action(QStringLiteral("zyou"))->trigger();  // writes the settings
    const QString during = s.settingsFile();
    // Height, left and top as they were before full screen.
    EXPECT_EQ(during.section(QLatin1Char('.'), 13, 15), before.section(QLatin1Char('.'), 13, 15))
        << during.toStdString();
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("fullScreen=true")));
    const int grownFont = QFontInfo(s.w->findChild<QLabel*>(QStringLiteral("Label2"))->font()).pixelSize();
    QTest::keyClick(s.w.get(), Qt::Key_F11);
    EXPECT_EQ(s.w->size(), normal);
    EXPECT_LT(QFontInfo(s.w->findChild<QLabel*>(QStringLiteral("Label2"))->font()).pixelSize(), grownFont)
        << "back to the window's words";
    EXPECT_TRUE(s.optionsFile().contains(QStringLiteral("fullScreen=false")));
}

}  // namespace

namespace {

// A compositor leaves full screen in its own time, and may hand the window
// its full-screen size once more after the program asked for the size from
// before: the window goes back to that size, and the settings keep the place
// and height from before.
TEST(Options, LeavingFullScreenKeepsTheSizeBeforeWhateverTheCompositorSendsLate) {
    Window s;
    const QString before = s.settingsFile();
    const QSize normal = s.w->size();
    QTest::keyClick(s.w.get(), Qt::Key_F11);
    QTest::keyClick(s.w.get(), Qt::Key_F11);
    s.w->resize(s.w->screen()->geometry().size());  // the compositor's late configure
    EXPECT_EQ(s.w->size(), normal);
    s.w->action(QStringLiteral("zyou"))->trigger();  // writes the settings
    EXPECT_EQ(s.settingsFile().section(QLatin1Char('.'), 13, 15), before.section(QLatin1Char('.'), 13, 15))
        << s.settingsFile().toStdString();
}

}  // namespace
