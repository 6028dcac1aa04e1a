// The history in the game window: a game that ends is written, the records
// window shows it by level with its totals and plot, and its replay plays in
// the well without the player's keys, ending on the recorded score.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <fstream>

#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

#include "HistoryFile.h"
#include "KeptGame.h"
#include "Rankings.h"
#include "MainWindow.h"
#include "QuietStderr.h"
#include "RecordsWindow.h"
#include "ReplayFile.h"
#include "ReplayShow.h"
#include "SamePairs.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;

namespace {

std::vector<int> kinds(const GameState& s) {
    std::vector<int> k;
    for (const Cell& c : s.board) k.push_back(c.kind);
    return k;
}

bool eventually(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

// The game under way played to its end: the pairs dropped at once until the
// well is full, the timers' ticks called straight away.
void playOn(MainWindow& w) {
    for (int n = 0; n < 100000 && w.control().play() != play::Play::Over; ++n) {
        if (w.state().hant.on)
            w.settleTick();
        else if (w.state().pairActive == 1 && w.state().inputLocked == 0 && n % 3 == 0)
            QTest::keyClick(&w, Qt::Key_Return);
        else
            w.fallTick();
    }
    ASSERT_EQ(w.control().play(), play::Play::Over);
}

struct Played {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;
    QStringList messages;

    Played() {
        w.setModalRunner([](QDialog&) { return 0; });
        w.setMessageShower([this](QWidget*, const QString& text) { messages << text; });
        w.loadState();
        w.showAndActivate();
    }

    // A game on the advanced level, played to its end.
    void playToTheEnd() {
        w.action("zyou")->trigger();
        w.action("start")->trigger();
        playOn(w);
    }

    std::vector<history::GameRecord> history() { return history::readGames(history::historyPath()).games; }
};

TEST(Records, AGameThatEndsIsKeptAndReplaysToItsRecordedScore) {
    Played p;
    p.playToTheEnd();
    const std::int64_t score = p.w.state().score;
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    const history::GameRecord kept = p.history().front();
    EXPECT_EQ(kept.level, 1);
    EXPECT_EQ(kept.score, score);
    EXPECT_EQ(kept.ending, history::Ending::GameOver);
    EXPECT_GT(kept.pairs, 5);
    EXPECT_EQ(kept.chainDepth > 0, kept.longestChain > 0) << "the chain's depth is kept beside its size";

    RecordsWindow records(history::historyPath(), 1);
    ASSERT_EQ(records.model()->rowCount(), 1);
    ASSERT_EQ(records.plot()->points().games, 1);
    ASSERT_EQ(records.plot()->points().columns.size(), 1u);
    EXPECT_EQ(records.plot()->points().columns[0].high, score);
    ASSERT_TRUE(eventually([&] { return records.totalsShown(); }));
    EXPECT_TRUE(records.totals()->text().contains(QStringLiteral("対局数 1")));
    EXPECT_FALSE(records.replayButton()->isEnabled()) << "no game chosen yet";
    records.levels()->setCurrentIndex(2);
    EXPECT_EQ(records.model()->rowCount(), 0) << "the beginner's level has no game";
    records.levels()->setCurrentIndex(0);
    records.table()->selectRow(0);
    ASSERT_TRUE(records.replayButton()->isEnabled());
    records.replayButton()->click();
    ASSERT_TRUE(records.replayChosen());

    // The replay in the well: its band, keys that do not steer it.
    const GameState live = p.w.state();
    p.w.startReplay(*records.replayChosen());
    ASSERT_NE(p.w.replay(), nullptr);
    ASSERT_TRUE(p.w.replay()->loaded());
    EXPECT_EQ(p.w.wellCover(), WellCover::ReplayBand);
    EXPECT_TRUE(p.w.e1().coverText().title.startsWith(QStringLiteral("リプレイ")));
    for (const char* item : {"start", "stope", "rank", "zyou", "tyuu", "syok", "records"})
        EXPECT_FALSE(p.w.action(item)->isEnabled()) << item;
    const GameState before = p.w.replay()->state();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_F2})
        QTest::keyClick(&p.w, key);
    EXPECT_EQ(kinds(p.w.replay()->state()), kinds(before));
    EXPECT_EQ(p.w.replay()->state().pos1, before.pos1);
    EXPECT_EQ(p.w.control().play(), play::Play::Over);
    QTest::keyClick(&p.w, Qt::Key_4);
    EXPECT_EQ(p.w.replay()->speed(), 4);
    QTest::keyClick(&p.w, Qt::Key_F3);
    EXPECT_TRUE(p.w.replay()->paused());
    QTest::keyClick(&p.w, Qt::Key_F3);
    EXPECT_FALSE(p.w.replay()->paused());

