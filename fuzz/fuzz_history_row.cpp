// Arbitrary values as a row of the history: a game's columns of any type
// (whole numbers at their extremes, reals, text, blobs, nulls) and any bytes
// as its replay. Reading the history never fails on it, and every game read
// has a replay that is played to a verdict, or refused, within its bounds.
//
// Input: for each of the game's 14 columns one byte of type (0 a whole
// number, 8 bytes; 1 a real, 8 bytes; 2 text, a byte of length and the text;
// 3 a blob, likewise; 4 NULL), then the replay's bytes.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameRecord.h"
#include "HistoryFile.h"
#include "Replay.h"

namespace {

using namespace zuneko;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A history of the game's own layout, written once by the game's writer.
const std::filesystem::path& scratchHistory() {
    static const std::filesystem::path file = [] {
        // Memory-backed when there is such a folder: each input rewrites the row.
        char pattern[] = "/dev/shm/zuneko-fuzz-history-XXXXXX";
        std::error_code absent;
        if (!std::filesystem::is_directory("/dev/shm", absent))
            std::snprintf(pattern, sizeof pattern, "/tmp/zuneko-fuzz-hist-XXXXXX");
        if (!mkdtemp(pattern)) std::abort();
        static char removedAtExit[sizeof pattern];
        std::memcpy(removedAtExit, pattern, sizeof pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removedAtExit, ignored);
        });
        const std::filesystem::path path = std::filesystem::path(pattern) / "h.sqlite";
        history::GameRecord first;
        first.replay = {'Z', 'R', 'P', 2, 1};
        history::HistoryWriter writer(path);
        check(writer.append(first).outcome == history::Outcome::Done, "a history written");
        return path;
    }();
    return file;
}

struct Input {
    const std::uint8_t* at;
    std::size_t left;
    bool take(void* out, std::size_t n) {
        if (left < n) return false;
        std::memcpy(out, at, n);
        at += n;
        left -= n;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& file = scratchHistory();
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "the history opens");
    sqlite3_exec(db, "PRAGMA synchronous = OFF; DELETE FROM games; DELETE FROM replays;", nullptr, nullptr, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO games (id, level, started_at, ended_at, played_ms, ending, score, bursts, pairs,"
                       " longest_chain, chain_depth, rank_name, rank_place, practice, challenge_of)"
                       " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &row, nullptr);
    Input in{data, size};
    for (int column = 1; column <= 14; ++column) {
        std::uint8_t type = 4;
        in.take(&type, 1);
        std::uint8_t length = 0;
        std::int64_t number = 0;
        double real = 0;
        std::string bytes;
        switch (type % 5) {
        case 0:
            in.take(&number, 8);
            sqlite3_bind_int64(row, column, number);
            break;
        case 1:
            in.take(&real, 8);
            sqlite3_bind_double(row, column, real);
            break;
        case 2:
        case 3:
            in.take(&length, 1);
            bytes.resize(std::min<std::size_t>(length, in.left));
            in.take(bytes.data(), bytes.size());
            if (type % 5 == 2)
                sqlite3_bind_text(row, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(row, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        default: sqlite3_bind_null(row, column);
        }
    }
    const bool inserted = sqlite3_step(row) == SQLITE_DONE;
    sqlite3_finalize(row);
    if (inserted) {
        sqlite3_stmt* replay = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO replays (id, replay) VALUES (1, ?)", -1, &replay, nullptr);
        sqlite3_bind_blob(replay, 1, in.at, static_cast<int>(in.left), SQLITE_TRANSIENT);
        sqlite3_step(replay);
        sqlite3_finalize(replay);
    }
    sqlite3_close(db);

    const history::ReadResult read = history::readGames(file, true);
    check(read.outcome == history::Outcome::Done || !read.why.empty(), "a failed read says why");
    for (const history::GameRecord& game : read.games) {
        ReplayPlayer player;
        if (!player.load(game.replay)) continue;
        player.playToEnd();
        check(player.finished(), "a replay ends");
    }
    return 0;
}
