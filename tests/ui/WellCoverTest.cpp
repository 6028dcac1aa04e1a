// What the well shows over the blocks in each state of play: the start band,
// the pause cover, the game-over band, or nothing while a game runs.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <string>

#include "BesideWell.h"
#include "MainWindow.h"
#include "NameEntryWindow.h"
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
    QStringList modals;

    Window() {
        w.setModalRunner([this](QDialog& d) {
            modals << QString::fromLatin1(d.metaObject()->className());
            return 0;  // every small window closed at once, nothing entered
        });
        w.setDocumentOpener([](const QUrl&) { return true; });
        w.loadState();
        w.showAndActivate();
    }

    void click(const char* name) { w.action(QString::fromLatin1(name))->trigger(); }

    // The next spawn finds the entry cells taken; a score of 0 earns no place
    // in an empty table, 42 does.
    void gameOver(std::int64_t score) {
        w.state().board[kEntryCell1].kind = 1;
        w.state().score = score;
        w.state().pairActive = 0;
        w.fallTick();
    }

    // Another program's window takes the keyboard (the platform reports the
    // application inactive), or it comes back.
    static void leave() { emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive); }
    static void comeBack() { emit qGuiApp->applicationStateChanged(Qt::ApplicationActive); }

    // Events: B start item (F2), S stope item (F3), A the About box, H the
    // help, G a game over that earns no place, N one that asks the name, T a
    // fall tick, L the keyboard lost to another program, W won back, M the
    // window minimised, R restored.
    void run(const std::string& events) {
        for (char e : events) {
            switch (e) {
            case 'L': leave(); break;
            case 'W': comeBack(); break;
            case 'M': w.showMinimized(); break;
            case 'R': w.showNormal(); break;
            case 'B': click("start"); break;
            case 'S': click("stope"); break;
            case 'A': click("tuite"); break;
            case 'H': click("mokozi"); break;
            case 'G': gameOver(0); break;
            case 'N': gameOver(42); break;
            case 'T': w.fallTick(); break;
            default: FAIL() << "unknown event " << e;
            }
        }
    }

    // The well as the screen shows it, cover included.
    QImage shown() { return w.e1().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage previewShown() { return w.e2().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The next pair hidden: every pixel of the preview in the pause colour.
    bool previewHidden() {
        const QImage preview = previewShown();
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (preview.pixel(x, y) != kPauseCoverColour) return false;
        return true;
    }
    int cell() { return w.e1().cellPixels(); }
};

const char* name(WellCover c) {
    switch (c) {
    case WellCover::None: return "nothing";
    case WellCover::StartBand: return "start band";
    case WellCover::PauseCover: return "pause cover";
    case WellCover::GameOverBand: return "game-over band";
    case WellCover::DemoBand: return "demo band";
    case WellCover::ReplayBand: return "replay band";
    }
    return "?";
}

// What the pixels say lies over the well: a band's colour at its left and
// right edge on the well's middle row, the pause colour also in the top row.
WellCover seenOn(const QImage& well, int cell) {
    const int middle = 10 * cell;
    const QRgb left = well.pixel(1, middle);
    const QRgb right = well.pixel(well.width() - 2, middle);
    const QRgb top = well.pixel(1, cell / 2);
    if (left != right) return WellCover::None;
    if (left == kPauseCoverColour && top == kPauseCoverColour) return WellCover::PauseCover;
    if (left == kGameOverBandColour) return WellCover::GameOverBand;
    if (left == kStartBandColour) return WellCover::StartBand;
    return WellCover::None;
}

struct CoverCase {
    const char* events;
    WellCover cover;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << '"' << c.events << "\" -> " << name(c.cover); }

class CoverTable : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTable, StateAndEventGiveWhatTheWellShows) {
    const CoverCase& c = GetParam();
    Window win;
    win.run(c.events);
    EXPECT_STREQ(name(win.w.wellCover()), name(c.cover));
    EXPECT_STREQ(name(seenOn(win.shown(), win.cell())), name(c.cover));
    EXPECT_EQ(win.previewHidden(), c.cover == WellCover::PauseCover) << "the next pair is hidden exactly while paused";
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTable,
    // clang-format off
    ::testing::Values(CoverCase{"", WellCover::StartBand},              // after start-up
                      CoverCase{"A", WellCover::StartBand},             // small windows leave Idle alone
                      CoverCase{"B", WellCover::None},                  // a game runs
                      CoverCase{"BT", WellCover::None},
                      CoverCase{"BS", WellCover::PauseCover},           // F3
                      CoverCase{"BSS", WellCover::None},                // F3 again
                      CoverCase{"BA", WellCover::PauseCover},           // the About box pauses
                      CoverCase{"BH", WellCover::PauseCover},           // and so does the help
                      CoverCase{"BAS", WellCover::None},
                      CoverCase{"BSB", WellCover::StartBand},           // abort from a pause
                      CoverCase{"BG", WellCover::GameOverBand},         // no place earned
                      CoverCase{"BN", WellCover::GameOverBand},         // the name was asked
                      CoverCase{"BGA", WellCover::GameOverBand},
                      CoverCase{"BGS", WellCover::GameOverBand},        // F3 does nothing when over
                      CoverCase{"BGB", WellCover::StartBand},           // the abort clears it
                      CoverCase{"BGBB", WellCover::None},               // and a new game runs
                      // Leaving for another program, or minimising, pauses a
                      // running game, and only F3 brings it back.
                      CoverCase{"L", WellCover::StartBand},
                      CoverCase{"M", WellCover::StartBand},
                      CoverCase{"BL", WellCover::PauseCover},
                      CoverCase{"BLW", WellCover::PauseCover},
                      CoverCase{"BLWS", WellCover::None},
                      CoverCase{"BM", WellCover::PauseCover},
                      CoverCase{"BMR", WellCover::PauseCover},
                      CoverCase{"BMRS", WellCover::None},
                      CoverCase{"BSL", WellCover::PauseCover},          // a pause stays a pause
                      CoverCase{"BSLS", WellCover::None},
                      CoverCase{"BSMRS", WellCover::None},
                      CoverCase{"BGL", WellCover::GameOverBand},
                      CoverCase{"BGMR", WellCover::GameOverBand},
                      CoverCase{"BSBL", WellCover::StartBand}));
