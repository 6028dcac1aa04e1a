#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zuneko::storage {

// One row of the ranking window, as its three captions (UTF-8). A name read
// from a file carries one leading space; a name just entered is as typed.
struct RankRow {
    std::string name;
    std::string score;   // decimal digits, "0" for an empty field
    std::string erased;  // decimal digits
};
using RankTable = std::array<RankRow, 10>;  // row 0 is place 1

// "zuneko1.ini" (advanced), "zuneko2.ini", "zuneko3.ini" (beginner).
std::filesystem::path rankingFile(char levelDigit, const std::filesystem::path& dir = {});

// The table of a level; a missing or unreadable file shows as ten empty rows.
RankTable loadRanking(char levelDigit, const std::filesystem::path& dir = {});

// The place 1-10 that `score` would take in the level's table, or 0.
int rankPlace(char levelDigit, std::int64_t score, const std::filesystem::path& dir = {});

struct NameEntryResult {
    enum class Outcome { Entered, Refused, WriteFailed };
    Outcome outcome = Outcome::Refused;
    int place = 0;        // 1-10 when entered
    std::string message;  // for Refused and WriteFailed: the text to show the player
    RankTable table;      // the table to show after an entry
};

// The O.K button of the name entry: checks the name, re-reads the table under
// a lock, inserts the row and rewrites the level's file. A table that is there
// but cannot be read refuses the entry and stays as it is; every message that
// is not about the name gives the file's full path and the system's reason.
NameEntryResult enterName(char levelDigit, const std::string& nameUtf8, std::int64_t score,
                          std::int64_t erased, const std::filesystem::path& dir = {});

}  // namespace zuneko::storage
