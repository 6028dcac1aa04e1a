#include "HistoryFile.h"

#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "FileLock.h"
#include "SetAside.h"
#include "SystemReason.h"

namespace zuneko::history {

namespace {

constexpr char kSqliteMark[] = "SQLite format 3";  // and its closing zero: 16 bytes

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS games ("
    " id INTEGER PRIMARY KEY,"
    " level INTEGER NOT NULL,"
    " started_at TEXT NOT NULL,"
    " ended_at TEXT NOT NULL,"
    " seconds_played REAL NOT NULL,"
    " ending TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " bursts INTEGER NOT NULL,"
    " pairs INTEGER NOT NULL,"
    " longest_chain INTEGER NOT NULL,"
    " rank_name TEXT,"
    " rank_place INTEGER,"
    " practice INTEGER NOT NULL DEFAULT 0,"
    " replay BLOB);"
    // Every column but the replay: the list of games is read from this index
    // alone, without touching the replays' pages.
    "CREATE INDEX IF NOT EXISTS games_list ON games(level, started_at, ended_at, seconds_played, ending, score,"
    " bursts, pairs, longest_chain, rank_name, rank_place, practice);"
    "PRAGMA user_version = 1;";

// What stands at the file's name: nothing, an empty file, an SQLite
// database, or something else.
enum class Found { Nothing, Empty, Sqlite, Other };

Found lookAt(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? Found::Nothing : Found::Other;
    if (!S_ISREG(st.st_mode)) return Found::Other;
    if (st.st_size == 0) return Found::Empty;
    std::ifstream in(file, std::ios::binary);
    char head[sizeof kSqliteMark] = {};
    in.read(head, sizeof head);
    if (!in) return Found::Other;
    return std::equal(head, head + sizeof head, kSqliteMark) ? Found::Sqlite : Found::Other;
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

WriteResult busy() { return {Outcome::Busy, "ほかのプログラムが使用中です", {}}; }

WriteResult failed(const std::string& why) { return {Outcome::Failed, why, {}}; }

// SQLite's words, or the system's where SQLite saw a system error.
WriteResult failedWith(Database& db, int code) {
    const int systemError = db.isOpen() ? sqlite3_system_errno(db.handle()) : 0;
    if ((code & 0xff) == SQLITE_FULL) return failed(storage::systemReason(ENOSPC));
    if (systemError != 0) return failed(storage::systemReason(systemError));
    return failed(db.isOpen() ? db.message() : sqlite3_errstr(code));
}

}  // namespace

std::filesystem::path historyPath(const std::filesystem::path& dir) {
    return dir.empty() ? std::filesystem::path(kHistoryFileName) : dir / kHistoryFileName;
}

WriteResult HistoryWriter::append(GameRecord& record, int busyWaitMs) {
    WriteResult result = ready(busyWaitMs);
    if (result.outcome != Outcome::Done) return result;
    sqlite3_busy_timeout(db_.handle(), busyWaitMs);
    int code = db_.exec("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return isBusy(code) ? busy() : failedWith(db_, code);
    Statement insert(db_,
                     "INSERT INTO games (level, started_at, ended_at, seconds_played, ending, score, bursts, pairs,"
                     " longest_chain, rank_name, rank_place, practice, replay)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    code = insert.prepared();
    if (code == SQLITE_OK) {
        insert.bind(1, std::int64_t{record.level});
        insert.bind(2, record.startedAt);
        insert.bind(3, record.endedAt);
        insert.bind(4, record.secondsPlayed);
        insert.bind(5, std::string(endingName(record.ending)));
        insert.bind(6, record.score);
        insert.bind(7, record.bursts);
        insert.bind(8, record.pairs);
        insert.bind(9, record.longestChain);
        if (record.rankPlace > 0) {
            insert.bind(10, record.rankName);
            insert.bind(11, std::int64_t{record.rankPlace});
        } else {
            insert.bindNull(10);
            insert.bindNull(11);
        }
        insert.bind(12, std::int64_t{record.practice ? 1 : 0});
        insert.bind(13, std::span<const std::uint8_t>(record.replay));
        code = insert.step();
        if (code == SQLITE_DONE) code = db_.exec("COMMIT");
    }
    if (code != SQLITE_OK) {
        const WriteResult why = isBusy(code) ? busy() : failedWith(db_, code);
        db_.exec("ROLLBACK");
        return why;
    }
    record.id = db_.lastInsertId();
    return result;
}

WriteResult HistoryWriter::ready(int busyWaitMs) {
    if (db_.isOpen()) return {};
    storage::FileLock lock(storage::FileLock::beside(file_));
    switch (lock.acquire(std::chrono::milliseconds(busyWaitMs))) {
    case storage::FileLock::Outcome::Held: break;
    case storage::FileLock::Outcome::Busy: return busy();
    case storage::FileLock::Outcome::NotPlainFile:
        return failed(lock.path().filename().string() + " が普通のファイルではありません");
    case storage::FileLock::Outcome::Failed: return failed(lock.why());
    }
    WriteResult result;
    const Found found = lookAt(file_);
    if (found == Found::Other) return beginAnew(result);
    int code = db_.open(file_, found == Found::Sqlite ? Database::Mode::ReadWrite : Database::Mode::Create, busyWaitMs);
    if (code != SQLITE_OK) return isDamage(code) ? beginAnew(result) : failedWith(db_, code);
    if (found == Found::Sqlite) {
        const std::string verdict = db_.firstText("PRAGMA integrity_check", code);
        if (isBusy(code)) {
            db_.close();
            return busy();
        }
        if (isDamage(code) || (code == SQLITE_OK && verdict != "ok")) return beginAnew(result);
        if (code != SQLITE_OK) {
            WriteResult why = failedWith(db_, code);
            db_.close();
            return why;
        }
    }
    const std::int64_t version = db_.firstInteger("PRAGMA user_version", code);
    if (code == SQLITE_OK && version > kSchemaVersion) {
        db_.close();
        return failed("新しい版の zuneko の記録です（形式 " + std::to_string(version) + "）");
    }
    if (code == SQLITE_OK && version < kSchemaVersion) {
        code = db_.exec("BEGIN IMMEDIATE");
        if (code == SQLITE_OK) code = db_.exec(kSchema);
        if (code == SQLITE_OK) code = db_.exec("COMMIT");
        if (code != SQLITE_OK) db_.exec("ROLLBACK");
    }
    if (code != SQLITE_OK) {
        WriteResult why = isBusy(code) ? busy() : failedWith(db_, code);
        db_.close();
        return why;
    }
    return result;
}

// The file at the history's name is no history: kept aside under a free name,
// its journal with it, and a new history begun in its place.
WriteResult HistoryWriter::beginAnew(WriteResult result) {
    db_.close();
    const storage::SetAsideResult aside = storage::setAside(file_, ".unreadable");
    if (!aside.done) return failed(storage::systemReason(aside.error));
    std::filesystem::path journal = file_;
    journal += "-journal";
    if (lookAt(journal) != Found::Nothing) {
        storage::setAside(journal, ".unreadable");
        ::unlink(journal.c_str());
    }
    if (!aside.keptAs.empty()) ::unlink(file_.c_str());  // the content lives on under its new name
    result.setAsideAs = aside.keptAs;
    int code = db_.open(file_, Database::Mode::Create);
    if (code == SQLITE_OK) code = db_.exec(kSchema);
    if (code != SQLITE_OK) {
        WriteResult why = failedWith(db_, code);
        db_.close();
        why.setAsideAs = aside.keptAs;
        return why;
    }
    return result;
}

ReadResult readGames(const std::filesystem::path& file, bool withReplays) {
    ReadResult result;
    const Found found = lookAt(file);
    if (found == Found::Nothing || found == Found::Empty) return result;
    if (found == Found::Other) return {Outcome::Failed, "zuneko の記録ではありません", {}};
    Database db;
    int code = db.open(file, Database::Mode::ReadOnly);
    if (code == SQLITE_OK) {
        Statement select(db, withReplays ? "SELECT id, level, started_at, ended_at, seconds_played, ending, score,"
                                           " bursts, pairs, longest_chain, rank_name, rank_place, practice, replay"
                                           " FROM games ORDER BY id"
                                         : "SELECT id, level, started_at, ended_at, seconds_played, ending, score,"
                                           " bursts, pairs, longest_chain, rank_name, rank_place, practice"
                                           " FROM games");
        code = select.prepared();
        while (code == SQLITE_OK && (code = select.step()) == SQLITE_ROW) {
            GameRecord& g = result.games.emplace_back();
            g.id = select.integer(0);
            g.level = static_cast<int>(select.integer(1));
            g.startedAt = select.text(2);
            g.endedAt = select.text(3);
            g.secondsPlayed = select.real(4);
            g.ending = select.text(5) == "cleared" ? Ending::Cleared : Ending::GameOver;
            g.score = select.integer(6);
            g.bursts = select.integer(7);
            g.pairs = select.integer(8);
            g.longestChain = select.integer(9);
            g.rankName = select.text(10);
            g.rankPlace = select.isNull(11) ? 0 : static_cast<int>(select.integer(11));
            g.practice = select.integer(12) != 0;
            if (withReplays) g.replay = select.blob(13);
            code = SQLITE_OK;
        }
        if (code == SQLITE_DONE) {
            std::sort(result.games.begin(), result.games.end(),
                      [](const GameRecord& a, const GameRecord& b) { return a.id < b.id; });
            return result;
        }
    }
    result.games.clear();
    if (isBusy(code)) return {Outcome::Busy, "ほかのプログラムが使用中です", {}};
    // A file made by SQLite whose table is missing is an empty history.
    if ((code & 0xff) == SQLITE_ERROR && db.message().find("no such table") != std::string::npos) return result;
    return {Outcome::Failed, db.isOpen() ? db.message() : sqlite3_errstr(code), {}};
}

std::optional<std::vector<std::uint8_t>> readReplay(const std::filesystem::path& file, std::int64_t id,
                                                    std::string& why) {
    Database db;
    int code = db.open(file, Database::Mode::ReadOnly);
    if (code == SQLITE_OK) {
        Statement select(db, "SELECT replay FROM games WHERE id = ?");
        code = select.prepared();
        if (code == SQLITE_OK) {
            select.bind(1, id);
            code = select.step();
            if (code == SQLITE_ROW) return select.blob(0);
            if (code == SQLITE_DONE) {
                why = "その記録はもうありません";
                return std::nullopt;
            }
        }
    }
    why = isBusy(code) ? "ほかのプログラムが使用中です" : db.isOpen() ? db.message() : sqlite3_errstr(code);
    return std::nullopt;
}

}  // namespace zuneko::history