    // At the replay's end, and when Escape leaves it, the records window
    // comes back with the replayed game chosen.
    std::vector<std::int64_t> shownChosen;
    p.w.setModalRunner([&](QDialog& d) {
        if (auto* r = qobject_cast<RecordsWindow*>(&d))
            shownChosen.push_back(r->selectedGame() ? r->selectedGame()->id : 0);
        return 0;
    });
    p.w.replay()->playRest();
    EXPECT_TRUE(p.w.replay()->ended());
    EXPECT_TRUE(p.w.replay()->same());
    EXPECT_EQ(p.w.e1().coverText().title, QStringLiteral("リプレイ終了：記録と一致"));
    EXPECT_EQ(p.w.scoreText(), QString::number(score));

    QTest::keyClick(&p.w, Qt::Key_Escape);
    EXPECT_EQ(p.w.replay(), nullptr);
    ASSERT_TRUE(eventually([&] { return !shownChosen.empty(); }));
    EXPECT_EQ(shownChosen, std::vector<std::int64_t>{kept.id}) << "once, the replayed game chosen";
    EXPECT_EQ(p.w.wellCover(), WellCover::GameOverBand);
    EXPECT_EQ(kinds(p.w.state()), kinds(live)) << "the game window's own game is as it was";
    // The items come back as the game over has them.
    for (const char* item : {"start", "rank", "zyou", "tyuu", "syok", "records"})
        EXPECT_TRUE(p.w.action(item)->isEnabled()) << item;
    EXPECT_FALSE(p.w.action("stope")->isEnabled());
    // Nothing of the replay was written.
    EXPECT_EQ(p.history().size(), 1u);
}