// clang-format on

// The cover lies over the board and never in it: the cells keep
// the blocks, and the resume shows them exactly as they were.
TEST(WellCover, TheBoardUnderACoverIsKeptAndComesBack) {
    Window win;
    win.run("BT");  // the first pair enters
    const QImage before = win.shown();
    const QImage previewBefore = win.previewShown();
    win.run("S");
    EXPECT_EQ(win.w.e1().renderCells().convertToFormat(QImage::Format_RGB32), before);
    EXPECT_NE(win.shown(), before);
    EXPECT_TRUE(win.previewHidden());
    win.w.layOut();  // a resize redraws the board under the cover
    EXPECT_EQ(seenOn(win.shown(), win.cell()), WellCover::PauseCover);
    EXPECT_TRUE(win.previewHidden());
    win.run("S");
    EXPECT_EQ(win.shown(), before);
    EXPECT_EQ(win.previewShown(), previewBefore);
}

// The game-over band: across the whole width at the vertical centre, at
// least two cells tall, over the blocks of a full well.
TEST(WellCover, TheGameOverBandSpansTheWellAtItsCentre) {
    Window win;
    for (int height : {208, 472, 900}) {
        win.w.resize(win.w.width(), height);
        win.w.layOut();
        win.run("B");
        for (Cell& c : win.w.state().board) c.kind = 3;
        win.run("G");
        const QImage well = win.shown();
        const int cell = win.cell();
        const int centre = 10 * cell;
        for (int y : {centre - cell, centre, centre + cell - 1})
            for (int x : {0, 1, well.width() - 2, well.width() - 1})
                EXPECT_EQ(well.pixel(x, y), kGameOverBandColour) << "height " << height << " at " << x << "," << y;
        EXPECT_NE(well.pixel(1, centre - 3 * cell), kGameOverBandColour) << height;
        win.run("B");  // abort, for the next height
    }
}

}  // namespace

