/*
 * Writes finished games into the SQLite history. append first calls ready, which, only while the
 * database is closed, takes the lock beside the file, inspects the path, opens or creates the
 * database, checks its integrity, lays out or upgrades its tables and compares their shape with
 * the current layout. Anything that is no history of this game goes to beginAnew, which sets the
 * file aside and starts an empty one. The game's row and its replay are then written in one
 * immediate transaction.
 */
#include "HistoryFile.h"

#include <sqlite3.h>
#include <cerrno>
#include <cmath>
#include <unistd.h>

#include "FileLock.h"
#include "FileProblem.h"
#include "HistoryLayout.h"
#include "SetAside.h"
#include "SystemReason.h"

namespace zuneko::history {

namespace {

// Extended result codes carry the primary code in the low byte, so SQLITE_CORRUPT_VTAB, for
// instance, still counts as damage.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

WriteResult busy() { return {Outcome::Busy, "ほかのプログラムが使用中です", {}}; }

WriteResult failed(const std::string& why) { return {Outcome::Failed, why, {}}; }

// SQLite's words, or the system's where SQLite saw a system error.
WriteResult failedWith(Database& db, int code) {
    const int systemError = db.systemError();
    // A full disk is named by the system's words for ENOSPC; otherwise a recorded system error
    // wins over SQLite's message, and a database that never opened has only the code's text.
    if ((code & 0xff) == SQLITE_FULL) return failed(storage::systemReason(ENOSPC));
    if (systemError != 0) return failed(storage::systemReason(systemError));
    return failed(db.isOpen() ? db.message() : resultText(code));
}

}  // namespace

std::filesystem::path historyPath(const std::filesystem::path& dir) {
    return dir.empty() ? std::filesystem::path(kHistoryFileName) : dir / kHistoryFileName;
}

// The game's row, then its replay under the id the row was given.
int HistoryWriter::insertGame(const GameRecord& record, std::int64_t& id) {
    Statement insert(db_,
                     "INSERT INTO games (level, started_at, ended_at, played_ms, ending, score, bursts, pairs,"
                     " longest_chain, chain_depth, rank_name, rank_place, practice, challenge_of)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int code = insert.prepared();
    if (code != SQLITE_OK) return code;
    insert.bind(1, std::int64_t{record.level});
    insert.bind(2, record.startedAt);
    insert.bind(3, record.endedAt);
    // Seconds become whole milliseconds, rounded to nearest: 12.3456 s is stored as 12346.
    insert.bind(4, static_cast<std::int64_t>(std::llround(record.secondsPlayed * 1000)));
    insert.bind(5, std::int64_t{record.ending == Ending::Cleared ? 1 : 0});
    insert.bind(6, record.score);
    insert.bind(7, record.bursts);
    insert.bind(8, record.pairs);
    insert.bind(9, record.longestChain);
    insert.bind(10, record.chainDepth);
    // A place of 0 or less means no ranking entry, so both name and place are stored as NULL
    // rather than an empty name and 0.
    if (record.rankPlace > 0) {
        insert.bind(11, record.rankName);
        insert.bind(12, std::int64_t{record.rankPlace});
    } else {
        insert.bindNull(11);
        insert.bindNull(12);
    }
    insert.bind(13, std::int64_t{record.practice ? 1 : 0});
    insert.bind(14, record.challengeOf);
    code = insert.step();
    if (code != SQLITE_DONE) return code;
    id = db_.lastInsertId();
    Statement keep(db_, "INSERT INTO replays (id, replay) VALUES (?, ?)");
    code = keep.prepared();
    if (code != SQLITE_OK) return code;
    keep.bind(1, id);
    keep.bind(2, std::span<const std::uint8_t>(record.replay));
    code = keep.step();
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

WriteResult HistoryWriter::append(GameRecord& record, int busyWaitMs) {
    WriteResult result = ready(busyWaitMs);
    if (result.outcome != Outcome::Done) return result;
    db_.setBusyWait(busyWaitMs);
    // BEGIN IMMEDIATE takes the write lock before any insert, so a busy database is met here with
    // nothing written.
    int code = db_.exec("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return isBusy(code) ? busy() : failedWith(db_, code);
    std::int64_t id = 0;
    code = insertGame(record, id);
    if (code == SQLITE_OK) code = db_.exec("COMMIT");
    if (code != SQLITE_OK) {
        // The failure is put into words before ROLLBACK, which would replace SQLite's message.
        const WriteResult why = isBusy(code) ? busy() : failedWith(db_, code);
        db_.exec("ROLLBACK");
        return why;
    }
    record.id = id;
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
    // Anything other than nothing, an empty file or an SQLite database at the path is set aside
    // without a report.
    if (found == Found::Other) return beginAnew(result, {});
    int code = db_.open(file_, found == Found::Sqlite ? Database::Mode::ReadWrite : Database::Mode::Create, busyWaitMs);
    if (code != SQLITE_OK) return isDamage(code) ? beginAnew(result, {}) : failedWith(db_, code);
    if (found == Found::Sqlite) {
        const std::string verdict = db_.firstText("PRAGMA integrity_check", code);
        if (isBusy(code)) {
            db_.close();
            return busy();
        }
        // Damage, or any verdict other than "ok", sets the file aside; other errors leave it in
        // place and fail.
        if (isDamage(code) || (code == SQLITE_OK && verdict != "ok")) return beginAnew(result, {});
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
    // A file whose tables are not those of its layout number can be neither
    // laid out nor upgraded: it is no history of this game.
    std::string why;
    // Layout number 0 means no layout yet, as in a file SQLite has just created, so the tables are
    // made; layout 1 is upgraded.
    if (code == SQLITE_OK && version == 0) code = createLayout(db_, &why);
    if (code == SQLITE_OK && version > 0 && version < kSchemaVersion)
        code = upgradeLayout(db_, static_cast<int>(version), &why);
    // A failure that SQLite explained, and that is not busy, an I/O error or a full disk, means
    // the tables refused the layout, so the file is set aside with those words.
    if (code != SQLITE_OK && !why.empty() && !isBusy(code) && (code & 0xff) != SQLITE_IOERR &&
        (code & 0xff) != SQLITE_FULL)
        return beginAnew(result, "SQLite: " + why);
    if (code == SQLITE_OK) {
        // Even a file carrying the current number is compared column by column with the layout
        // createLayout makes.
        const std::string problem = shapeProblem(db_, code);
        if (code == SQLITE_OK && !problem.empty()) return beginAnew(result, problem);
    }
    if (code != SQLITE_OK) {
        // Closing after a transient failure makes the next append run every check again.
        WriteResult why = isBusy(code) ? busy() : failedWith(db_, code);
        db_.close();
        return why;
    }
    return result;
}

// The file at the history's name is no history: kept aside under a free name,
// its journal with it, and a new history begun in its place.
// `why` says what made an SQLite file no history of this game.
WriteResult HistoryWriter::beginAnew(WriteResult result, const std::string& why) {
    db_.close();
    const storage::SetAsideResult aside = storage::setAside(file_, ".unreadable");
    if (!aside.done) return failed(storage::systemReason(aside.error));
    // A report is written only when a reason was given and a copy was kept; damaged or foreign
    // files go aside silently.
    if (!why.empty() && !aside.keptAs.empty())
        storage::reportFileProblem(file_, "is no history of this game (" + why + "); it is kept as " +
                                              aside.keptAs.filename().string() + " and a new one is begun");
    std::filesystem::path journal = file_;
    journal += "-journal";
    // A journal left by the old file is set aside and removed, so that it is not taken for the new
    // database's journal.
    if (lookAt(journal) != Found::Nothing) {
        storage::setAside(journal, ".unreadable");
        ::unlink(journal.c_str());
    }
    if (!aside.keptAs.empty()) ::unlink(file_.c_str());  // the content lives on under its new name
    // The kept name goes into the result even when the new history cannot be made, as at the
    // failure below.
    result.setAsideAs = aside.keptAs;
    // The new file is created and given the current layout; without its tables the inserts would
    // fail.
    int code = db_.open(file_, Database::Mode::Create);
    if (code == SQLITE_OK) code = createLayout(db_);
    if (code != SQLITE_OK) {
        WriteResult why = failedWith(db_, code);
        db_.close();
        why.setAsideAs = aside.keptAs;
        return why;
    }
    return result;
}

}  // namespace zuneko::history
