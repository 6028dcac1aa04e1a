#pragma once
#include <filesystem>
#include <string>

#include "Sqlite.h"

namespace zuneko::history {

// What stands at the history's name: nothing, an empty file, an SQLite
// database (by its mark), or something else.
enum class Found { Nothing, Empty, Sqlite, Other };
Found lookAt(const std::filesystem::path& file);

// The history's layout, numbered in PRAGMA user_version:
//  1  one table `games`, dates as ISO 8601 text, the replay in each row and
//     an index copying every other column;
//  2  `games` holds what a game came to, dates as seconds since 1970 UTC,
//     with one index on the level; the replays stand in `replays` by
//     the game's id, so that sums and sorts over every game never read them.
// This program writes layout 2, upgrades layout 1 when it first writes, and
// reads both; a newer layout is left as it is.
inline constexpr int kSchemaVersion = 2;

// The tables of the current layout in a database that has none yet, and its
// number, in one transaction. On failure `why`, when given, holds SQLite's
// words for it (read before the rollback, which clears them). The page size is set first: large pages keep
// the replays packed (it takes only in an empty file).
int createLayout(Database& db, std::string* why = nullptr);

// A layout-1 history rewritten as the current layout, in one transaction;
// on failure nothing is changed. The space freed is given back afterwards
// (VACUUM), when no other program reads the file.
int upgradeLayout(Database& db, int fromVersion, std::string* why = nullptr);

// A layout-1 history opened read-only made to read as the current layout:
// temporary views that shadow its table by the current names.
int readAsCurrentLayout(Database& db, int version);

// What makes the history no history of this game's current layout: `games`
// or `replays` not a table, a column missing, another one, one of another
// type or constraint (each compared with the layout createLayout makes), or
// the statements the game writes with refused (SQLite's own words). Empty
// when it is of the game's shape. A transient error (busy, I/O) is no
// verdict: `code` then holds it.
std::string shapeProblem(Database& db, int& code);

}  // namespace zuneko::history
