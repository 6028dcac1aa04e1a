// The game window for players who do not use the default set-up: the words a
// screen reader gets, a dark or high-contrast desktop palette, an 18 pt
// desktop font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <QLineEdit>
#include <QPushButton>

#include "IntervalDialog.h"
#include "KeyBindingDialog.h"
#include "MainWindow.h"
#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "PanelColours.h"
#include "PlayCues.h"
#include "PlayNarration.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;

namespace {

// Members are built in the order declared, so the scratch folder and the quieted stderr are in
// place before the window loads its state, and they are torn down only after the window is gone.
struct Shown {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;
    Shown() {
        // The runner returns 0 without showing the dialog, so a key or menu that opens a modal
        // dialog does not wait for input and block the test.
        w.setModalRunner([](QDialog&) { return 0; });
        w.loadState();
        w.showAndActivate();
        QApplication::setActiveWindow(&w);
    }
    QLabel* label(const char* name) { return w.findChild<QLabel*>(QString::fromLatin1(name)); }
    void press(Qt::Key key) { QTest::keyClick(&w, key); }
};

// The desktop's palette or font for the life of the object.
struct DesktopPalette {
    // before is taken from the current palette ahead of the constructor body, so the destructor
    // puts back the desktop's own palette at the end of the scope, even when an expectation fails.
    QPalette before = QApplication::palette();
    explicit DesktopPalette(const QPalette& p) { QApplication::setPalette(p); }
    ~DesktopPalette() { QApplication::setPalette(before); }
};
struct DesktopFont {
    QFont before = QApplication::font();
    explicit DesktopFont(int points) {
        QFont f = before;
        f.setPointSize(points);
        QApplication::setFont(f);
    }
    ~DesktopFont() { QApplication::setFont(before); }
};

// F2 must change the well's name from its idle one, and F3 must change it again, so idle, running
// and paused each read differently.
TEST(Access, WellCountersAndLevelSayWhatTheyAre) {
    Shown s;
    QWidget& well = s.w.e1();
    const QString start = well.accessibleName();
    EXPECT_TRUE(s.label("Label2")->accessibleName().startsWith(QStringLiteral("得点")))
        << s.label("Label2")->accessibleName().toStdString();
    EXPECT_TRUE(s.label("Label3")->accessibleName().startsWith(QStringLiteral("消した数")));
    EXPECT_TRUE(s.w.levelLabel()->isVisible());
    EXPECT_TRUE(s.w.levelLabel()->text().contains(QStringLiteral("初級")));

    s.press(Qt::Key_F2);
    const QString running = well.accessibleName();
    EXPECT_NE(running, start);
    EXPECT_TRUE(well.accessibleDescription().contains(QStringLiteral("次:")))
        << well.accessibleDescription().toStdString();
    // The first tick brings the pair in: column and height are said.
    s.w.fallTick();
    EXPECT_TRUE(well.accessibleDescription().contains(QStringLiteral("落下中")))
        << well.accessibleDescription().toStdString();

    s.press(Qt::Key_F3);
    const QString paused = well.accessibleName();
    EXPECT_NE(paused, running);
    EXPECT_NE(paused, start);
    // The pause is said on the window with the keyboard.
    EXPECT_TRUE(s.w.accessibleDescription().contains(QStringLiteral("一時停止中")));
    // What the narration last said must be the window's description itself, so the spoken words
    // and what an accessibility tool reads match.
    EXPECT_EQ(s.w.cues().narration().lastSaid(), s.w.accessibleDescription());
}

// A landing and the end of its settle are said on the window.
TEST(Access, LandingIsSaid) {
    Shown s;
    s.press(Qt::Key_F2);
    // With the fall clock stopped only the loop's ticks move the pair; 60 ticks bound the wait for
    // hant.on, and the ASSERT ends the test if no landing comes within them.
    s.w.stopFallClock();
    for (int i = 0; i < 60 && !s.w.state().hant.on; ++i) s.w.fallTick();
    ASSERT_TRUE(s.w.state().hant.on);
    EXPECT_TRUE(s.w.accessibleDescription().startsWith(QStringLiteral("着地")))
        << s.w.accessibleDescription().toStdString();
    // Settle ticks run until hant.on clears, bounded at 400; by then the description must have
    // moved on from the landing.
    for (int i = 0; i < 400 && s.w.state().hant.on; ++i) s.w.settleTick();
    EXPECT_FALSE(s.w.accessibleDescription().startsWith(QStringLiteral("着地")));
}

TEST(Access, PanelAndMenuBarReadableUnderEveryPalette) {
    // A light-on-dark palette and a high-contrast one with white window text and yellow button
    // text on black.
    QPalette dark(QColor(230, 230, 230), QColor(40, 40, 40));
    QPalette contrast(Qt::yellow, Qt::black);
    contrast.setColor(QPalette::WindowText, Qt::white);
    contrast.setColor(QPalette::ButtonText, Qt::yellow);
    // Each pass sets the desktop palette before building its window, and the palette is put back
    // when the pass ends, before the next one starts.
    for (const QPalette& desktop : {dark, contrast}) {
        DesktopPalette palette(desktop);
        Shown s;
        for (const char* name : {"Label2", "Label3", "Label4", "Label5", "LabelLevel", "LabelGain"}) {
            const QPalette p = s.label(name)->palette();
            // 4.5:1 is the WCAG contrast ratio for normal text; every panel label must reach it
            // against its own window colour, whatever palette the desktop gives.
            EXPECT_GE(contrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5) << name;
        }
        const QPalette bar = s.w.menuBar()->palette();
        EXPECT_GE(contrastRatio(bar.color(QPalette::ButtonText), bar.color(QPalette::Button)), 4.5);
        EXPECT_GE(contrastRatio(bar.color(QPalette::WindowText), bar.color(QPalette::Window)), 4.5);
        EXPECT_GE(contrastRatio(bar.color(QPalette::Disabled, QPalette::WindowText), bar.color(QPalette::Window)), 4.5);
    }
}

// At 18 pt every caption and count shows whole and every menu of the bar
// has its own place, none behind the bar's "»" button.
TEST(Access, LargeFontCutsNothing) {
    // The font is set before the window is built, so the layout is made at 18 pt from the start.
    DesktopFont font(18);
    Shown s;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "LabelLevel"}) {
        QLabel* label = s.label(name);
        // This is the size the label's own font needs for its current text on one line; the
        // contents rect, inside frame and margins, must be at least as wide and as tall.
        const QSize needed = label->fontMetrics().size(Qt::TextSingleLine, label->text());
        EXPECT_GE(label->contentsRect().width(), needed.width()) << name;
        EXPECT_GE(label->contentsRect().height(), needed.height()) << name;
    }
    // Any tool button on the menu bar must be hidden, each menu must have a non-empty place of its
    // own, and the bar's preferred width must fit in the width it has.
    for (QToolButton* more : s.w.menuBar()->findChildren<QToolButton*>()) EXPECT_FALSE(more->isVisible());
    for (QAction* menu : s.w.menuBar()->actions())
        EXPECT_FALSE(s.w.menuBar()->actionGeometry(menu).isEmpty()) << menu->text().toStdString();
    EXPECT_LE(s.w.menuBar()->sizeHint().width(), s.w.menuBar()->width());
}

