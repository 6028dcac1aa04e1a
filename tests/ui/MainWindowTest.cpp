// The main window as the player meets it: menus, shortcuts, keys, the
// pauses around the small windows, the settings it writes, the game over.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "AboutBox.h"
#include "DocumentOpener.h"
#include "EndOnSignals.h"
#include "IntervalDialog.h"
#include "KeptGame.h"
#include "OptionsMenu.h"
#include "MainWindow.h"
#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"
#include "Twips.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
}

struct Started {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;
    QStringList modals;  // class names of the windows shown modally
    std::function<void(QDialog&)> onModal;

    Started() {
        w.setModalRunner([this](QDialog& d) {
            modals << QString::fromLatin1(d.metaObject()->className());
            if (onModal) onModal(d);
            return 0;
        });
        w.loadState();
        w.showAndActivate();
        QApplication::setActiveWindow(&w);
    }

    QAction* item(const char* name) const { return w.action(QString::fromLatin1(name)); }
    void click(const char* name) const { item(name)->trigger(); }
    Play play() const { return const_cast<MainWindow&>(w).control().play(); }
};

struct ItemCase {
    const char* name;
    const char* caption;
    const char* shortcut;
};

TEST(MainWindow, MenuItemsAsCreated) {
    Started s;
    EXPECT_EQ(s.w.windowTitle(), QStringLiteral("zuneko"));
    EXPECT_FALSE(s.w.windowFlags() & Qt::WindowMaximizeButtonHint);
    const ItemCase items[] = {
        {"start", "スタート(&B)", "F2"},
        {"stope", "ストップ(&S)", "F3"},
        {"rank", "ランキング(&R)", ""},
        {"end", "終了(&E)", "F5"},
        {"zyou", "上級(&H)", ""},
        {"tyuu", "中級(&M)", ""},
        {"syok", "初級(&L)", ""},
        {"tsume", "つめる最の高速化(&T)", ""},
        {"fuuse", "アニメーション簡略(&S)", ""},
        {"ani", "破裂時のアニメーション間隔設定(&U)", ""},
        {"mokozi", "目次(&M)", ""},
        {"tuite", "zunekoについて(&V)", ""},
    };
    for (const ItemCase& c : items) {
        QAction* a = s.item(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.shortcut)) << c.name;
    }
    QStringList menus;
    for (QAction* top : s.w.menuBar()->actions()) menus << top->text();
    // The game's own menus as ever; the options and the records (with the demo) come after them.
    EXPECT_EQ(menus, (QStringList{"ゲーム(&G)", "設定(&C)", "Ｈｅｌｐ(&H)", "環境設定(&O)", "記録(&R)"}));
    EXPECT_FALSE(s.item("stope")->isEnabled());
    // A missing settings file gives the beginner's level, both options off.
    EXPECT_TRUE(s.item("syok")->isChecked());
    EXPECT_FALSE(s.item("zyou")->isChecked() || s.item("tyuu")->isChecked());
    EXPECT_TRUE(s.item("ani")->isEnabled());
}

TEST(MainWindow, ShortcutsActOnlyThroughEnabledItems) {
    Started s;
    QTest::keyClick(&s.w, Qt::Key_F3);  // stope is disabled in Idle
    EXPECT_EQ(s.play(), Play::Idle);
    QTest::keyClick(&s.w, Qt::Key_F2);
    EXPECT_EQ(s.play(), Play::Running);
    QTest::keyClick(&s.w, Qt::Key_F2);  // start is disabled while running
    EXPECT_EQ(s.play(), Play::Running);
    QTest::keyClick(&s.w, Qt::Key_F3);
    EXPECT_EQ(s.play(), Play::Paused);
    EXPECT_EQ(s.item("stope")->text(), QStringLiteral("リスタート(&S)"));
    EXPECT_FALSE(s.w.fallTimer().isActive());
    QTest::keyClick(&s.w, Qt::Key_F3);
    EXPECT_EQ(s.play(), Play::Running);
    EXPECT_TRUE(s.w.fallTimer().isActive());
}