// A replay of other rules, or bytes that are no replay, says so in the band
// rather than that the game came out otherwise.
TEST(Records, AReplayOfOtherRulesOrOfNoReplayIsNotOneThatDiffers) {
    Played p;
    p.playToTheEnd();
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    const history::GameRecord kept = p.history().front();
    struct Case {
        std::vector<std::uint8_t> bytes;
        QString title;
    };
    const Case cases[] = {
        {{'Z', 'R', 'P', 2, 99, 0, 0, 0, 0, 0, 0, 0, 0}, QStringLiteral("リプレイ不可：別の版の規則で遊んだ記録です")},
        {{'Z', 'R', 'P', 2, 1, 0, 3, 0xC0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         QStringLiteral("リプレイ不可：記録が読めません")},
    };
    for (const Case& c : cases) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(history::historyPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE replays SET replay = ?", -1, &update, nullptr);
        sqlite3_bind_blob(update, 1, c.bytes.data(), static_cast<int>(c.bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(db);
        p.w.startReplay(kept);
        ASSERT_NE(p.w.replay(), nullptr);
        p.w.replay()->playRest();
        EXPECT_EQ(p.w.e1().coverText().title, c.title);
        QTest::keyClick(&p.w, Qt::Key_Escape);
    }
}

// A game kept when the program last ended, taken up again and played to its
// end, is remembered like any other, and its replay starts from the kept board.
TEST(Records, AKeptGameTakenUpAgainIsKeptWhenItEnds) {
    ScratchFolder folder;
    QuietStderr quiet;
    GameState kept;
    kept.level = kLevelAdvanced;
    kept.time = {false, 100};
    kept.pause = {true, true, false, kKeysFree};
    kept.inputLocked = kKeysLocked;
    for (int i = 190; i < 200; i += 2) kept.board[i].kind = static_cast<std::uint8_t>(1 + i % 8);
    kept.score = 7;
    kept.nextPair[0].kind = 3;
    kept.nextPair[1].kind = 7;
    ASSERT_TRUE(storage::writeKeptGame(storage::keptGamePath(), {kept, "Paused", true}));
    MainWindow w;
    w.setModalRunner([](QDialog&) { return 0; });
    w.loadState();
    w.showAndActivate();
    ASSERT_EQ(w.control().play(), play::Play::Paused);
    w.action("stope")->trigger();
    playOn(w);
    ASSERT_EQ(w.control().play(), play::Play::Over);
    std::vector<history::GameRecord> games;
    ASSERT_TRUE(eventually([&] {
        games = history::readGames(history::historyPath(), true).games;
        return games.size() == 1;
    }));
    EXPECT_EQ(games[0].score, w.state().score);
    EXPECT_GE(games[0].score, 7) << "the kept score goes on";
    ReplayPlayer player;
    ASSERT_TRUE(player.load(games[0].replay));
    EXPECT_EQ(player.playToEnd().score, games[0].score);
    EXPECT_TRUE(player.same());
}

TEST(Records, AGameClearedAfterALandingIsKeptAsCleared) {
    Played p;
    p.w.action("start")->trigger();
    for (int n = 0; n < 2; ++n) p.w.fallTick();
    QTest::keyClick(&p.w, Qt::Key_Return);  // to the bottom row,
    p.w.fallTick();                         // where the next tick lands it
    p.w.action("stope")->trigger();
    p.w.action("start")->trigger();  // F2 on the paused game
    ASSERT_EQ(p.w.control().play(), play::Play::Idle);
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    EXPECT_EQ(p.history().front().ending, history::Ending::Cleared);
    EXPECT_EQ(p.history().front().pairs, 1);
}

TEST(Records, AHistoryHeldByAnotherProgramWaitsAndFreezesNothing) {
    Played p;
    history::GameRecord earlier;
    ASSERT_EQ(history::HistoryWriter(history::historyPath()).append(earlier).outcome, history::Outcome::Done);
    {
        sqlite3* db = nullptr;
        sqlite3_open(history::kHistoryFileName, &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        p.playToTheEnd();
        RecordsWindow records(history::historyPath(), 1);  // opens at once, saying why it shows nothing
        EXPECT_FALSE(records.problem()->isHidden());
        EXPECT_EQ(records.model()->rowCount(), 0);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_TRUE(eventually([&] { return p.history().size() == 2; })) << "written once the other program let go";
    EXPECT_TRUE(p.messages.isEmpty());
}

TEST(Records, TheTenthPlaceIsTheLineOfThePlot) {
    ScratchFolder folder;
    QFile table(QStringLiteral("zuneko3.ini"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("[s].A.B.C.D.E.F.G.H.I.J.\r\n");
    for (int score : {900, 800, 700, 600, 500, 400, 300, 200, 100, 50})
        table.write(QByteArray::number(score) + ".\r\n");
    for (int n = 0; n < 10; ++n) table.write("1.\r\n");
    table.close();
    history::HistoryWriter writer(history::historyPath());
    for (int score : {10, 60, 1000}) {
        history::GameRecord g;
        g.level = 3;
        g.score = score;
        g.startedAt = g.endedAt = 1700000000 + score;
        ASSERT_EQ(writer.append(g).outcome, history::Outcome::Done);
    }
    RecordsWindow records(history::historyPath(), 3);
    records.resize(800, 700);
    records.show();
    EXPECT_EQ(records.plot()->tenthPlace(), 50);
    // Newest first; a click on the score's header sorts by score.
    EXPECT_EQ(records.model()->game(0)->score, 1000);
    records.table()->sortByColumn(GamesModel::score, Qt::AscendingOrder);
    EXPECT_EQ(records.model()->game(0)->score, 10);
    // The line lies between the points of 10 and 60.
    const QImage plot = records.plot()->grab().toImage();
    const int line = records.plot()->tenthPlaceY();
    ASSERT_GT(line, 0);
    int red = 0;
    for (int x = 0; x < plot.width(); ++x) red += qRed(plot.pixel(x, line)) > 150 && qBlue(plot.pixel(x, line)) < 100;
    EXPECT_GT(red, plot.width() / 4) << "a dashed red line across the plot";
}

// What the window says of a level with a practice game among its own: the
// practice game listed but set apart, kept out of the best score and drawn
// as a mark of its own; columns that fit; numbers sorted highest first at
// the first click; times on the axis for one day's games; Tab that leaves
// the table; and a game asked for shown chosen.
TEST(Records, TheWindowTellsTheTruth) {
    ScratchFolder folder;
    QuietStderr quiet;
    std::int64_t practiceId = 0;
    {
        history::HistoryWriter writer(history::historyPath());
        const struct {
            int score;
            bool practice;
        } games[] = {{300, false}, {9000, true}, {120, false}, {450, false}};
        std::int64_t at = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).toSecsSinceEpoch();
        for (const auto& g : games) {
            history::GameRecord r;
            r.level = 2;
            r.score = g.score;
            r.practice = g.practice;
            r.startedAt = r.endedAt = at += 1800;
            ASSERT_EQ(writer.append(r).outcome, history::Outcome::Done);
            if (g.practice) practiceId = r.id;
        }
    }
    QWidget game;
    game.setGeometry(300, 200, 400, 500);
    game.show();
    RecordsWindow records(history::historyPath(), 3, &game, practiceId);
    records.show();
    ASSERT_TRUE(eventually([&] { return records.totalsShown(); }));
    EXPECT_EQ(records.levels()->currentIndex(), 1) << "the chosen game's level";
    ASSERT_TRUE(records.selectedGame());
    EXPECT_EQ(records.selectedGame()->id, practiceId);
    EXPECT_TRUE(records.totals()->text().contains(QStringLiteral("中級 450")))
        << records.totals()->text().toStdString();

    const int practiceRow = records.model()->rowOf(practiceId);
    EXPECT_TRUE(
        records.model()->index(practiceRow, GamesModel::ending).data().toString().contains(QStringLiteral("練習")));
    int practiceMarks = 0;
    for (const auto& c : records.plot()->points().columns) practiceMarks += c.practice && c.high == 9000;
    EXPECT_EQ(practiceMarks, 1);
    EXPECT_EQ(records.plot()->lastLabel(), QStringLiteral("11:00")) << "one day's games: the times";

    EXPECT_FALSE(records.table()->horizontalScrollBar()->isVisible()) << "every column fits";
    const QHeaderView* header = records.table()->horizontalHeader();
    for (int c : {int(GamesModel::score), int(GamesModel::bursts)}) {
        SCOPED_TRACE(c);
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
        EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder) << "highest first";
    }
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(GamesModel::score) + 5, header->height() / 2));
    EXPECT_EQ(records.model()->game(0)->score, 9000);

    records.activateWindow();
    records.table()->setFocus();
    QTest::keyClick(records.table(), Qt::Key_Down);
    EXPECT_TRUE(records.table()->hasFocus()) << "the arrows move in the table";
    QTest::keyClick(records.table(), Qt::Key_Tab);
    EXPECT_FALSE(records.table()->hasFocus()) << "Tab leaves the table";
}

}  // namespace

// A game shared as a replay file: opened while another game runs, that game
// waits paused; the file plays in the well under the replay's band and ends
// as recorded. A file that is no replay, or one whose lines claim another
// game, says so.
TEST(Records, AReplayFilePlaysInTheWellAsItsGameWasRecorded) {
    Played p;
    p.playToTheEnd();
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    const auto games = history::readGames(history::historyPath(), true).games;
    ASSERT_EQ(games.size(), 1u);
    std::string why;
    const auto shared = history::sharedReplayOf(games.front(), why);
    ASSERT_TRUE(shared) << why;
    ASSERT_TRUE(history::writeReplayFile("shared.zuneko-replay", *shared).written);
    history::SharedReplay claims = *shared;
    claims.score += 1;
    ASSERT_TRUE(history::writeReplayFile("claims.zuneko-replay", claims).written);
    std::ofstream("newer.zuneko-replay") << "zuneko-replay 9\n";

    p.w.action("start")->trigger();  // the game over cleared,
    p.w.action("start")->trigger();  // and a new game
    p.w.fallTick();
    ASSERT_EQ(p.w.control().play(), play::Play::Running);
    const GameState live = p.w.state();
    p.w.openReplayFile(QStringLiteral("newer.zuneko-replay"));
    EXPECT_EQ(p.w.replay(), nullptr);
    ASSERT_EQ(p.messages.size(), 1);
    EXPECT_TRUE(p.messages.front().contains(QStringLiteral("新しい版"))) << p.messages.front().toStdString();
    EXPECT_EQ(p.w.control().play(), play::Play::Paused) << "the game under way waits, paused";

    p.w.openReplayFile(QStringLiteral("shared.zuneko-replay"));
    ASSERT_NE(p.w.replay(), nullptr);
    ASSERT_TRUE(p.w.replay()->loaded());
    EXPECT_EQ(p.w.wellCover(), WellCover::ReplayBand);
    EXPECT_FALSE(p.w.action("openReplay")->isEnabled());
    p.w.replay()->playRest();
    EXPECT_TRUE(p.w.replay()->same());
    EXPECT_EQ(p.w.e1().coverText().title, QStringLiteral("リプレイ終了：記録と一致"));
    QTest::keyClick(&p.w, Qt::Key_Escape);
    EXPECT_EQ(p.w.replay(), nullptr);
    EXPECT_TRUE(p.w.action("openReplay")->isEnabled());
    EXPECT_EQ(kinds(p.w.state()), kinds(live)) << "the game window's own game is as it was";
    EXPECT_EQ(p.w.control().play(), play::Play::Paused);

    p.w.openReplayFile(QStringLiteral("claims.zuneko-replay"));
    ASSERT_NE(p.w.replay(), nullptr);
    p.w.replay()->playRest();
    EXPECT_FALSE(p.w.replay()->same());
    EXPECT_EQ(p.w.e1().coverText().title, QStringLiteral("リプレイ終了：記録と不一致"));
    QTest::keyClick(&p.w, Qt::Key_Escape);
    EXPECT_EQ(p.history().size(), 1u) << "nothing of a replay is written";

    // The menu's item asks for the file.
    QString asked;
    p.w.setFileChooser([&asked](QWidget*, const QString& title, const QString&, bool save) {
        asked = title;
        EXPECT_FALSE(save);
        return QStringLiteral("shared.zuneko-replay");
    });
    p.w.action("openReplay")->trigger();
    EXPECT_FALSE(asked.isEmpty());
    ASSERT_NE(p.w.replay(), nullptr);
    EXPECT_TRUE(p.w.replay()->loaded());
}

// "このペアで挑戦(&C)": a new game on the pairs of a recorded one, at its
// level, kept in the history with the mark and never in the ranking; its
// end shows its score beside the original's. The records window writes the
// chosen game to a replay file that reads back as that game.
TEST(Records, AChallengePlaysTheSamePairsAgainAndIsMarkedNotRanked) {
    Played p;
    p.playToTheEnd();
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    const history::GameRecord original = p.history().front();

    RecordsWindow records(history::historyPath(), 1);
    records.table()->selectRow(0);
    ASSERT_TRUE(records.saveButton()->isEnabled());
    ASSERT_TRUE(records.challengeButton()->isEnabled());
    p.w.setFileChooser([](QWidget*, const QString&, const QString& suggested, bool save) {
        EXPECT_TRUE(save);
        EXPECT_TRUE(suggested.endsWith(QStringLiteral(".zuneko-replay")));
        return QStringLiteral("saved");  // the extension is added
    });
    records.setReplaySaver([&p, &records](const history::GameRecord& g) { p.w.saveReplay(g, &records); });
    records.saveButton()->click();
    const history::ReplayRead saved = history::readReplayFile("saved.zuneko-replay");
    ASSERT_EQ(saved.refusal, history::ReplayRefusal::None) << saved.why;
    EXPECT_EQ(saved.replay.score, original.score);
    EXPECT_EQ(history::playToCheck(saved.replay), history::ReplayRefusal::None);

    records.challengeButton()->click();
    ASSERT_TRUE(records.challengeChosen());
    const std::string rankingBefore = [] {
        std::ifstream in("zuneko1.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto bytes = history::readGames(history::historyPath(), true).games.front().replay;
    const auto pairs = play::samePairsOf(bytes, original.level, original.score, original.id);
    ASSERT_TRUE(pairs);
    p.w.action("syok")->trigger();  // another level marked: the challenge takes the original's
    p.w.startChallenge(*pairs);
    ASSERT_EQ(p.w.control().play(), play::Play::Running);
    EXPECT_EQ(p.w.state().level, original.level);
    EXPECT_EQ(p.w.state().nextPair[0].kind, pairs->preview[0]);
    EXPECT_EQ(p.w.state().nextPair[1].kind, pairs->preview[1]);
    p.messages.clear();
    int windows = 0;  // the name entry's, were it a ranked game
    p.w.setModalRunner([&windows](QDialog&) { return ++windows, 0; });
    playOn(p.w);
    // A game whose pairs burst nothing scores 0, which no ranking takes (the
    // kinds come from the clock); any other score would ask a name.
    if (p.w.state().score > 0)
        EXPECT_GT(storage::rankPlace('1', p.w.state().score), 0) << "a ranked game of this score would ask a name";
    EXPECT_EQ(windows, 0) << "no name entry";
    ASSERT_EQ(p.messages.size(), 1);
    EXPECT_TRUE(p.messages.front().contains(QString::number(p.w.state().score)));
    EXPECT_TRUE(p.messages.front().contains(QString::number(original.score)));

    ASSERT_TRUE(eventually([&] { return p.history().size() == 2; }));
    const auto games = history::readGames(history::historyPath(), true).games;
    EXPECT_EQ(games.back().challengeOf, original.id);
    EXPECT_EQ(games.front().challengeOf, 0);
    const auto again = play::samePairsOf(games.back().replay, 1, 0, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again->preview, again->preview + 2),
              std::vector<std::uint8_t>(pairs->preview, pairs->preview + 2));
    const std::size_t common = std::min(again->kinds.size(), pairs->kinds.size());
    ASSERT_GT(common, 4u);
    EXPECT_TRUE(std::equal(again->kinds.begin(), again->kinds.begin() + common, pairs->kinds.begin()))
        << "the same pairs, in the same order";
    const std::string rankingAfter = [] {
        std::ifstream in("zuneko1.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(rankingAfter, rankingBefore) << "a challenge never enters the ranking";

    // Not while a game is under way: it waits, paused, and is told why.
    p.w.action("start")->trigger();
    p.w.action("start")->trigger();
    ASSERT_EQ(p.w.control().play(), play::Play::Running);
    p.messages.clear();
    p.w.startChallenge(*pairs);
    EXPECT_EQ(p.w.control().play(), play::Play::Paused);
    EXPECT_EQ(p.messages.size(), 1);
}

// The challenge from a replay file shown in the well: the records menu's
// item takes its pairs, and the game is marked as played on a file's pairs.
TEST(Records, AReplayFilesPairsAreChallengedFromTheMenu) {
    Played p;
    p.playToTheEnd();
    ASSERT_TRUE(eventually([&] { return p.history().size() == 1; }));
    const auto games = history::readGames(history::historyPath(), true).games;
    std::string why;
    const auto shared = history::sharedReplayOf(games.front(), why);
    ASSERT_TRUE(shared) << why;
    ASSERT_TRUE(history::writeReplayFile("shared.zuneko-replay", *shared).written);
    const auto pairs = play::samePairsOf(shared->replay, shared->level, shared->score, play::kSamePairsOfAFile);
    ASSERT_TRUE(pairs);

    EXPECT_FALSE(p.w.action("challengeReplay")->isEnabled()) << "no replay shows";
    p.w.openReplayFile(QStringLiteral("shared.zuneko-replay"));
    ASSERT_NE(p.w.replay(), nullptr);
    ASSERT_TRUE(p.w.action("challengeReplay")->isEnabled());
    p.w.action("challengeReplay")->trigger();
    EXPECT_EQ(p.w.replay(), nullptr);
    ASSERT_EQ(p.w.control().play(), play::Play::Running);
    EXPECT_EQ(p.w.state().level, shared->level);
    EXPECT_EQ(p.w.state().nextPair[0].kind, pairs->preview[0]);
    EXPECT_EQ(p.w.state().nextPair[1].kind, pairs->preview[1]);
    playOn(p.w);
    ASSERT_TRUE(eventually([&] { return p.history().size() == 2; }));
    EXPECT_EQ(p.history().back().challengeOf, play::kSamePairsOfAFile);
}

// The program closed during a challenge: the kept game comes back paused as
// the same challenge. The rest of the original's pairs follow, it stays out
// of the ranking (no name entry), its end shows both scores, and the history
// keeps it with its mark.
TEST(Records, AChallengeKeptAtTheEndComesBackAsTheSameChallenge) {
    ScratchFolder folder;
    QuietStderr quiet;
    QStringList messages;
    int windows = 0;  // the name entry's, were it a ranked game
    const auto open = [&](std::optional<MainWindow>& w) {
        w.emplace();
        w->setModalRunner([&windows](QDialog&) { return ++windows, 0; });
        w->setMessageShower([&messages](QWidget*, const QString& text) { messages << text; });
        w->loadState();
        w->showAndActivate();
    };
    const auto history = [] { return history::readGames(history::historyPath(), true).games; };
    const auto ranking = [] {
        std::ifstream in("zuneko1.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    std::optional<MainWindow> w;
    open(w);
    w->action("zyou")->trigger();
    w->action("start")->trigger();
    playOn(*w);
    ASSERT_TRUE(eventually([&] { return history().size() == 1; }));
    const history::GameRecord original = history().front();
    const auto pairs = play::samePairsOf(original.replay, original.level, original.score, original.id);
    ASSERT_TRUE(pairs);
    w->startChallenge(*pairs);
    ASSERT_EQ(w->control().play(), play::Play::Running);
    // A few pairs dropped, then the program ends with the game under way.
    for (int drops = 0, n = 0; drops < 4 && n < 100000; ++n) {
        if (w->state().hant.on)
            w->settleTick();
        else if (w->state().pairActive == 1 && w->state().inputLocked == 0)
            QTest::keyClick(&*w, Qt::Key_Return), ++drops;
        else
            w->fallTick();
    }
    ASSERT_NE(w->control().play(), play::Play::Over);
    // A score the ranking would take, whatever the pairs gave so far.
    w->state().score += 100000;
    w->followState();
    const std::int64_t keptScore = w->state().score;
    w->close();
    w.reset();

    std::string why;
    const auto kept = storage::readKeptGame(storage::keptGamePath(), GameState{}, why);
    ASSERT_TRUE(kept) << why;
    ASSERT_TRUE(kept->challenge) << "kept as a challenge";
    EXPECT_EQ(kept->challenge->original, original.id);
    EXPECT_EQ(kept->challenge->originalScore, original.score);
    const std::vector<std::uint8_t>& toCome = kept->challenge->kindsToCome;
    ASSERT_LT(toCome.size(), pairs->kinds.size()) << "pairs were drawn before the end";
    EXPECT_TRUE(std::equal(toCome.begin(), toCome.end(), pairs->kinds.end() - static_cast<long>(toCome.size())))
        << "the original's pairs not drawn yet";

    const std::string rankingBefore = ranking();
    windows = 0;
    messages.clear();
    open(w);
    ASSERT_EQ(w->control().play(), play::Play::Paused);
    EXPECT_EQ(w->state().score, keptScore);
    w->action("stope")->trigger();
    ASSERT_EQ(w->control().play(), play::Play::Running);
    playOn(*w);
    EXPECT_GT(storage::rankPlace('1', w->state().score), 0) << "a ranked game of this score would ask a name";
    EXPECT_EQ(windows, 0) << "no name entry";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QString::number(w->state().score)));
    EXPECT_TRUE(messages.front().contains(QString::number(original.score)));
    ASSERT_TRUE(eventually([&] { return history().size() == 2; }));
    const history::GameRecord resumed = history().back();
    EXPECT_EQ(resumed.challengeOf, original.id);
    EXPECT_EQ(resumed.rankPlace, 0);
    EXPECT_EQ(ranking(), rankingBefore) << "a challenge never enters the ranking";
    const auto again = play::samePairsOf(resumed.replay, 1, 0, 0);
    ASSERT_TRUE(again);
    const std::size_t common = std::min(again->kinds.size(), toCome.size());
    ASSERT_GT(common, 4u);
    EXPECT_TRUE(std::equal(again->kinds.begin(), again->kinds.begin() + static_cast<long>(common), toCome.begin()))
        << "the rest of the original's pairs, in order";
}
