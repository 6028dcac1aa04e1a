/*
 * Reads the history without writing to it: HistoryReader opens the file read-only, decides whether
 * it holds games, makes a layout-1 file read through temporary views, and prepares one reusable
 * statement for single games. totals, ids, plot and replay each run their own query on the open
 * database and return empty results when there is nothing to read. readGames and readReplay open a
 * short-lived reader for one call. Failures are turned into an Outcome and words, busy apart from
 * every other error.
 */
#include "HistoryReader.h"

#include <sqlite3.h>
#include <algorithm>

namespace zuneko::history {

namespace {

constexpr const char* kBusy = "ほかのプログラムが使用中です";

// The column order here is the one rowOf reads by index, 0 for id through 14 for challenge_of;
// readGames adds the replay as column 15.
#define ZUNEKO_GAME_COLUMNS                                                                                 \
    "id, level, started_at, ended_at, played_ms, ending, score, bursts, pairs, longest_chain, chain_depth," \
    " rank_name, rank_place, practice, challenge_of"

GameRecord rowOf(const Statement& row) {
    GameRecord g;
    g.id = row.integer(0);
    g.level = static_cast<int>(row.integer(1));
    g.startedAt = row.integer(2);
    g.endedAt = row.integer(3);
    g.secondsPlayed = static_cast<double>(row.integer(4)) / 1000.0;
    g.ending = row.integer(5) == 1 ? Ending::Cleared : Ending::GameOver;
    g.score = row.integer(6);
    g.bursts = row.integer(7);
    g.pairs = row.integer(8);
    g.longestChain = row.integer(9);
    g.chainDepth = row.integer(10);
    g.rankName = row.text(11);
    g.rankPlace = row.isNull(12) ? 0 : static_cast<int>(row.integer(12));
    g.practice = row.integer(13) != 0;
    g.challengeOf = row.integer(14);
    return g;
}

const char* orderKey(HistoryReader::Order order) {
    using Order = HistoryReader::Order;
    switch (order) {
    case Order::score: return "score";
    case Order::bursts: return "bursts";
    case Order::pairs: return "pairs";
    case Order::chain: return "longest_chain";
    case Order::time: return "played_ms";
    case Order::ending: return "ending";
    // Unranked games sort as place 99, after every place from 1 to 10 when ascending.
    case Order::ranking: return "coalesce(rank_place, 99)";
    // Played order has no key, so ids orders by id alone, which is the order written.
    case Order::played: break;
    }
    return nullptr;
}

}  // namespace

HistoryReader::HistoryReader() = default;
// The statement is released in the destructor body, before any member is destroyed, so it never
// outlives the database it was prepared on.
HistoryReader::~HistoryReader() { row_.reset(); }

Outcome HistoryReader::open(const std::filesystem::path& file, std::string& why) {
    row_.reset();
    db_.close();
    const Found found = lookAt(file);
    // A missing or empty file is an empty history, not a failure, and leaves no database open.
    if (found == Found::Nothing || found == Found::Empty) return Outcome::Done;
    if (found == Found::Other) {
        why = "zuneko の記録ではありません";
        return Outcome::Failed;
    }
    int code = db_.open(file, Database::Mode::ReadOnly);
    std::int64_t version = 0, tables = 0;
    if (code == SQLITE_OK) version = db_.firstInteger("PRAGMA user_version", code);
    if (code == SQLITE_OK)
        tables = db_.firstInteger("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'games'", code);
    if (code == SQLITE_OK && version > kSchemaVersion) {
        why = "新しい版の zuneko の記録です（形式 " + std::to_string(version) + "）";
        db_.close();
        return Outcome::Failed;
    }
    // A database without a layout number or without a games table holds no games, so it is closed
    // and read as empty.
    if (code == SQLITE_OK && (version == 0 || tables == 0)) {  // made by SQLite, no game in it yet
        db_.close();
        return Outcome::Done;
    }
    // For layout 1 this adds temporary views named games and replays, so every query below reads
    // both layouts alike.
    if (code == SQLITE_OK) code = readAsCurrentLayout(db_, static_cast<int>(version));
    if (code == SQLITE_OK) {
        row_ = std::make_unique<Statement>(db_, "SELECT " ZUNEKO_GAME_COLUMNS " FROM games WHERE id = ?");
        code = row_->prepared();
    }
    if (code == SQLITE_OK) return Outcome::Done;
    why = isBusy(code) ? kBusy : db_.isOpen() ? db_.message() : resultText(code);
    row_.reset();
    db_.close();
    return isBusy(code) ? Outcome::Busy : Outcome::Failed;
}

HistoryReader::Totals HistoryReader::totals() {
    Totals totals;
    if (empty()) return totals;
    // One pass over the small rows; practice games count as play, not as bests.
    Statement sums(db_,
                   "SELECT count(*), coalesce(sum(played_ms), 0), coalesce(sum(bursts), 0),"
                   " coalesce(max(longest_chain), 0),"
                   " coalesce(max(CASE WHEN level = 1 AND practice = 0 THEN score END), 0),"
                   " coalesce(max(CASE WHEN level = 2 AND practice = 0 THEN score END), 0),"
                   " coalesce(max(CASE WHEN level = 3 AND practice = 0 THEN score END), 0)"
                   " FROM games");
    if (sums.step() != SQLITE_ROW) return totals;
    totals.games = sums.integer(0);
    totals.playedMs = sums.integer(1);
    totals.bursts = sums.integer(2);
    totals.longestChain = sums.integer(3);
    // best is indexed by level, so levels 1, 2 and 3 take the result columns 4, 5 and 6.
    for (int level = 1; level <= 3; ++level) totals.best[static_cast<std::size_t>(level)] = sums.integer(3 + level);
    return totals;
}

std::vector<std::int64_t> HistoryReader::ids(int level, Order order, bool descending) {
    std::vector<std::int64_t> ids;
    if (empty()) return ids;
    const char* way = descending ? " DESC" : " ASC";
    std::string sql = "SELECT id FROM games WHERE level = ? ORDER BY ";
    // Ties are broken by id in the same direction: for score descending the SQL ends "ORDER BY
    // score DESC, id DESC".
    if (const char* key = orderKey(order)) sql += std::string(key) + way + ", ";
    sql += std::string("id") + way;
    Statement select(db_, sql.c_str());
    select.bind(1, std::int64_t{level});
    while (select.step() == SQLITE_ROW) ids.push_back(select.integer(0));
    return ids;
}

std::optional<GameRecord> HistoryReader::game(std::int64_t id) {
    if (!row_) return std::nullopt;
    row_->reset();
    row_->bind(1, id);
    std::optional<GameRecord> found;
    if (row_->step() == SQLITE_ROW) found = rowOf(*row_);
    // Reset at once: a statement left on its row keeps the file's read lock,
    // and the game's writer could not add a game while the window is open.
    row_->reset();
    return found;
}

HistoryReader::Plot HistoryReader::plot(int level, int columns) {
    Plot plot;
    if (empty() || columns <= 0) return plot;
    Statement span(
        db_,
        "SELECT count(*), coalesce(max(score), 0), coalesce(min(started_at), 0), coalesce(max(started_at), 0)"
        " FROM games WHERE level = ?");
    span.bind(1, std::int64_t{level});
    if (span.step() != SQLITE_ROW) return plot;
    plot.games = span.integer(0);
    plot.highest = span.integer(1);
    plot.firstStart = span.integer(2);
    plot.lastStart = span.integer(3);
    // A level with no games returns its zero counts and no columns, which also keeps the division
    // below from dividing by zero.
    if (plot.games == 0) return plot;
    // The n-th game of the level (from 0) falls in column n * columns / games;
    // the rows come in the order played (one pass over the table, quicker
    // than the level's index and a lookup a row), and only each column's
    // lowest and highest are kept.
    Statement scores(db_, "SELECT score, practice FROM games WHERE +level = ? ORDER BY id");
    scores.bind(1, std::int64_t{level});
    std::int64_t place = 0;
    std::ptrdiff_t open[2] = {-1, -1};  // the column under way, of the level's own games and of practice
    while (scores.step() == SQLITE_ROW) {
        // Practice games take places too: with 10 games and 4 columns, places 0 to 9 fall in
        // columns 0,0,0,1,1,2,2,2,3,3.
        const int column = static_cast<int>(place++ * columns / plot.games);
        const std::int64_t score = scores.integer(0);
        const bool practice = scores.integer(1) != 0;
        // Each kind keeps its own open column, so a column may hold one entry for the level's
        // games and one for practice, in whatever order they first appear.
        std::ptrdiff_t& at = open[practice ? 1 : 0];
        // A new entry starts when this kind has none yet or the place has moved to the next
        // column; its low and high start at the first score.
        if (at < 0 || plot.columns[static_cast<std::size_t>(at)].column != column) {
            at = static_cast<std::ptrdiff_t>(plot.columns.size());
            plot.columns.push_back({column, practice, score, score});
            continue;
        }
        Column& c = plot.columns[static_cast<std::size_t>(at)];
        c.low = std::min(c.low, score);
        c.high = std::max(c.high, score);
    }
    return plot;
}

std::optional<std::vector<std::uint8_t>> HistoryReader::replay(std::int64_t id, std::string& why) {
    if (empty()) {
        why = "その記録はもうありません";
        return std::nullopt;
    }
    Statement select(db_, "SELECT replay FROM replays WHERE id = ?");
    int code = select.prepared();
    if (code == SQLITE_OK) {
        select.bind(1, id);
        code = select.step();
        if (code == SQLITE_ROW) return select.blob(0);
        if (code == SQLITE_DONE) {
            why = "その記録はもうありません";
            return std::nullopt;
        }
    }
    why = isBusy(code) ? kBusy : db_.message();
    return std::nullopt;
}

ReadResult readGames(const std::filesystem::path& file, bool withReplays) {
    ReadResult result;
    HistoryReader reader;
    result.outcome = reader.open(file, result.why);
    if (result.outcome != Outcome::Done || reader.empty()) return result;
    Database& db = reader.database();
    // The LEFT JOIN keeps games that have no replay row.
    Statement select(db, withReplays ? "SELECT " ZUNEKO_GAME_COLUMNS
                                       ", replay FROM games LEFT JOIN replays USING (id)"
                                       " ORDER BY id"
                                     : "SELECT " ZUNEKO_GAME_COLUMNS " FROM games ORDER BY id");
    int code = select.prepared();
    // code is set back to SQLITE_OK after each row so the loop keeps stepping; it leaves on DONE
    // or an error.
    while (code == SQLITE_OK && (code = select.step()) == SQLITE_ROW) {
        GameRecord& g = result.games.emplace_back(rowOf(select));
        if (withReplays) g.replay = select.blob(15);
        code = SQLITE_OK;
    }
    if (code == SQLITE_DONE) return result;
    // On an error the games read so far are dropped, so a result never holds part of the history.
    result.games.clear();
    result.outcome = isBusy(code) ? Outcome::Busy : Outcome::Failed;
    result.why = isBusy(code) ? kBusy : db.message();
    return result;
}

std::optional<std::vector<std::uint8_t>> readReplay(const std::filesystem::path& file, std::int64_t id,
                                                    std::string& why) {
    HistoryReader reader;
    if (reader.open(file, why) != Outcome::Done) return std::nullopt;
    return reader.replay(id, why);
}

}  // namespace zuneko::history
