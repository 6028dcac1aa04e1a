#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FileLock.h"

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

// Why a name entry recorded nothing. Storage tells what happened; the window
// words it for the player.
enum class EntryProblem {
    None,
    EmptyName,         // nothing was typed
    BlankName,         // only blanks, which the file would keep as an empty name
    DotInName,         // a "." would end the name's field early
    UncodableChar,     // `badChar` has no Shift-JIS code
    NotText,           // the name is not UTF-8
    NoPlaceAnyMore,    // meanwhile another copy's entries took the place
    TableUnreadable,   // the table is there but cannot be read (`why`)
    NoMarkerAtStart,   // the table does not begin with its marker "[s]"
    HeldByAnother,     // another copy held the table's lock for the whole wait
    LockNotPlainFile,  // a link, pipe or folder stands at the lock's name (`file` is the lock)
    LockFailed,        // the lock could not be made or taken (`why`)
    WriteFailed,       // the new table could not be written (`why`)
};

struct NameEntryResult {
    enum class Outcome { Entered, Refused, WriteFailed };
    Outcome outcome = Outcome::Refused;
    EntryProblem problem = EntryProblem::None;
    int place = 0;               // 1-10 when entered
    std::string badChar;         // for UncodableChar: the character (UTF-8)
    std::filesystem::path file;  // the file the problem is about, in full
    std::string why;             // the system's reason, where it gave one
    RankTable table;             // the table to show after an entry
};

// Whether a name can be recorded at all: None, EmptyName, BlankName (only
// spaces, ASCII or ideographic: the file drops a name's leading spaces, so
// such a name would leave a nameless row), DotInName, UncodableChar (with its
// character in `badChar`) or NotText.
EntryProblem checkName(const std::string& nameUtf8, std::string* badChar = nullptr);

// The lock beside the level's table, which keeps the entries of two copies of
// the game apart.
std::filesystem::path rankingLockFile(char levelDigit, const std::filesystem::path& dir = {});

// The O.K button of the name entry: checks the name, takes the table's lock
// (waiting for it up to FileLock::kLongestWait), re-reads the table, inserts
// the row and rewrites the level's file. A table that is there but cannot be
// read, or does not begin with its marker, refuses the entry and stays as it
// is. Every problem that is not about the name is told on standard error with
// the file's full path and the system's reason.
NameEntryResult enterName(char levelDigit, const std::string& nameUtf8, std::int64_t score, std::int64_t erased,
                          const std::filesystem::path& dir = {});

// The same for a caller that tried the lock itself without blocking: `locking`
// is what its last try gave. Anything but Held records nothing.
NameEntryResult enterNameLocked(FileLock& lock, FileLock::Outcome locking, char levelDigit, const std::string& nameUtf8,
                                std::int64_t score, std::int64_t erased, const std::filesystem::path& dir = {});

}  // namespace zuneko::storage
