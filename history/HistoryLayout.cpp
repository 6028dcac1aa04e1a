#include "HistoryLayout.h"

#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace zuneko::history {

namespace {

constexpr char kSqliteMark[] = "SQLite format 3";  // and its closing zero: 16 bytes

constexpr const char* kPageSize = "PRAGMA page_size = 16384";

std::string gamesTable(const char* name) {
    return std::string("CREATE TABLE ") + name +
           " ("
           " id INTEGER PRIMARY KEY,"
           " level INTEGER NOT NULL,"
           " started_at INTEGER NOT NULL,"
           " ended_at INTEGER NOT NULL,"
           " played_ms INTEGER NOT NULL,"
           " ending INTEGER NOT NULL,"  // 0 game over, 1 cleared
           " score INTEGER NOT NULL,"
           " bursts INTEGER NOT NULL,"
           " pairs INTEGER NOT NULL,"
           " longest_chain INTEGER NOT NULL,"
           " chain_depth INTEGER NOT NULL DEFAULT 0,"
           " rank_name TEXT,"
           " rank_place INTEGER,"
           " practice INTEGER NOT NULL DEFAULT 0,"
           " challenge_of INTEGER NOT NULL DEFAULT 0);";
}

constexpr const char* kReplaysTable = "CREATE TABLE replays (id INTEGER PRIMARY KEY, replay BLOB NOT NULL);";
// The records window filters on the level and shows a level's games newest
// first: this index (the id comes with each entry) gives both without
// reading a row. Every other order, and every sum, is a scan of `games`'
// small rows.
constexpr const char* kLevelIndex = "CREATE INDEX games_by_level ON games(level);";

// Layout 1's columns in layout 2's terms. A date that does not read as one
// becomes 0 rather than losing the game.
constexpr const char* kLayout1AsCurrent =
    "SELECT id, level,"
    " coalesce(CAST(strftime('%s', started_at) AS INTEGER), 0) AS started_at,"
    " coalesce(CAST(strftime('%s', ended_at) AS INTEGER), 0) AS ended_at,"
    " CAST(round(seconds_played * 1000) AS INTEGER) AS played_ms,"
    " CASE ending WHEN 'cleared' THEN 1 ELSE 0 END AS ending,"
    " score, bursts, pairs, longest_chain, 0 AS chain_depth, rank_name, rank_place, practice, 0 AS challenge_of"
    " FROM main.games";

int inTransaction(Database& db, const std::string& sql) {
    int code = db.exec("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return code;
    code = db.exec(sql.c_str());
    if (code == SQLITE_OK) code = db.exec("COMMIT");
    if (code != SQLITE_OK) db.exec("ROLLBACK");
    return code;
}

}  // namespace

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

int createLayout(Database& db) {
    db.exec(kPageSize);
    return inTransaction(db, gamesTable("games") + kReplaysTable + kLevelIndex +
                                 "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";");
}

int upgradeLayout(Database& db, int fromVersion) {
    if (fromVersion != 1) return SQLITE_ERROR;
    const int code =
        inTransaction(db, gamesTable("games_2") + "INSERT INTO games_2 " + kLayout1AsCurrent + ";" + kReplaysTable +
                              "INSERT INTO replays (id, replay) SELECT id, replay FROM games WHERE replay IS NOT NULL;"
                              "DROP TABLE games;"
                              "ALTER TABLE games_2 RENAME TO games;" +
                              kLevelIndex + "PRAGMA user_version = 2;");
    if (code != SQLITE_OK) return code;
    // Best effort: the upgrade stands whether or not the file shrinks now.
    db.exec(kPageSize);
    db.exec("VACUUM");
    return SQLITE_OK;
}

int readAsCurrentLayout(Database& db, int version) {
    if (version != 1) return SQLITE_OK;
    return db.exec((std::string("CREATE TEMP VIEW games AS ") + kLayout1AsCurrent +
                    ";"
                    "CREATE TEMP VIEW replays AS SELECT id, replay FROM main.games;")
                       .c_str());
}

}  // namespace zuneko::history
