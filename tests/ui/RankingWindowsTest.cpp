// The name entry (Form4) and the ranking table (Form3) on the level's file.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <memory>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

#include "EntryMessage.h"
#include "FileLock.h"
#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "Rankings.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

// What one pass through enter() saw, filled in by the window's message and modal callbacks and by
// the checks after the click; -1 in enteredRow and result marks a value the run never reached, and
// an invalid QColor marks a cell that paints no background of its own.
struct EntryRun {
    QStringList messages;
    int tablesShown = 0;
    QString firstName, firstScore, firstErased, levelLine;
    int enteredRow = -1;
    QColor enteredBackground, otherBackground;
    int result = -1;
    bool stillOpenAfterClick = false;
    bool textBoxHasKeysAfterClick = false;
};

// Types `name` into the name box and clicks O.K as a player would, then closes the
// window with its close box if it is still open.
EntryRun enter(const QString& name, std::int64_t score = 120, std::int64_t erased = 15) {
    // The callbacks below capture run and form4 by reference; both live on this stack frame, as
    // does every use of the callbacks, since form4 owns them.
    EntryRun run;
    // Level digit '3' with the default score 120 and count 15, which the recording test reads back
    // from row 0 as "120" and "15".
    NameEntryWindow form4('3', score, erased);
    // Stands in for the real message box, so a refusal neither blocks nor needs a click; each
    // message is appended in order, letting a test require exactly one.
    form4.setMessageShower([&](QWidget*, const QString& text) {
        run.messages << text;
        form4.okButton()->setFocus();  // the box had the keys; closing it leaves them nowhere in particular
    });
    // The window hands over each dialog it would run modally; only a RankingWindow is inspected,
    // and returning 0 at once keeps the click from waiting in a nested loop.
    form4.setModalRunner([&](QDialog& dialog) {
        auto* form3 = qobject_cast<RankingWindow*>(&dialog);
        if (form3) {
            ++run.tablesShown;
            run.firstName = form3->cellText(0, RankingWindow::Name);
            run.firstScore = form3->cellText(0, RankingWindow::Score);
            run.firstErased = form3->cellText(0, RankingWindow::Erased);
            run.levelLine = form3->levelLine();
            run.enteredRow = form3->enteredRow();
            // Yields the name cell's window colour only when the cell fills its own background,
            // otherwise an invalid colour, so an unmarked row and a marked one always differ.
            auto background = [form3](int row) {
                QLabel* cell = form3->cell(row, RankingWindow::Name);
                return cell->autoFillBackground() ? cell->palette().color(QPalette::Window) : QColor();
            };
            // std::max turns "no row marked" (-1) into row 0, so cell() is never asked for a row
            // outside 0..9.
            run.enteredBackground = background(std::max(run.enteredRow, 0));
            // The comparison row is always another row: entered 0 compares with 9, entered 9
            // compares with 0.
            run.otherBackground = background(run.enteredRow == 9 ? 0 : 9);
        }
        return 0;
    });
    form4.show();
    form4.textBox()->setText(name);
    form4.okButton()->click();
    // Sampled before the close box below, so these two reflect only what the O.K click did.
    run.stillOpenAfterClick = form4.isVisible();
    run.textBoxHasKeysAfterClick = form4.focusWidget() == form4.textBox();
    // reject() hides the window and sets its result to Rejected; a window already closed by an
    // accepted entry is left alone.
    if (form4.isVisible()) form4.reject();  // the close box
    run.result = form4.result();
    return run;
}