TEST(MainWindow, ArrowKeysMoveTheFallingPairUnlessPaused) {
    Started s;
    s.click("start");
    s.w.fallTick();  // the first pair enters at cells 4 and 5
    ASSERT_EQ(s.w.state().pos1, 4);
    QTest::keyClick(&s.w, Qt::Key_Left);
    EXPECT_EQ(s.w.state().pos1, 3);
    QTest::keyClick(&s.w, Qt::Key_Right);
    QTest::keyClick(&s.w, Qt::Key_Right);
    EXPECT_EQ(s.w.state().pos1, 5);
    s.click("stope");
    QTest::keyClick(&s.w, Qt::Key_Left);
    EXPECT_EQ(s.w.state().pos1, 5);
}

// "ランキング(&R)" shows the table of the level that is ticked, and says which.
TEST(MainWindow, TheRankingShowsTheTickedLevelsTable) {
    for (const auto& [level, line] :
         {std::pair{"zyou", "レベル：上級"}, {"tyuu", "レベル：中級"}, {"syok", "レベル：初級"}}) {
        Started s;
        QString shown;
        s.onModal = [&](QDialog& d) {
            if (auto* form3 = qobject_cast<RankingWindow*>(&d)) shown = form3->levelLine();
        };
        s.click(level);
        s.click("rank");
        EXPECT_EQ(shown, QString::fromUtf8(line)) << level;
    }
}

// Each small window or document pauses a running game until F3.
TEST(MainWindow, InterludesPauseARunningGame) {
    for (const char* name : {"tuite", "ani", "mokozi", "rank"}) {
        Started s;
        QUrl opened;
        s.w.setDocumentOpener([&](const QUrl& url) {
            opened = url;
            return true;
        });
        s.click("start");
        s.click(name);
        EXPECT_EQ(s.play(), Play::Paused) << name;
        EXPECT_FALSE(s.w.fallTimer().isActive()) << name;
        EXPECT_EQ(s.item("stope")->text(), QStringLiteral("リスタート(&S)")) << name;
        EXPECT_TRUE(s.item("start")->isEnabled()) << name;
        if (std::string(name) == "mokozi")
            EXPECT_EQ(opened, QUrl::fromLocalFile(s.folder.path("ReadMe.html")));
        else
            EXPECT_EQ(s.modals.size(), 1) << name;
    }
}

// Without a program for the help page, a message names the page's full path.
TEST(MainWindow, HelpWithoutAProgramToOpenItSaysWhereThePageIs) {
    Started s;
    QStringList messages;
    s.w.setDocumentOpener([](const QUrl&) { return false; });
    s.w.setMessageShower([&](QWidget*, const QString& text) { messages << text; });
    s.click("start");
    s.click("mokozi");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(s.folder.path("ReadMe.html"))))
        << messages[0].toStdString();
    EXPECT_EQ(s.play(), Play::Paused);

    s.w.setDocumentOpener([](const QUrl&) { return true; });
    s.click("mokozi");
    EXPECT_EQ(messages.size(), 1) << "no message when the page opened";
}

// The desktop's opener answers when it has ended, not when it was started:
// a failure that comes after the player resumed still gets its message, and
// the game pauses for it.
TEST(MainWindow, HelpOpenerThatFailsLaterStillGetsItsMessage) {
    Started s;
    QStringList messages;
    std::function<void(bool)> answer;
    s.w.setDocumentOpener(
        DocumentOpener([&](const QUrl&, std::function<void(bool)> done) { answer = std::move(done); }));
    s.w.setMessageShower([&](QWidget*, const QString& text) { messages << text; });
    s.click("start");
    s.click("mokozi");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(messages.isEmpty());
    s.click("stope");
    ASSERT_EQ(s.play(), Play::Running);
    answer(false);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(s.folder.path("ReadMe.html"))));
    EXPECT_EQ(s.play(), Play::Paused);
}