namespace {

// What a pause leaves behind: the state of play, the menu, both timers and
// the key lock.
struct PauseLook {
    int gameState, pauseState;
    QString start, stope;
    bool startEnabled, stopeEnabled, time, hant;
    int locked;
    bool operator==(const PauseLook&) const = default;
};

PauseLook pauseLook(MainWindow& w) {
    return {w.control().gameState(),
            w.control().pauseState(),
            w.action(QStringLiteral("start"))->text(),
            w.action(QStringLiteral("stope"))->text(),
            w.action(QStringLiteral("start"))->isEnabled(),
            w.action(QStringLiteral("stope"))->isEnabled(),
            w.fallTimer().isActive(),
            w.settleTimer().isActive(),
            w.state().inputLocked};
}

std::string describe(const PauseLook& p) {
    return "game " + std::to_string(p.gameState) + " pause " + std::to_string(p.pauseState) + " " +
           p.start.toStdString() + (p.startEnabled ? "+ " : "- ") + p.stope.toStdString() +
           (p.stopeEnabled ? "+" : "-") + " Time " + (p.time ? "on" : "off") + " Hant " + (p.hant ? "on" : "off") +
           " locked " + std::to_string(p.locked);
}

}  // namespace

// Leaving pauses exactly as "ストップ(&S)" does, in a falling pair as much as
// in a settle, and the resume brings back what was running.
TEST(AutoPause, LeavingPausesExactlyAsTheStopItem) {
    for (const bool settling : {false, true}) {
        for (const char* leaving : {"S", "L", "M"}) {
            Window win;
            win.run("BT");
            if (settling) {
                win.w.state().time.on = false;
                win.w.state().hant.on = true;
                win.w.state().inputLocked = 1;
                win.w.followState();
            }
            const PauseLook running = pauseLook(win.w);
            win.run(leaving);
            const PauseLook paused = pauseLook(win.w);
            EXPECT_EQ(describe(paused), "game 1 pause 1 中断(&B)+ リスタート(&S)+ Time off Hant off locked 1")
                << leaving << (settling ? " in a settle" : "");
            win.run("RWS");
            EXPECT_EQ(describe(pauseLook(win.w)), describe(running)) << leaving << (settling ? " in a settle" : "");
        }
    }
}

// The windows of a game's end leave the well's entry rows and the game-over
// band in view: below the band when the screen has room there, else beside
// the main window, else as low as the screen allows.
TEST(EndWindows, LeaveTheEntryRowsAndTheGameOverBandInView) {
    const QSize frame(4, 24);
    const QRect well(100, 100, 200, 400);  // cells of 20 px: rows 0-11 end at 340
    const QRect main(96, 54, 320, 470);
    struct Case {
        const char* name;
        QSize window;
        QRect screen;
        QPoint expected;
    };
    const Case cases[] = {
        {"room below the band", {200, 80}, {0, 0, 1280, 1024}, {97, 340}},
        {"a short screen: right of the window", {200, 300}, {0, 0, 1280, 600}, {416, 100}},
        {"no room on the right: left of it", {90, 300}, {0, 0, 420, 600}, {2, 100}},
        {"no room anywhere: as low as it goes", {600, 300}, {0, 0, 640, 480}, {0, 156}},
    };
    for (const Case& c : cases) {
        const QRect placed = placeBesideWell(c.window, frame, well, 20, main, c.screen);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.name;
        EXPECT_EQ(placed.size(), c.window + frame) << c.name;
    }
    // The name box at a game's end in the offscreen window.
    Window win;
    QRect nameBox;
    win.w.setModalRunner([&](QDialog& d) {
        if (qobject_cast<NameEntryWindow*>(&d)) nameBox = d.frameGeometry();
        return 0;
    });
    win.run("BTN");
    ASSERT_TRUE(nameBox.isValid());
    const QRect shown(win.w.e1().mapToGlobal(QPoint(0, 0)), QSize(win.w.e1().width(), 12 * win.cell()));
    EXPECT_FALSE(nameBox.intersects(shown)) << "the name box covers the entry rows or the band";
}