// The table for level '3' is written as zuneko3.ini into the scratch folder, which also keeps runs
// from seeing one another's tables.
TEST(NameEntry, ANameIsRecordedAndTheTableShown) {
    ScratchFolder folder;
    const EntryRun run = enter(QStringLiteral("たろう Taro"));
    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('|').toStdString();
    EXPECT_EQ(run.tablesShown, 1);
    EXPECT_EQ(run.firstName, QStringLiteral("たろう Taro"));  // as typed
    EXPECT_EQ(run.firstScore, QStringLiteral("120"));
    EXPECT_EQ(run.firstErased, QStringLiteral("15"));
    EXPECT_EQ(run.levelLine, QStringLiteral("レベル：初級")) << "the table of the level just played";
    EXPECT_EQ(run.enteredRow, 0);
    EXPECT_TRUE(run.enteredBackground.isValid()) << "the row just entered stands out";
    EXPECT_NE(run.enteredBackground, run.otherBackground);
    EXPECT_FALSE(run.stillOpenAfterClick);
    EXPECT_EQ(run.result, QDialog::Accepted);
    const storage::RankTable table = storage::loadRanking('3');
    // The stored name carries a leading space ahead of what was typed, and the score is kept as
    // text.
    EXPECT_EQ(table[0].name, " たろう Taro");
    EXPECT_EQ(table[0].score, "120");
}

// what names each instance through the generator below; name is what gets typed, and message is
// the one text expected. Both are UTF-8.
struct RefusedCase {
    const char* what;
    const char* name;
    const char* message;
};

// Lets gtest print a failing parameter as its quoted name instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class RefusedName : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedName, GetsAMessageAndTheWindowStaysOpen) {
    ScratchFolder folder;
    const EntryRun run = enter(QString::fromUtf8(GetParam().name));
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_EQ(run.messages[0], QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(run.stillOpenAfterClick);
    EXPECT_TRUE(run.textBoxHasKeysAfterClick) << "the name cannot be corrected without the mouse";
    EXPECT_EQ(run.tablesShown, 0);
    // A refused name writes nothing, not even an empty table.
    EXPECT_FALSE(QFile::exists(folder.path("zuneko3.ini")));
}

// The last argument names each instance after its what field, for example Empty, so the failing
// case shows in the test's name.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedName,
    ::testing::Values(RefusedCase{"Empty", "", "名前を入れてください"},
                      RefusedCase{"SpacesOnly", "   ", "空白だけの名前は記録できません。名前を入れてください"},
                      RefusedCase{"WithAFullStop", "a.b", "名前に「.」は使えません"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.what); });

// Another copy of the game writing the same table: O.K waits for it while
// the game's timers go on, the window saying so and taking no new name.
struct HeldTable {
    // Members are built in this order: the folder first, so the lock and the window work inside
    // it. They are destroyed in reverse, so the window goes before the other lock, and both before
    // the folder.
    ScratchFolder folder;
    // Stands for the other copy of the game; held through a pointer so a test can let it go midway
    // with reset().
    std::unique_ptr<storage::FileLock> other = std::make_unique<storage::FileLock>(storage::rankingLockFile('3'));
    NameEntryWindow form4{'3', 120, 15};
    QStringList messages;
    int tablesShown = 0;

    HeldTable() {
        // Held is the outcome of taking the lock. The close-box test checks the same outcome again
        // once the window has let go.
        EXPECT_EQ(other->acquire(), storage::FileLock::Outcome::Held);
        form4.setMessageShower([this](QWidget*, const QString& text) { messages << text; });
        // The comma expression counts the table and still returns 0.
        form4.setModalRunner([this](QDialog&) { return ++tablesShown, 0; });
        form4.show();
        form4.textBox()->setText(QStringLiteral("Taro"));
        // With the lock taken, this click must start a wait and return rather than block, so that
        // the tests can look at the waiting window.
        form4.okButton()->click();
    }
};