// The real opener: an xdg-open on PATH, run without waiting for it; its exit
// status is the answer.
TEST(DocumentOpener, AnswersWithTheOpenersExitStatus) {
    ScratchFolder folder;
    const QByteArray oldPath = qgetenv("PATH");
    for (const auto& [script, opened] :
         {std::pair{"exit 3", false}, std::pair{"exit 0", true}, std::pair{"kill -KILL $$", false}}) {
        QFile opener(folder.path("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QByteArray("#!/bin/sh\n") + script + "\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path(QStringLiteral("."))) + ":" + oldPath);
        std::optional<bool> answer;
        openWithDesktop(QUrl::fromLocalFile(folder.path("ReadMe.html")), [&](bool ok) { answer = ok; });
        qputenv("PATH", oldPath);
        EXPECT_FALSE(answer.has_value()) << script << ": answered before the opener ran";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) << script;
        EXPECT_EQ(answer, std::optional<bool>(opened)) << script;
    }
}

// The page's address is made from the folder's bytes: a folder named in
// bytes that are not UTF-8 is reached all the same.
TEST(MainWindow, HelpIsFoundInAFolderNamedInOtherBytes) {
    Started s;
    const QByteArray odd = QFile::encodeName(s.folder.path(QStringLiteral("caf"))) + "\xE9";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    ASSERT_EQ(::chdir(odd.constData()), 0);
    QUrl opened;
    s.w.setDocumentOpener([&](const QUrl& url) { return opened = url, true; });
    s.click("mokozi");
    EXPECT_TRUE(opened.toEncoded().endsWith("/caf%E9/ReadMe.html")) << opened.toEncoded().toStdString();
}

TEST(MainWindow, InterludesLeaveIdleAlone) {
    Started s;
    s.w.setDocumentOpener([](const QUrl&) { return true; });
    for (const char* name : {"tuite", "ani", "mokozi"}) s.click(name);
    EXPECT_EQ(s.play(), Play::Idle);
    EXPECT_EQ(s.item("stope")->text(), QStringLiteral("ストップ(&S)"));
    EXPECT_FALSE(s.item("stope")->isEnabled());
}

TEST(MainWindow, TheIntervalDialogSetsTheSettleTimer) {
    Started s;
    s.onModal = [](QDialog& d) {
        auto& form1 = dynamic_cast<dialogs::IntervalDialog&>(d);
        form1.textBox()->setText(QStringLiteral("0"));
        form1.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    };
    s.click("ani");
    EXPECT_EQ(s.w.state().animInterval, 0);
    EXPECT_EQ(s.w.settleTimer().interval(), 1);  // never below 1 ms
    EXPECT_TRUE(readFile(s.folder.path("zuneko0.ini")).contains(QStringLiteral("saru.[s].3.0.0.0.")));
}

TEST(MainWindow, LevelsAndOptionsAreWrittenAtOnce) {
    Started s;
    s.click("tyuu");
    EXPECT_TRUE(s.item("tyuu")->isChecked());
    EXPECT_FALSE(s.item("syok")->isChecked() || s.item("zyou")->isChecked());
    s.click("tyuu");  // clicking the marked level keeps it marked
    EXPECT_TRUE(s.item("tyuu")->isChecked());
    s.click("fuuse");
    EXPECT_FALSE(s.item("ani")->isEnabled());
    EXPECT_TRUE(readFile(s.folder.path("zuneko0.ini")).contains(QStringLiteral("saru.[s].2.0.1.30.")));
    s.click("fuuse");
    EXPECT_TRUE(s.item("ani")->isEnabled());
    s.click("start");
    for (const char* level : {"zyou", "tyuu", "syok"}) EXPECT_FALSE(s.item(level)->isEnabled()) << level;
}

TEST(MainWindow, ClosingWritesTheSettings) {
    Started s;
    s.click("zyou");
    QFile::remove(s.folder.path("zuneko0.ini"));
    s.w.close();
    EXPECT_TRUE(readFile(s.folder.path("zuneko0.ini")).contains(QStringLiteral("saru.[s].1.")));
}

// A move runs no layout; the place is written a moment after the window
// rests, so a display that goes away loses at most that moment.
TEST(MainWindow, AMovedWindowsPlaceIsWrittenOnceItRests) {
    Started s;
    s.w.move(400, 300);
    const double dpi = s.w.logicalDpiY();
    const QString place = QStringLiteral(".%1.%2.5.[1]")
                              .arg(dialogs::pixelsToTwips(s.w.frameGeometry().x(), dpi))
                              .arg(dialogs::pixelsToTwips(s.w.frameGeometry().y(), dpi));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(s.folder.path("zuneko0.ini")).contains(place); }, 3000))
        << readFile(s.folder.path("zuneko0.ini")).toStdString() << " lacks " << place.toStdString();
}

