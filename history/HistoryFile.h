#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameRecord.h"
#include "HistoryLayout.h"
#include "Sqlite.h"

namespace zuneko::history {

// The history of every finished game: an SQLite database beside the other
// data files. Its layout has a number (PRAGMA user_version): see
// HistoryLayout.h and README.
inline constexpr const char* kHistoryFileName = "zuneko-history.sqlite";

// The file's path in `dir` (the current directory when empty).
std::filesystem::path historyPath(const std::filesystem::path& dir = {});

enum class Outcome {
    Done,
    Busy,    // another program holds the database: nothing was changed, try again later
    Failed,  // cannot be written (a full disk, a read-only folder, a newer layout): `why` says why
};

struct WriteResult {
    Outcome outcome = Outcome::Done;
    std::string why;
    std::filesystem::path setAsideAs;  // a file that was no history, kept under this name
};

// The database for writing, checked once (SQLite's mark, then PRAGMA
// integrity_check) before the first game goes in: a file that is no SQLite
// database or fails the check is kept aside as "zuneko-history.sqlite.unreadable"
// (a free name; nothing is replaced) and a new history is begun. The check and
// the setting aside happen under the lock beside the file, so that two copies
// never both set it aside. Never waits for another program unless told to.
class HistoryWriter {
public:
    explicit HistoryWriter(std::filesystem::path file) : file_(std::move(file)) {}

    // One game in one transaction; its id is set when written. `busyWaitMs`:
    // how long SQLite may wait for another program (0: not at all).
    WriteResult append(GameRecord& record, int busyWaitMs = 0);
    const std::filesystem::path& file() const { return file_; }

private:
    WriteResult ready(int busyWaitMs);
    int insertGame(const GameRecord& record, std::int64_t& id);
    WriteResult beginAnew(WriteResult result, const std::string& why);

    std::filesystem::path file_;
    Database db_;
};

struct ReadResult {
    Outcome outcome = Outcome::Done;
    std::string why;
    std::vector<GameRecord> games;  // oldest first
};

// Every game of the history, without waiting for another program; the
// replays only when asked for. A missing file is an empty history.
ReadResult readGames(const std::filesystem::path& file, bool withReplays = false);

// The replay of one game, or none (and `why`).
std::optional<std::vector<std::uint8_t>> readReplay(const std::filesystem::path& file, std::int64_t id,
                                                    std::string& why);

}  // namespace zuneko::history