TEST(NameEntry, WaitsForAnotherCopyWithoutHoldingTheGameUp) {
    HeldTable t;
    EXPECT_TRUE(t.form4.waitingForLock());
    EXPECT_EQ(t.form4.prompt()->text(), QStringLiteral("ほかの zuneko が書き込み中です。お待ちください…"));
    EXPECT_FALSE(t.form4.okButton()->isEnabled());
    EXPECT_FALSE(t.form4.textBox()->isEnabled());
    // The timer runs on the same thread, so it can reach 10 ticks (about 50 ms at 5 ms each) only
    // if the wait leaves the event loop running.
    QTimer gameTimer;
    int ticks = 0;
    QObject::connect(&gameTimer, &QTimer::timeout, [&] { ++ticks; });
    gameTimer.start(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 5000));
    EXPECT_FALSE(t.form4.recorded());

    t.other.reset();  // the other copy has written its table
    // qWaitFor keeps processing events, which lets the window retry the lock and record once it is
    // free.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.form4.recorded(); }, 5000));
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('|').toStdString();
    EXPECT_EQ(t.tablesShown, 1);
    EXPECT_EQ(storage::loadRanking('3')[0].name, " Taro");
}

TEST(NameEntry, SaysAnotherCopyIsWritingWhenItDoesNotLetGo) {
    HeldTable t;
    // After 100 ms the wait gives up, and the window reports the held table with the file's
    // absolute path in the current folder.
    t.form4.setLongestWait(std::chrono::milliseconds(100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.form4.waitingForLock(); }, 5000));
    EXPECT_EQ(t.messages,
              QStringList{QStringLiteral("ランキングを保存できませんでした（%1: ほかの zuneko が書き込み中です）")
                              .arg(QDir::current().absoluteFilePath(QStringLiteral("zuneko3.ini")))});
    EXPECT_TRUE(t.form4.isVisible());
    EXPECT_TRUE(t.form4.okButton()->isEnabled());
    EXPECT_TRUE(t.form4.textBox()->isEnabled());
    EXPECT_EQ(t.form4.prompt()->text(), QStringLiteral("記録が出ました。お名前を入力願います"));
    EXPECT_FALSE(QFile::exists(t.folder.path("zuneko3.ini")));
}

TEST(NameEntry, ClosingWhileWaitingRecordsNothing) {
    HeldTable t;
    // Closing while the wait is still going must end the wait and release anything the window
    // took.
    t.form4.reject();  // the close box
    EXPECT_FALSE(t.form4.waitingForLock());
    t.other.reset();
    storage::FileLock again(storage::rankingLockFile('3'));
    // A zero-length wait succeeds only if nothing else, this window included, still holds the lock
    // file.
    EXPECT_EQ(again.acquire(std::chrono::milliseconds(0)), storage::FileLock::Outcome::Held) << "the window let go";
    EXPECT_FALSE(t.form4.recorded());
    EXPECT_FALSE(QFile::exists(t.folder.path("zuneko3.ini")));
}

// What the player reads for each problem, worded in the window from what
// storage reports.
TEST(EntryMessage, WordsEachProblem) {
    using storage::EntryProblem;
    // why carries the system's detail. Only TableUnreadable, LockFailed and WriteFailed show it;
    // the other problems with a file use the window's own wording.
    const struct {
        EntryProblem problem;
        const char* why;
        const char* text;
    } cases[] = {
        {EntryProblem::None, "", ""},
        {EntryProblem::EmptyName, "", "名前を入れてください"},
        {EntryProblem::BlankName, "", "空白だけの名前は記録できません。名前を入れてください"},
        {EntryProblem::DotInName, "", "名前に「.」は使えません"},
        {EntryProblem::UncodableChar, "", "名前の「😀」は記録できません"},
        {EntryProblem::NotText, "", "名前に記録できない文字があります"},
        {EntryProblem::NoPlaceAnyMore, "", "この得点ではもう順位に入れません"},
        {EntryProblem::TableUnreadable, "Is a directory",
         "ランキングを読めないので記録できません（/d/zuneko1.ini: Is a directory）"},
        {EntryProblem::NoMarkerAtStart, "",
         "ランキングを読めないので記録できません（/d/zuneko1.ini: 先頭が「[s].」ではありません）"},
        {EntryProblem::HeldByAnother, "",
         "ランキングを保存できませんでした（/d/zuneko1.ini: ほかの zuneko が書き込み中です）"},
        {EntryProblem::LockNotPlainFile, "not a plain file",
         "ランキングを保存できませんでした（/d/zuneko1.ini: 普通のファイルではありません）"},
        {EntryProblem::LockFailed, "Permission denied",
         "ランキングを保存できませんでした（/d/zuneko1.ini: Permission denied）"},
        {EntryProblem::WriteFailed, "No space left on device",
         "ランキングを保存できませんでした（/d/zuneko1.ini: No space left on device）"},
    };
    // Every case gets the same badChar and file. Only UncodableChar shows the character, and only
    // the six table, lock and write problems show the path.
    for (const auto& c : cases) {
        storage::NameEntryResult r;
        r.problem = c.problem;
        r.badChar = "😀";
        r.file = "/d/zuneko1.ini";
        r.why = c.why;
        // Printing the problem as a number names the failing case.
        EXPECT_EQ(entryMessage(r), c.text) << static_cast<int>(c.problem);
    }
}

