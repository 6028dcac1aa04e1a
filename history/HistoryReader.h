#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameRecord.h"
#include "HistoryFile.h"
#include "Sqlite.h"

namespace zuneko::history {

// The history as the records window asks for it: sums, one level's games in
// a chosen order (their ids), one game's row, the scores thinned to what a
// plot can show, a replay. Each answer is one query of SQLite's; nothing is
// read before it is asked for. Opened read-only: another program may write
// meanwhile (no read transaction is held between questions).
class HistoryReader {
public:
    HistoryReader();
    ~HistoryReader();
    HistoryReader(const HistoryReader&) = delete;
    HistoryReader& operator=(const HistoryReader&) = delete;

    // A missing or empty file is an empty history; a file that is none, a
    // busy one or a newer layout gives Failed or Busy and `why`.
    Outcome open(const std::filesystem::path& file, std::string& why);
    bool empty() const { return !db_.isOpen(); }

    struct Totals {
        std::int64_t games = 0;
        std::int64_t playedMs = 0;
        std::int64_t bursts = 0;
        std::int64_t longestChain = 0;
        std::array<std::int64_t, 4> best{};  // by level 1-3; practice games left out
    };
    Totals totals();

    enum class Order { played, score, bursts, pairs, chain, time, ending, ranking };
    // The ids of one level's games in `order` (ties: the order played).
    std::vector<std::int64_t> ids(int level, Order order, bool descending);
    // One game's row, its replay left out.
    std::optional<GameRecord> game(std::int64_t id);

    // A level's scores in the order played, in `columns` columns (games
    // spread evenly over them): the lowest and highest score of each column,
    // apart for practice games.
    struct Column {
        int column = 0;
        bool practice = false;
        std::int64_t low = 0, high = 0;
    };
    struct Plot {
        std::vector<Column> columns;
        std::int64_t games = 0;
        std::int64_t highest = 0;
        std::int64_t firstStart = 0, lastStart = 0;  // seconds since 1970 UTC
    };
    Plot plot(int level, int columns);

    std::optional<std::vector<std::uint8_t>> replay(std::int64_t id, std::string& why);
    Database& database() { return db_; }

private:
    Database db_;
    std::unique_ptr<Statement> row_;
};

}  // namespace zuneko::history
