#include <gtest/gtest.h>

#include <sqlite3.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "HistoryFile.h"
#include "RecordQueue.h"
#include "ScratchDir.h"

namespace zuneko::history {
namespace {

using History = ScratchDir;

// A record with every field set, so a round trip compares them all; a place of 0 leaves rankName
// and rankPlace at their defaults, which the file keeps as NULL (checked below, where only the
// first game has no rank).
GameRecord game(std::int64_t score, int place = 0) {
    GameRecord g;
    g.level = 2;
    g.startedAt = 1700000000;
    g.endedAt = 1700000100;
    g.secondsPlayed = 93.5;
    g.score = score;
    g.bursts = 12;
    g.pairs = 40;
    g.longestChain = 4;
    if (place > 0) {
        g.rankName = "ずねこ";
        g.rankPlace = place;
    }
    g.replay = {'Z', 'R', 'P', 1, 0, 0};
    return g;
}

// Another program with the history open in an exclusive transaction.
struct Holder {
    sqlite3* db = nullptr;
    // sqlite3_open creates an empty file if none is there, as in the queue tests; BEGIN EXCLUSIVE
    // takes the lock at once rather than at the first write, so the hold exists as soon as the
    // constructor returns.
    explicit Holder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Holder() {
        // Rolling back gives up the lock and leaves the file as it was.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

std::string pragma(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return answer;
}

// Checks before waiting, so a condition already true returns at once; false only after 20 s of 10
// ms sleeps.
bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(History, GamesGoInAndComeBackWhole) {
    const auto file = historyPath(dir);
    HistoryWriter writer(file);
    GameRecord first = game(100);
    GameRecord second = game(2500, 3);
    second.ending = Ending::Cleared;
    second.practice = true;
    ASSERT_EQ(writer.append(first).outcome, Outcome::Done);
    ASSERT_EQ(writer.append(second).outcome, Outcome::Done);
    // append fills in each record's id, and later games get larger ones.
    EXPECT_LT(first.id, second.id);

    const ReadResult read = readGames(file, true);
    ASSERT_EQ(read.outcome, Outcome::Done);
    ASSERT_EQ(read.games.size(), 2u);
    EXPECT_EQ(read.games[0], first);
    EXPECT_EQ(read.games[1], second);
    // Without the second argument readGames leaves every replay out.
    EXPECT_TRUE(readGames(file).games[1].replay.empty()) << "replays only when asked for";
    std::string why;
    EXPECT_EQ(readReplay(file, second.id, why), second.replay);
    EXPECT_FALSE(readReplay(file, 999, why));

    EXPECT_EQ(pragma(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(pragma(file, "PRAGMA user_version"), "2");
    EXPECT_EQ(pragma(file, "SELECT count(*) FROM games WHERE rank_place IS NULL AND rank_name IS NULL"), "1");
    // In a fresh file the second game is row 2, and Cleared is stored there as 1.
    EXPECT_EQ(pragma(file, "SELECT ending FROM games WHERE id = 2"), "1");
}

TEST_F(History, AFileThatIsNoHistoryIsKeptAsideAndANewOneBegun) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The 15 characters and a NUL make SQLite's 16-byte file header, so this file passes the first
    // look and fails only on its pages.
    std::string damaged = "SQLite format 3";
    damaged.push_back('\0');
    damaged += std::string(4096, '\x5a');  // a database's mark on garbage
    const Case cases[] = {{"garbage", "this is no database\n"}, {"damaged", damaged}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the set-aside names of one case cannot meet
        // those of the other.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        put(kHistoryFileName, c.bytes);
        // An earlier set-aside file is already there: the new one must take the next free name,
        // .unreadable.1, and leave the older one as it was.
        put(std::string(kHistoryFileName) + ".unreadable", "an older one");
        HistoryWriter writer(historyPath(dir));
        GameRecord g = game(7);
        const WriteResult result = writer.append(g);
        ASSERT_EQ(result.outcome, Outcome::Done) << result.why;
        EXPECT_EQ(result.setAsideAs.filename(), std::string(kHistoryFileName) + ".unreadable.1");
        EXPECT_EQ(get(std::string(kHistoryFileName) + ".unreadable.1"), c.bytes);
        EXPECT_EQ(get(std::string(kHistoryFileName) + ".unreadable"), "an older one");
        EXPECT_EQ(readGames(historyPath(dir)).games.size(), 1u);
    }
}

// The first block leaves one game and closes its writer; while Holder keeps its lock, both writing
// and reading must answer Busy without waiting, and after Holder's rollback the one game is still
// there.
TEST_F(History, AnotherProgramsHoldIsNeverWaitedOn) {
    const auto file = historyPath(dir);
    {
        HistoryWriter first(file);
        GameRecord g = game(1);
        ASSERT_EQ(first.append(g).outcome, Outcome::Done);
    }
    {
        Holder holder(file);
        HistoryWriter fresh(file);  // has not checked the file yet
        GameRecord g = game(2);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(fresh.append(g).outcome, Outcome::Busy);
        EXPECT_EQ(readGames(file).outcome, Outcome::Busy);
        // Generous: "at once" on a busy machine, far from any wait of SQLite's.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
    EXPECT_EQ(readGames(file).games.size(), 1u);
}

// How many threads of this process go by `name` in the system's task list.
int threadsNamed(const std::string& name) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    return count;
}

// The writer's thread, named so that the task list tells it from the
// window's, lives from the queue's making to its stop, so that a game over in
// the middle of play starts none.
TEST_F(History, TheQueueKeepsAGameUntilTheHoldEnds) {
    const auto file = historyPath(dir);
    std::vector<RecordQueue::Report> reports;
    std::mutex m;
    // The lock is taken before the queue exists, so its first attempts find the file held.
    auto holder = std::make_unique<Holder>(file);
    RecordQueue queue(
        file,
        [&](const RecordQueue::Report& r) {
            // The report callback and the test read reports on different threads, hence the mutex.
            const std::lock_guard<std::mutex> lock(m);
            reports.push_back(r);
        },
        std::chrono::milliseconds(20));
    queue.add(game(5));
    queue.add(game(6));
    // Both games stay waiting while the hold lasts: a Busy file keeps them rather than dropping
    // them.
    ASSERT_TRUE(eventually([&] { return queue.waiting() == 2; }));
    EXPECT_TRUE(eventually([] { return threadsNamed(kWriterThreadName) == 1; }));
    holder.reset();
    ASSERT_TRUE(eventually([&] { return queue.waiting() == 0; }));
    EXPECT_EQ(readGames(file).games.size(), 2u);
    // Still exactly one writer thread after the games went in: it is not started per game.
    EXPECT_EQ(threadsNamed(kWriterThreadName), 1);
    queue.add(game(7));
    ASSERT_TRUE(eventually([&] { return queue.waiting() == 0; }));
    EXPECT_EQ(readGames(file).games.size(), 3u);
    // stop returns how many games were still waiting, here none, and the writer thread is gone
    // after it.
    EXPECT_EQ(queue.stop(), 0u);
    EXPECT_EQ(threadsNamed(kWriterThreadName), 0);
    const std::lock_guard<std::mutex> lock(m);
    // A hold that ends is no failure: nothing was reported.
    EXPECT_TRUE(reports.empty());
}

TEST_F(History, StoppingWhileHeldLosesOnlyWhatWaits) {
    const auto file = historyPath(dir);
    Holder holder(file);
    RecordQueue queue(file, {}, std::chrono::milliseconds(20));
    queue.add(game(5));
    const auto started = std::chrono::steady_clock::now();
    // The one waiting game is counted as lost, and stop returns at once instead of waiting for the
    // hold to end.
    EXPECT_EQ(queue.stop(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(History, AFolderThatCannotBeWrittenIsReported) {
    // The folder gets mode 0555, readable and searchable but not writable, so no history file can
    // be made there.
    EXPECT_TRUE(asOrdinaryUser(
        [&] {
            // Starts as SetAside, so reading Failed proves the callback did overwrite it.
            RecordQueue::Report said{RecordQueue::Report::Kind::SetAside, ""};
            std::atomic<bool> heard = false;
            RecordQueue queue(historyPath(dir), [&](const RecordQueue::Report& r) {
                said = r;
                heard = true;
            });
            queue.add(game(5));
            if (!eventually([&] { return heard.load(); })) return false;
            // A failed game is reported and not kept: nothing waits afterwards.
            return said.kind == RecordQueue::Report::Kind::Failed && !said.text.empty() && queue.waiting() == 0;
        },
        0555));
    EXPECT_FALSE(std::filesystem::exists(historyPath(dir)));
}

// A history of layout 1 (tests/history/layout1.sql) in the scratch folder.
std::filesystem::path layoutOneHistory(const std::filesystem::path& dir) {
    // The whole script is read into one string, and sqlite3_exec runs each of its statements in
    // turn.
    std::ifstream in(std::filesystem::path(ZUNEKO_TESTS_HISTORY) / "layout1.sql");
    const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto file = historyPath(dir);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return file;
}

// Layout 1 reads as it stands, untouched, and becomes layout 2 when the
// first game goes in: every game kept, dates as the same instants.
TEST_F(History, ALayoutOneHistoryIsReadAndUpgradedWithNothingLost) {
    const auto file = layoutOneHistory(dir);
    // The same checks run before the upgrade and after it, so the two must read alike.
    const auto check = [](const std::vector<GameRecord>& games) {
        ASSERT_GE(games.size(), 3u);
        EXPECT_EQ(games[0].startedAt, 1797474912) << "11:35:12+09:00 is 02:35:12 UTC";
        EXPECT_EQ(games[0].endedAt - games[0].startedAt, 110);
        EXPECT_EQ(games[0].secondsPlayed, 93.5);
        EXPECT_EQ(games[1].startedAt, 1797475200);
        EXPECT_EQ(games[1].ending, Ending::Cleared);
        EXPECT_EQ(games[1].rankName, "ずねこ");
        EXPECT_EQ(games[1].rankPlace, 3);
        EXPECT_EQ(games[1].longestChain, 9);
        EXPECT_EQ(games[1].chainDepth, 0);
        EXPECT_EQ(games[2].id, 7);
        EXPECT_EQ(games[2].startedAt, 0) << "a date that is none";
        EXPECT_TRUE(games[2].practice);
        EXPECT_EQ(games[2].replay, (std::vector<std::uint8_t>{'Z', 'R', 'P', 1, 0, 0, 0, 7}));
    };
    SCOPED_TRACE("read as layout 1");
    check(readGames(file, true).games);
    // Only reading leaves the file at layout 1.
    EXPECT_EQ(pragma(file, "PRAGMA user_version"), "1") << "reading changes nothing";

    HistoryWriter writer(file);
    GameRecord g = game(5);
    ASSERT_EQ(writer.append(g).outcome, Outcome::Done);
    // Layout 1's highest id is 7, so ids go on from there.
    EXPECT_EQ(g.id, 8);
    SCOPED_TRACE("upgraded");
    EXPECT_EQ(pragma(file, "PRAGMA user_version"), "2");
    EXPECT_EQ(pragma(file, "PRAGMA integrity_check"), "ok");
    // After the upgrade no games_list object is left and started_at holds integers.
    EXPECT_EQ(pragma(file, "SELECT count(*) FROM sqlite_master WHERE name = 'games_list'"), "0");
    EXPECT_EQ(pragma(file, "SELECT typeof(started_at) FROM games WHERE id = 1"), "integer");
    const auto games = readGames(file, true).games;
    check(games);
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[3].score, 5);
}

// The driver's games (tests/history/driver_games.txt: the replays, in hex,
// of games a script of random keys played, and of the golden script
// record_and_check), their rows copied to 3,000 and the file vacuumed: what
// the history takes beyond its replays.
TEST_F(History, AGameTakesLittleMoreThanItsReplay) {
    const auto file = historyPath(dir);
    {
        HistoryWriter writer(file);
        std::ifstream sample(std::filesystem::path(ZUNEKO_TESTS_HISTORY) / "driver_games.txt");
        std::string hex;
        int n = 0;
        // One record per line of hex; the level goes round 1, 2, 3 and the score rises by 37 a
        // game.
        while (sample >> hex) {
            GameRecord g = game(100 + 37 * n);
            g.level = 1 + n++ % 3;
            g.replay.clear();
            // Each two hex digits become one byte; an odd last digit is left out by the i + 1 <
            // size bound.
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                g.replay.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            ASSERT_EQ(writer.append(g).outcome, Outcome::Done);
        }
        ASSERT_GT(n, 0);
    }
    // Row n copies game 1 + (n - 1) % games, its replay with it.
    const std::string games = pragma(file, "SELECT count(*) FROM games");
    // The recursive CTE numbers new rows from games + 1 to 3000; row n copies game 1 + (n - 1) %
    // games, so with 10 games row 11 copies game 1 and row 23 copies game 3, and its times move on
    // by n * 600 s and its score by n.
    const std::string copy =
        "BEGIN;"
        "CREATE TEMP TABLE k AS WITH RECURSIVE k(n) AS (SELECT " +
        games +
        " + 1 UNION ALL SELECT n + 1 FROM k"
        " WHERE n < 3000) SELECT n FROM k;"
        "INSERT INTO games (id, level, started_at, ended_at, played_ms, ending, score, bursts, pairs, longest_chain,"
        " chain_depth, rank_name, rank_place, practice, challenge_of)"
        " SELECT n, level, started_at + n * 600, ended_at + n * 600, played_ms, ending, score + n, bursts, pairs,"
        " longest_chain, chain_depth, rank_name, rank_place, practice, challenge_of"
        " FROM k JOIN games ON id = 1 + (n - 1) % " +
        games +
        ";"
        "INSERT INTO replays (id, replay) SELECT n, replay FROM k JOIN replays ON id = 1 + (n - 1) % " +
        games +
        ";"
        "COMMIT; VACUUM;";
    // VACUUM after the commit rebuilds the file without free pages, so its size counts only what
    // it holds.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    const double replays = std::stod(pragma(file, "SELECT sum(length(replay)) FROM replays"));
    const double bytes = static_cast<double>(std::filesystem::file_size(file));
    EXPECT_EQ(pragma(file, "SELECT count(*) FROM games"), "3000");
    RecordProperty("bytes_per_replay_byte", std::to_string(bytes / replays));
    std::printf("history: %.0f bytes for %.0f bytes of replays (%.3f x)\n", bytes, replays, bytes / replays);
    // The whole file may be at most 15% larger than its replays' bytes.
    EXPECT_LE(bytes, 1.15 * replays);
}

TEST_F(History, ANewerLayoutIsLeftAlone) {
    const auto file = historyPath(dir);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A file that says it is layout 7 and has a games table unlike any layout known here.
    sqlite3_exec(db, "CREATE TABLE games (x); PRAGMA user_version = 7;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    HistoryWriter writer(file);
    GameRecord g = game(1);
    const WriteResult result = writer.append(g);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    // The reason given names the layout found, and the file's user_version stays 7.
    EXPECT_NE(result.why.find('7'), std::string::npos);
    EXPECT_EQ(pragma(file, "PRAGMA user_version"), "7");
}

TEST_F(History, TwoCopiesFinishingAtOnceBothRecord) {
    const auto file = historyPath(dir);
    constexpr int kGamesEach = 25;
    pid_t children[2] = {};
    for (pid_t& child : children) {
        // Each child writes its 25 games through a queue of its own, so the two processes contend
        // for the file at the same time.
        child = ::fork();
        if (child == 0) {
            RecordQueue queue(file, {}, std::chrono::milliseconds(5));
            for (int n = 0; n < kGamesEach; ++n) queue.add(game(n));
            const bool done = eventually([&] { return queue.waiting() == 0; });
            // The child leaves by _exit, so the parent's destructors, atexit handlers and test
            // machinery do not run in it; status 1 means some game was still waiting after 20 s.
            queue.stop();
            ::_exit(done ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Both children's games are all there and the file is whole.
    EXPECT_EQ(readGames(file).games.size(), 2u * kGamesEach);
    EXPECT_EQ(pragma(file, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace zuneko::history