TEST(NameEntry, ClosingTheWindowRecordsNothing) {
    ScratchFolder folder;
    NameEntryWindow form4('3', 50, 5);
    form4.show();
    form4.textBox()->setText(QStringLiteral("Hanako"));
    // Closes without O.K, so neither a record nor a file may appear.
    form4.close();
    EXPECT_FALSE(form4.recorded());
    EXPECT_FALSE(QFile::exists(folder.path("zuneko3.ini")));
}

// Shows the name entry and gives it the keys, as the game over does.
void showActive(NameEntryWindow& form4) {
    form4.show();
    // Makes the window active, as a real game over does; without this, key clicks and focus would
    // not behave as for a player.
    QApplication::setActiveWindow(&form4);
    form4.textBox()->setFocus();
}

TEST(NameEntry, EscapeDoesNotThrowTheRecordAway) {
    ScratchFolder folder;
    NameEntryWindow form4('3', 50, 5);
    showActive(form4);
    form4.textBox()->setText(QStringLiteral("Hanako"));
    // A QDialog normally rejects on Escape; here the window must stay open with its result and
    // text as they were.
    QTest::keyClick(form4.textBox(), Qt::Key_Escape);
    EXPECT_TRUE(form4.isVisible());
    EXPECT_EQ(form4.result(), 0);
    EXPECT_EQ(form4.textBox()->text(), QStringLiteral("Hanako"));
}

// A game key still held when the window comes up (Space turning the pair)
// keeps repeating, and keys queued for the game arrive before the window has
// the keys: none of them types. Keys pressed afterwards do, repeats included.
TEST(NameEntry, OnlyKeysPressedAfterItAppearedReachTheBox) {
    NameEntryWindow form4('3', 50, 5);
    // An auto-repeat comes as a release and a press at the same time stamp,
    // not always marked as a repeat.
    quint64 now = 1000;
    // The window reads time from this clock and the events carry the same now, so the quiet time
    // and the repeat pairing follow the hand-moved value.
    form4.setClock([&] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); });
    auto send = [&](QEvent::Type type, int key, bool markedRepeat = false) {
        // Space sends " " and other keys their lower-case text, for example Key_A sends "a".
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QKeySequence(key).toString().toLower();
        QKeyEvent event(type, key, Qt::NoModifier, text, markedRepeat);
        event.setTimestamp(now);
        QApplication::sendEvent(form4.textBox(), &event);
    };
    // A repeat is a release and a press at one time stamp, 40 ms after the previous event.
    auto repeat = [&](int key, bool marked) {
        now += 40;
        send(QEvent::KeyRelease, key, marked);
        send(QEvent::KeyPress, key, marked);
    };
    // Arrives before showActive, at 1000 ms, and must not type.
    send(QEvent::KeyPress, Qt::Key_Space);  // queued before the window had the keys
    showActive(form4);
    ASSERT_TRUE(form4.isActiveWindow());
    // One repeat is unmarked, so the window has to recognise repeats by the paired time stamps,
    // not by the flag alone.
    for (bool marked : {true, false, true}) repeat(Qt::Key_Space, marked);  // the held Space repeating
    now += 40;
    send(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(form4.textBox()->text(), QString());

    // Puts the A press at 1460 ms, well past the 300 ms quiet time counted from the window showing
    // at 1000.
    now += 300;
    send(QEvent::KeyPress, Qt::Key_A);
    // A press and its repeats, marked or not, each type: "aaa".
    repeat(Qt::Key_A, false);
    repeat(Qt::Key_A, true);
    now += 40;
    send(QEvent::KeyRelease, Qt::Key_A);
    now += 40;
    // A fresh Space after its release types " ", and B follows, giving "aaa b".
    send(QEvent::KeyPress, Qt::Key_Space);  // Space pressed anew
    now += 40;
    send(QEvent::KeyRelease, Qt::Key_Space);
    send(QEvent::KeyPress, Qt::Key_B);
    EXPECT_EQ(form4.textBox()->text(), QStringLiteral("aaa b"));
}