// SIGTERM, SIGHUP and SIGINT end the program as F5 does: the window closes
// and the settings are written.
TEST(MainWindow, EndingSignalsCloseTheWindowWithTheSettingsWritten) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        Started s;
        EndOnSignals endOnSignals;
        endOnSignals.onEnd([&] { s.w.close(); });
        s.click("tyuu");
        QFile::remove(s.folder.path("zuneko0.ini"));
        std::raise(signal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.w.isVisible(); }, 3000)) << signal;
        EXPECT_TRUE(endOnSignals.requested());
        EXPECT_TRUE(readFile(s.folder.path("zuneko0.ini")).contains(QStringLiteral("saru.[s].2."))) << signal;
    }
}

TEST(MainWindow, StoredSettingsComeBack) {
    ScratchFolder folder;
    {
        QFile file(folder.path("zuneko0.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].2.1.1.45.6000.300.450.5.[1].2[3].6.[ten].desu.\r\n");
    }
    QuietStderr quiet;
    MainWindow w;
    w.loadState();
    w.showAndActivate();
    EXPECT_TRUE(w.action("tyuu")->isChecked());
    EXPECT_FALSE(w.action("syok")->isChecked());
    EXPECT_TRUE(w.action("tsume")->isChecked());
    EXPECT_TRUE(w.action("fuuse")->isChecked());
    EXPECT_FALSE(w.action("ani")->isEnabled());
    EXPECT_EQ(w.state().animInterval, 45);
    // The layout wrote the file back from the window as placed.
    EXPECT_TRUE(readFile(folder.path("zuneko0.ini")).contains(QStringLiteral("saru.[s].2.1.1.45.6000.300.450.")));
}

// The layout writes the settings; before the stored ones are applied it must
// not run, or it would overwrite them with the window's defaults.
TEST(MainWindow, NoLayoutBeforeTheStoredSettingsAreApplied) {
    ScratchFolder folder;
    const QByteArray stored =
        "videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].1.1.0.45.6000.300.450.5.[1].2[3].6.[ten].desu.\r\n";
    {
        QFile file(folder.path("zuneko0.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
    }
    QuietStderr quiet;
    MainWindow w;
    w.resize(500, 900);
    w.layOut();
    QCoreApplication::processEvents();
    QFile file(folder.path("zuneko0.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
}

TEST(MainWindow, APlaceOffTheScreenFallsBackToTheDefaultPlace) {
    ScratchFolder folder;
    {
        QFile file(folder.path("zuneko0.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.7080.-900000.900000.5.[1].2[3].6.[ten].desu.\r\n");
    }
    testing::internal::CaptureStderr();
    {
        MainWindow w;
        w.loadState();
        w.showAndActivate();
        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(212, 85));  // 3180, 1275 twips at 96 dpi
    }
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("off the screen"), std::string::npos) << warnings;
    // The player did not move it: the place chosen on another screen is kept.
    EXPECT_TRUE(readFile(folder.path("zuneko0.ini")).contains(QStringLiteral(".7080.-900000.900000.")));
}

// Any 32-bit value in any field of the settings file: the window lies on the
// screen, and the file keeps what it held, as the player moved nothing.
TEST(MainWindow, HostileStoredMeasuresAreBoundedByTheScreen) {
    const char* const lines[] = {
        "saru.[s].3.0.0.30.2147483647.3180.1275.",
        "saru.[s].3.0.0.30.300000.0.0.",
        "saru.[s].1.1.1.-2147483648.-2147483648.-2147483648.-2147483648.",
        "saru.[s].2.0.0.2147483647.2147483647.2147483647.2147483647.",
        "saru.[s].3.0.0.0.2147483647.-2147483648.2147483647.",
        "saru.[s].3.0.0.30.7080.2147483647.-2147483648.",
    };
    for (const char* line : lines) {
        ScratchFolder folder;
        {
            QFile file(folder.path("zuneko0.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("videvev.tako.toma.zuneko.[1].[t].[set].\r\n") + line +
                       "5.[1].2[3].6.[ten].desu.\r\n");
        }
        QuietStderr quiet;
        MainWindow w;
        w.loadState();
        w.showAndActivate();
        QCoreApplication::processEvents();
        const QRect room = w.screen()->availableGeometry();
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << line;

        const QString written = readFile(folder.path("zuneko0.ini"));
        const QStringList fields = QString::fromLatin1(line).split('.');
        const QString kept = QStringLiteral(".%1.%2.%3.5.[1]").arg(fields[6], fields[7], fields[8]);
        EXPECT_TRUE(written.contains(kept)) << line << " wrote " << written.toStdString();
    }
}

// The stored height and place change only when the player resizes or moves
// the window: a start where they do not fit (a smaller screen, another scale)
// shows the window fitted and keeps them; a resize renews the height alone,
// a move the place alone.
TEST(MainWindow, TheStoredPlaceChangesOnlyWhenThePlayerMovesOrResizes) {
    ScratchFolder folder;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // Taller than the screen, and placed past its right edge.
    const int height = dialogs::pixelsToTwips(screen.height() + 200, dpi);
    const int left = dialogs::pixelsToTwips(screen.width() - 50, dpi);
    {
        QFile file(folder.path("zuneko0.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("videvev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[s].3.0.0.30.%1.%2.2700.5.[1].2[3]."
                                  "6.[ten].desu.\r\n")
                       .arg(height)
                       .arg(left)
                       .toLatin1());
    }
    const QString stored = QStringLiteral(".%1.%2.2700.5.[1]").arg(height).arg(left);
    QuietStderr quiet;
    MainWindow w;
    w.loadState();
    w.showAndActivate();
    QCoreApplication::processEvents();
    ASSERT_LT(w.frameGeometry().height(), screen.height() + 200) << "the window was not fitted";
    EXPECT_TRUE(readFile(folder.path("zuneko0.ini")).contains(stored))
        << readFile(folder.path("zuneko0.ini")).toStdString();
    w.close();
    EXPECT_TRUE(readFile(folder.path("zuneko0.ini")).contains(stored))
        << readFile(folder.path("zuneko0.ini")).toStdString();

    w.show();
    w.resize(w.width(), w.height() - 40);  // the player makes it smaller
    w.layOut();
    QString written = readFile(folder.path("zuneko0.ini"));
    EXPECT_TRUE(written.contains(
        QStringLiteral(".%1.%2.2700.5.[1]").arg(dialogs::pixelsToTwips(w.frameGeometry().height(), dpi)).arg(left)))
        << written.toStdString();
    w.move(100, 120);  // and moves it
    w.close();
    written = readFile(folder.path("zuneko0.ini"));
    EXPECT_TRUE(written.contains(QStringLiteral(".%1.%2.%3.5.[1]")
                                     .arg(dialogs::pixelsToTwips(w.frameGeometry().height(), dpi))
                                     .arg(dialogs::pixelsToTwips(w.frameGeometry().x(), dpi))
                                     .arg(dialogs::pixelsToTwips(w.frameGeometry().y(), dpi))))
        << written.toStdString();
}

TEST(MainWindow, CellsStaySquareAtEveryHeight) {
    Started s;
    for (int height : {150, 300, 472, 800}) {
        s.w.resize(s.w.width(), height);
        s.w.layOut();
        const int cell = s.w.e1().cellPixels();
        EXPECT_EQ(s.w.e1().width(), 10 * cell) << height;
        EXPECT_EQ(s.w.e1().height(), 20 * cell) << height;
        EXPECT_EQ(cell, s.w.centralWidget()->height() / 20) << height;
        EXPECT_EQ(s.w.e2().size(), QSize(2 * cell, cell)) << height;
        EXPECT_GE(s.w.frameGeometry().height(), 208) << "3120 twips at 96 dpi";
        // What the whole cells leave below the well is the window's colour.
        const QImage client = s.w.centralWidget()->grab().toImage();
        for (int y = 20 * cell; y < client.height(); ++y)
            EXPECT_EQ(client.pixel(cell, y), qRgb(192, 192, 192)) << height << " at row " << y;
    }
}

TEST(MainWindow, AGoodGameOverAsksTheNameAndShowsTheTable) {
    Started s;
    QString shownName;
    s.onModal = [&](QDialog& d) {
        if (auto* form4 = qobject_cast<NameEntryWindow*>(&d)) {
            form4->textBox()->setText(QStringLiteral("Taro"));
            form4->okButton()->click();
        } else if (auto* form3 = qobject_cast<RankingWindow*>(&d)) {
            shownName = form3->cellText(0, RankingWindow::Name);
        }
    };
    s.click("start");
    s.w.state().board[kEntryCell1].kind = 1;  // the entry cells are taken: the next spawn ends the game
    s.w.state().score = 42;
    s.w.fallTick();
    EXPECT_EQ(s.play(), Play::Over);
    EXPECT_EQ(s.modals, (QStringList{"zuneko::dialogs::NameEntryWindow", "zuneko::dialogs::RankingWindow"}));
    EXPECT_EQ(shownName, QStringLiteral("Taro"));
    EXPECT_TRUE(readFile(s.folder.path("zuneko3.ini")).startsWith(QStringLiteral("[s].Taro.")));
    EXPECT_EQ(s.item("start")->text(), QStringLiteral("中断(&B)"));
    EXPECT_FALSE(s.item("stope")->isEnabled());
    EXPECT_TRUE(s.item("syok")->isEnabled());
}

// The game can end while the player has a menu open; the menu would keep the
// keys, and the letters of the name would pick its items ("終了(&E)" ends the
// program with the score unrecorded).
TEST(MainWindow, AGameOverClosesAnOpenMenuBeforeAskingTheName) {
    Started s;
    bool menuOpenAtNameEntry = true;
    s.onModal = [&](QDialog& d) {
        if (qobject_cast<NameEntryWindow*>(&d)) menuOpenAtNameEntry = QApplication::activePopupWidget() != nullptr;
    };
    s.click("start");
    auto* game = s.w.menuBar()->findChild<QMenu*>(QStringLiteral("game"));
    ASSERT_TRUE(game);
    game->popup(s.w.mapToGlobal(QPoint(0, 0)));
    ASSERT_EQ(QApplication::activePopupWidget(), game);
    s.w.state().board[kEntryCell1].kind = 1;
    s.w.state().score = 42;
    s.w.fallTick();
    ASSERT_EQ(s.modals, (QStringList{"zuneko::dialogs::NameEntryWindow"}));
    EXPECT_FALSE(menuOpenAtNameEntry);
    EXPECT_FALSE(game->isVisible());
}

// The small windows open centred over the game window wherever it stands,
// and stay on the screen when it stands at its edge.
TEST(MainWindow, SmallWindowsOpenCentredOverTheGameWindow) {
    Started s;
    const QRect screen = s.w.screen()->availableGeometry();
    for (const QPoint place : {QPoint(40, 30), QPoint(screen.width() / 3, screen.height() / 5)}) {
        s.w.move(place);
        QCoreApplication::processEvents();
        dialogs::AboutBox form2(&s.w);
        dialogs::IntervalDialog form1(30, &s.w);
        NameEntryWindow form4('3', 42, 3, &s.w);
        RankingWindow form3(storage::RankTable{}, '3', &s.w);
        for (QDialog* d : std::initializer_list<QDialog*>{&form2, &form1, &form4, &form3}) {
            d->show();
            // Centred, then moved onto the screen where it would stand over
            // its left or top edge.
            QRect want(QPoint(0, 0), d->frameGeometry().size());
            want.moveCenter(s.w.frameGeometry().center());
            want.moveTopLeft(QPoint(std::max(want.left(), screen.left()), std::max(want.top(), screen.top())));
            const QPoint off = d->frameGeometry().topLeft() - want.topLeft();
            EXPECT_LE(off.manhattanLength(), 2)
                << d->metaObject()->className() << " off by " << off.x() << "," << off.y();
            d->hide();
        }
    }
    s.w.move(screen.right() - s.w.width() / 4, screen.bottom() - s.w.height() / 4);
    dialogs::AboutBox form2(&s.w);
    form2.show();
    EXPECT_TRUE(screen.contains(form2.frameGeometry()))
        << "About box at " << form2.frameGeometry().x() << "," << form2.frameGeometry().y() << " "
        << form2.frameGeometry().width() << "x" << form2.frameGeometry().height() << " on a screen of "
        << screen.width() << "x" << screen.height() << "; game at " << s.w.x() << "," << s.w.y();
}

}  // namespace

namespace {

// The game kept in the scratch folder, as the last run left it.
storage::KeptGame keptInFolder(std::int64_t score) {
    GameState s;
    s.level = kLevelAdvanced;
    s.time = {false, 60};
    s.pause = {true, true, false, kKeysFree};
    s.inputLocked = kKeysLocked;
    s.pairActive = 1;
    s.pos1 = 24;
    s.pos2 = 25;
    s.board[24].kind = 1;
    s.board[25].kind = 6;
    for (int i = 190; i < 199; ++i) s.board[i].kind = static_cast<std::uint8_t>(1 + i % 8);
    s.spawnCount = 2;
    s.score = score;
    s.erased = 12;
    s.prevErased = 12;
    s.nextPair[0].kind = 3;
    s.nextPair[1].kind = 7;
    return {s, "Paused", true};
}

}  // namespace

// A game kept when the program last ended comes back paused, its file gone;
// F3 goes on where it stood, and the close keeps it again.
TEST(KeptGame, ComesBackPausedAndGoesOnWithF3) {
    ScratchFolder folder;
    QuietStderr quiet;
    ASSERT_TRUE(storage::writeKeptGame(storage::keptGamePath(), keptInFolder(4321)));
    {
        MainWindow w;
        w.loadState();
        w.showAndActivate();
        EXPECT_FALSE(QFile::exists(folder.path(QString::fromLatin1(storage::kKeptGameFileName))));
        EXPECT_EQ(w.control().play(), Play::Paused);
        EXPECT_EQ(w.wellCover(), WellCover::PauseCover);
        EXPECT_EQ(w.scoreText(), QStringLiteral("4321"));
        EXPECT_EQ(w.erasedText(), QStringLiteral("12"));
        EXPECT_TRUE(w.action(QStringLiteral("zyou"))->isChecked()) << "the game's level comes with it";
        EXPECT_FALSE(w.action(QStringLiteral("zyou"))->isEnabled());
        EXPECT_FALSE(w.fallTimer().isActive());
        w.action(QStringLiteral("stope"))->trigger();
        EXPECT_EQ(w.control().play(), Play::Running);
        EXPECT_TRUE(w.fallTimer().isActive());
        EXPECT_EQ(w.fallTimer().interval(), 60);
        EXPECT_EQ(w.state().inputLocked, kKeysFree);
        QTest::keyClick(&w, Qt::Key_Left);
        EXPECT_EQ(w.state().pos1, 23);
        EXPECT_EQ(w.state().board[198].kind, 1 + 198 % 8);
        w.close();
    }
    std::string why;
    const auto again = storage::readKeptGame(storage::keptGamePath(), GameState{}, why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(again->state.pos1, 23);
    EXPECT_EQ(again->state.score, 4321);
    EXPECT_TRUE(again->state.pause.paused && again->state.pause.time);
}

// F2 clears the kept game like any paused game; a game over, no game, and
// the option turned off leave no file at the end.
TEST(KeptGame, NoFileWithoutAGameUnderWay) {
    const auto keptFile = [](const ScratchFolder& f) {
        return QFile::exists(f.path(QString::fromLatin1(storage::kKeptGameFileName)));
    };
    {
        Started s;  // no game
        s.w.close();
        EXPECT_FALSE(keptFile(s.folder));
    }
    {
        ScratchFolder folder;
        QuietStderr quiet;
        ASSERT_TRUE(storage::writeKeptGame(storage::keptGamePath(), keptInFolder(5)));
        MainWindow w;
        w.loadState();
        w.showAndActivate();
        w.action(QStringLiteral("start"))->trigger();  // the abort
        EXPECT_EQ(w.control().play(), Play::Idle);
        EXPECT_EQ(w.state().board[190].kind, 0);
        w.close();
        EXPECT_FALSE(keptFile(folder));
    }
    {
        Started s;
        s.onModal = [](QDialog&) {};
        s.click("start");
        s.w.state().board[4].kind = 1;  // the next spawn ends the game
        s.w.fallTick();
        ASSERT_EQ(s.play(), Play::Over);
        s.w.close();
        EXPECT_FALSE(keptFile(s.folder));
    }
    {
        Started s;
        s.w.options().item(QStringLiteral("keepGame"))->trigger();
        s.click("start");
        s.w.close();
        EXPECT_FALSE(keptFile(s.folder)) << "keepGame=false";
    }
    {
        Started s;
        s.click("start");
        s.w.close();
        EXPECT_TRUE(keptFile(s.folder)) << "a running game is kept";
    }
}
