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

// SQLite's words for a failure are read before the ROLLBACK, which clears them.
int inTransaction(Database& db, const std::string& sql, std::string* why) {
    int code = db.exec("BEGIN IMMEDIATE");
    if (code == SQLITE_OK) code = db.exec(sql.c_str());
    if (code == SQLITE_OK) code = db.exec("COMMIT");
    if (code != SQLITE_OK) {
        if (why != nullptr) *why = db.message();
        db.exec("ROLLBACK");
    }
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

int createLayout(Database& db, std::string* why) {
    db.exec(kPageSize);
    return inTransaction(db,
                         gamesTable("games") + kReplaysTable + kLevelIndex +
                             "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";",
                         why);
}

int upgradeLayout(Database& db, int fromVersion, std::string* why) {
    if (fromVersion != 1) return SQLITE_ERROR;
    const int code =
        inTransaction(db,
                      gamesTable("games_2") + "INSERT INTO games_2 " + kLayout1AsCurrent + ";" + kReplaysTable +
                          "INSERT INTO replays (id, replay) SELECT id, replay FROM games WHERE replay IS NOT NULL;"
                          "DROP TABLE games;"
                          "ALTER TABLE games_2 RENAME TO games;" +
                          kLevelIndex + "PRAGMA user_version = 2;",
                      why);
    if (code != SQLITE_OK) return code;
    // Best effort: the upgrade stands whether or not the file shrinks now.
    db.exec(kPageSize);
    db.exec("VACUUM");
    return SQLITE_OK;
}

namespace {

// A table's columns as SQLite describes them: name, declared type, NOT NULL,
// default and place in the key, one line each; "view" for a view.
std::string describe(Database& db, const char* table, int& code) {
    Statement kind(db, "SELECT type FROM sqlite_master WHERE name = ?");
    code = kind.prepared();
    if (code != SQLITE_OK) return {};
    kind.bind(1, std::string(table));
    code = kind.step();
    if (code == SQLITE_DONE) {
        code = SQLITE_OK;
        return "missing";
    }
    if (code != SQLITE_ROW) return {};
    if (kind.text(0) != "table") {
        code = SQLITE_OK;
        return kind.text(0);
    }
    Statement columns(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
    code = columns.prepared();
    if (code != SQLITE_OK) return {};
    std::string text;
    while ((code = columns.step()) == SQLITE_ROW) {
        text += columns.text(1) + " " + columns.text(2) + (columns.integer(3) != 0 ? " NOT NULL" : "") +
                (columns.isNull(4) ? "" : " DEFAULT " + columns.text(4)) + (columns.integer(5) != 0 ? " KEY" : "") +
                "\n";
    }
    if (code == SQLITE_DONE) code = SQLITE_OK;
    return text;
}

// The layout this program makes, described once.
const std::string& currentShape(const char* table) {
    static const auto shapes = [] {
        Database reference;
        int code = reference.open(":memory:", Database::Mode::Create);
        if (code == SQLITE_OK) code = createLayout(reference);
        return std::pair{describe(reference, "games", code), describe(reference, "replays", code)};
    }();
    return std::string_view(table) == "games" ? shapes.first : shapes.second;
}

// The first difference of two descriptions, as "column X ..." words.
std::string firstDifference(const std::string& have, const std::string& want) {
    std::size_t a = 0, b = 0;
    while (a < have.size() && b < want.size()) {
        const std::size_t endA = have.find('\n', a), endB = want.find('\n', b);
        const std::string lineA = have.substr(a, endA - a), lineB = want.substr(b, endB - b);
        if (lineA != lineB) return "has \"" + lineA + "\" where \"" + lineB + "\" belongs";
        a = endA + 1;
        b = endB + 1;
    }
    if (a < have.size()) return "has another column \"" + have.substr(a, have.find('\n', a) - a) + "\"";
    return "lacks the column \"" + want.substr(b, want.find('\n', b) - b) + "\"";
}

}  // namespace

std::string shapeProblem(Database& db, int& code) {
    for (const char* table : {"games", "replays"}) {
        const std::string have = describe(db, table, code);
        if (code != SQLITE_OK) return {};
        if (have == currentShape(table)) continue;
        // SQLite's own words where the game's writes fail on it (prepared only).
        for (const char* sql : {"INSERT INTO games (level, started_at, ended_at, played_ms, ending, score, bursts,"
                                " pairs, longest_chain, chain_depth, rank_name, rank_place, practice, challenge_of)"
                                " VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, 0, 0)",
                                "INSERT INTO replays (id, replay) VALUES (0, x'')"}) {
            Statement probe(db, sql);
            if (probe.prepared() != SQLITE_OK && !isBusy(probe.prepared())) return "SQLite: " + db.message();
        }
        if (have.find('\n') == std::string::npos) return std::string(table) + " is " + have;
        return std::string("the table ") + table + " " + firstDifference(have, currentShape(table));
    }
    return {};
}

int readAsCurrentLayout(Database& db, int version) {
    if (version != 1) return SQLITE_OK;
    return db.exec((std::string("CREATE TEMP VIEW games AS ") + kLayout1AsCurrent +
                    ";"
                    "CREATE TEMP VIEW replays AS SELECT id, replay FROM main.games;")
                       .c_str());
}

}  // namespace zuneko::history