// Every field and button of the small windows has a name of its own, and the
// ranking reads row by row in plain words.
TEST(Access, SmallWindowsNameTheirFieldsButtonsAndRows) {
    ScratchFolder folder;
    QuietStderr quiet;
    dialogs::NameEntryWindow entry('3', 120, 9);
    for (QLineEdit* field : entry.findChildren<QLineEdit*>()) EXPECT_FALSE(field->accessibleName().isEmpty());
    dialogs::IntervalDialog interval(30);
    for (QLineEdit* field : interval.findChildren<QLineEdit*>()) EXPECT_FALSE(field->accessibleName().isEmpty());
    dialogs::KeyBindingDialog keys(dialogs::KeyBindings::defaults());
    for (QPushButton* button : keys.findChildren<QPushButton*>()) {
        // A button without an accessible name is judged by its text; a button that has one must
        // hold a colon in it.
        const QString name = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(button->accessibleName().isEmpty() || button->accessibleName().contains(QLatin1Char(':')))
            << "a key button says its action: " << name.toStdString();
    }
    storage::RankTable table;
    // All rows start blank, a single-space name and zeros, and only the first gets a real name;
    // the expected names show that the stored leading space does not reach what a reader hears.
    for (auto& row : table) row = {" ", "0", "0"};
    table[0] = {" ねこ", "1234", "56"};
    dialogs::RankingWindow ranking(table, '3');
    const QLabel* first = ranking.cell(0, dialogs::RankingWindow::Place);
    EXPECT_EQ(first->accessibleName(), QStringLiteral("1位 ねこ 得点 1234 消した数 56"));
    EXPECT_EQ(ranking.cell(0, dialogs::RankingWindow::Name)->accessibleName(), QStringLiteral("名前 ねこ"));
    // Ten rows across all four columns are checked, blank rows included, so no accessible name may
    // begin with the space a stored name starts with.
    for (int row = 0; row < 10; ++row)
        for (auto column : {dialogs::RankingWindow::Place, dialogs::RankingWindow::Name, dialogs::RankingWindow::Score,
                            dialogs::RankingWindow::Erased})
            EXPECT_FALSE(ranking.cell(row, column)->accessibleName().startsWith(QLatin1Char(' ')));
}

}  // namespace