// Space or Return pressed anew just as the game ends, meant for the last
// pair: for kQuietTime after the window shows, no press types or records.
TEST(NameEntry, KeysPressedJustAfterItOpensAreIgnored) {
    // Needed because a Return that records writes zuneko3.ini.
    ScratchFolder folder;
    using std::chrono::milliseconds;
    // 299 ms still falls inside the quiet time and 300 ms is past it; Space then types and Return
    // records.
    const struct {
        int key;
        milliseconds after;  // since the window showed
        const char* typed;   // what the box then holds
        bool recorded;
    } cases[] = {
        {Qt::Key_Space, milliseconds(0), "", false},          {Qt::Key_Space, milliseconds(299), "", false},
        {Qt::Key_Return, milliseconds(150), "Hanako", false},  // the box already held a name
        {Qt::Key_Space, milliseconds(300), " ", false},       {Qt::Key_Return, milliseconds(300), "Hanako", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " after " << c.after.count() << " ms");
        NameEntryWindow form4('3', 50, 5);
        // Returns at once, so a recorded entry's table does not block the loop.
        form4.setModalRunner([](QDialog&) { return 0; });
        // Starts at 5000 ms. The window takes its show time from this clock, and moving now shifts
        // only what the window reads.
        auto now = std::chrono::steady_clock::time_point(milliseconds(5000));
        form4.setClock([&] { return now; });
        showActive(form4);
        ASSERT_TRUE(form4.isActiveWindow());
        // The name is set before time moves; Return records only with a name in the box.
        if (c.key == Qt::Key_Return) form4.textBox()->setText(QStringLiteral("Hanako"));
        now += c.after;
        QTest::keyClick(form4.textBox(), static_cast<Qt::Key>(c.key));
        EXPECT_EQ(form4.textBox()->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(form4.recorded(), c.recorded);
        // Closing the window and removing the table gives every case the same empty start, so one
        // case's record cannot touch the next.
        if (form4.isVisible()) form4.reject();
        QFile::remove(folder.path("zuneko3.ini"));
    }
}

TEST(NameEntry, TheWindowAsShown) {
    NameEntryWindow form4('1', 1, 1);
    EXPECT_EQ(form4.windowTitle(), QStringLiteral("Form4"));
    EXPECT_EQ(form4.okButton()->text(), QStringLiteral("O.K"));
    EXPECT_TRUE(form4.textBox()->text().isEmpty());
}

// The title is "得点" for every table; a line inside the window names the level.
TEST(RankingWindow, SaysWhichLevelsTableItIs) {
    // Each level digit gets its own line, while the title stays the same.
    const struct {
        char digit;
        const char* line;
    } cases[] = {{'1', "レベル：上級"}, {'2', "レベル：中級"}, {'3', "レベル：初級"}};
    for (const auto& c : cases) {
        RankingWindow form3(storage::RankTable{}, c.digit);
        // Shown so that the layout has placed the level line before its geometry is checked.
        form3.show();
        EXPECT_EQ(form3.windowTitle(), QStringLiteral("得点"));
        EXPECT_EQ(form3.levelLine(), QString::fromUtf8(c.line));
        auto* line = form3.findChild<QLabel*>(QStringLiteral("LabelLevel"));
        ASSERT_TRUE(line);
        EXPECT_TRUE(form3.rect().contains(line->geometry())) << "the line lies wholly inside the window";
        EXPECT_GT(line->y(), form3.cell(9, RankingWindow::Name)->geometry().bottom()) << "below the tenth row";
    }
}

TEST(RankingWindow, ShowsPlacesNamesScoresAndCounts) {
    // Rows left at their default still list their place.
    storage::RankTable table;
    table[0] = {" Taro", "120", "15"};
    table[9] = {" Jiro", "3", "1"};
    RankingWindow form3(table, '3');
    EXPECT_EQ(form3.windowTitle(), QStringLiteral("得点"));
    // The Place column numbers the rows 1 to 10 whatever they hold.
    for (int j = 0; j < 10; ++j) EXPECT_EQ(form3.cellText(j, RankingWindow::Place), QString::number(j + 1));
    EXPECT_EQ(form3.cellText(0, RankingWindow::Name), QStringLiteral(" Taro"));
    EXPECT_EQ(form3.cellText(9, RankingWindow::Score), QStringLiteral("3"));
    EXPECT_EQ(form3.cellText(9, RankingWindow::Erased), QStringLiteral("1"));
    EXPECT_EQ(form3.enteredRow(), -1) << "only the name entry marks a row";
}

// Names are the player's text, never markup: "<i>" alone would show nothing
// as rich text, and "<b>Neko</b>" would show a bold Neko.
TEST(RankingWindow, ShowsNamesAsPlainText) {
    storage::RankTable table;
    table[0] = {" <b>Neko</b>", "9", "3"};
    table[1] = {" <i>", "4", "2"};
    RankingWindow form3(table, '3');
    form3.show();
    EXPECT_EQ(form3.cellText(0, RankingWindow::Name), QStringLiteral(" <b>Neko</b>"));
    QLabel* tag = form3.cell(1, RankingWindow::Name);
    // Counts the pixels drawn exactly in the label's text colour, 2 px in from each edge. Rich
    // text would render "<i>" as nothing, leaving no such pixels, so more than 10 shows that the
    // characters were drawn.
    const QImage shot = tag->grab().toImage();
    const QColor ink = tag->palette().color(QPalette::WindowText);
    int inked = 0;
    for (int y = 2; y < shot.height() - 2; ++y)
        for (int x = 2; x < shot.width() - 2; ++x) inked += QColor(shot.pixel(x, y)) == ink;
    EXPECT_GT(inked, 10) << "the name \"<i>\" shows nothing";
}

TEST(RankingWindow, CutsALongNameAtItsEnd) {
    // Far wider than a name cell, so the text must be cut; toStdString below stores it as UTF-8.
    const QString longName = QStringLiteral(" たろうTaroTaroTaroTaroTaroTaroTaroTaroTaroTaroTaroTaroTaroEND");
    storage::RankTable table;
    table[0] = {longName.toStdString(), "9", "3"};
    RankingWindow form3(table, '3');
    const QString shown = form3.cellText(0, RankingWindow::Name);
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" たろうTaro"))) << shown.toStdString();
    // The cut text ends in U+2026, the ellipsis, and its width still fits the cell's contents
    // rect.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    QLabel* cell = form3.cell(0, RankingWindow::Name);
    EXPECT_LE(cell->fontMetrics().horizontalAdvance(shown), cell->contentsRect().width());
    // The tool tip keeps the whole name, leading space included.
    EXPECT_EQ(cell->toolTip(), longName);
}

}  // namespace
