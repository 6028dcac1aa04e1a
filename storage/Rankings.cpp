#include "Rankings.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "FileLock.h"
#include "FileProblem.h"
#include "NumberText.h"
#include "ShiftJis.h"
#include "TokenReader.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

// One row as the file holds it: the name's bytes (Shift-JIS, with the leading
// space every token carries) and the numbers as number text.
struct StoredRow {
    std::string name;
    double score = 0;
    std::string scoreText = "0";
    std::string erasedText = "0";
};
using StoredTable = std::array<StoredRow, 10>;

// A number field of the table; values that no double can hold read as 0.
double rankingNumber(const std::string& token, const char* what, const std::filesystem::path& file) {
    const double value = toNumber(token);
    if (std::isfinite(value)) return value;
    reportFileProblem(file, std::string("a ") + what + " is too large for a number and reads as 0");
    return 0;
}

// Line 1 holds the ten names after the marker, then come the ten scores and
// the ten erased counts, one a line. Missing fields read as empty names and 0.
StoredTable parseRanking(const std::string& bytes, const std::filesystem::path& file) {
    StoredTable table;
    TokenReader reader(bytes);
    if (!reader.skipToMarker(ScanForm::Ranking))
        reportFileProblem(file, "has no [s] marker; it reads as an empty table");
    reader.clearBuffer();
    for (StoredRow& row : table) row.name = reader.readToken();
    for (StoredRow& row : table) {
        row.score = rankingNumber(reader.readToken(), "score", file);
        row.scoreText = numberText(row.score);
    }
    for (StoredRow& row : table) row.erasedText = numberText(rankingNumber(reader.readToken(), "count", file));
    return table;
}

// Whether the file begins with the field "[s]", as every table the game
// writes does. Anything before it (a byte-order mark, a blank line, a space)
// means the file was made or changed by something else, and a rewrite could
// lose what it holds.
bool beginsWithMarker(const std::string& bytes) {
    return bytes.compare(0, 3, "[s]") == 0 && (bytes.size() == 3 || bytes[3] == '.' || bytes[3] == ',');
}

// The table of a level's file; a file that is not there is an empty table.
struct ReadTable {
    StoredTable table;
    bool unreadable = false;
    bool markerNotFirst = false;  // there, not empty, and not beginning with "[s]"
    std::string why;
};

ReadTable readTable(const std::filesystem::path& file) {
    const FileBytes in = readWholeFile(file);
    ReadTable result;
    if (in.outcome == ReadOutcome::Read) {
        result.table = parseRanking(in.bytes, file);
        result.markerNotFirst = !in.bytes.empty() && !beginsWithMarker(in.bytes);
    }
    result.unreadable = in.outcome == ReadOutcome::Unreadable;
    result.why = in.why;
    return result;
}

// For showing and placing: a file that cannot be read shows as empty; only
// the name entry refuses to go on with it.
StoredTable readRanking(const std::filesystem::path& file) {
    ReadTable in = readTable(file);
    if (in.unreadable) reportFileProblem(file, "cannot be read (" + in.why + "); it shows as an empty table");
    return in.table;
}

// The place a score takes: strictly above the first row it beats, so a tie
// ranks below the score that was there first.
int placeIn(const StoredTable& table, std::int64_t score) {
    for (std::size_t j = 0; j < table.size(); ++j)
        if (static_cast<double>(score) > table[j].score) return static_cast<int>(j) + 1;
    return 0;
}

RankTable shown(const StoredTable& stored) {
    RankTable table;
    for (std::size_t j = 0; j < stored.size(); ++j)
        table[j] = RankRow{fromShiftJis(stored[j].name), stored[j].scoreText, stored[j].erasedText};
    return table;
}

std::string withoutLeadingSpaces(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first);
}

// Whether a name is made of spaces only: ASCII spaces, which the file drops
// from a name's start, and ideographic spaces (U+3000), which show as nothing.
bool onlyBlanks(std::string_view name) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    while (!name.empty()) {
        if (name.front() == ' ')
            name.remove_prefix(1);
        else if (name.starts_with(kIdeographicSpace))
            name.remove_prefix(kIdeographicSpace.size());
        else
            return false;
    }
    return true;
}

std::vector<std::string> rankingLines(const StoredTable& table) {
    std::vector<std::string> lines;
    std::string names = "[s].";
    for (const StoredRow& row : table) names += withoutLeadingSpaces(row.name) + ".";
    lines.push_back(names);
    for (const StoredRow& row : table) lines.push_back(row.scoreText + ".");
    for (const StoredRow& row : table) lines.push_back(row.erasedText + ".");
    return lines;
}

// The player's message names the file in full, wherever the game was started.
std::filesystem::path fullPath(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(file, ignored);
    return full.empty() ? file : full;
}

NameEntryResult refused(EntryProblem problem) {
    NameEntryResult r;
    r.outcome = NameEntryResult::Outcome::Refused;
    r.problem = problem;
    return r;
}

NameEntryResult refusedFor(EntryProblem problem, const std::filesystem::path& file, std::string why) {
    NameEntryResult r = refused(problem);
    r.file = fullPath(file);
    r.why = std::move(why);
    return r;
}

// Nothing was written; the table to show is the one on disk.
NameEntryResult notSaved(EntryProblem problem, RankTable onDisk, const std::filesystem::path& file, std::string why) {
    NameEntryResult r;
    r.outcome = NameEntryResult::Outcome::WriteFailed;
    r.problem = problem;
    r.file = fullPath(file);
    r.why = std::move(why);
    r.table = std::move(onDisk);
    return r;
}

// What became of the try for the lock, when it was not taken.
NameEntryResult notLocked(const FileLock& lock, FileLock::Outcome locking, const std::filesystem::path& file,
                          RankTable onDisk) {
    switch (locking) {
    case FileLock::Outcome::Busy:
        reportFileProblem(file, "is held by another copy of the game for too long; nothing written");
        return notSaved(EntryProblem::HeldByAnother, std::move(onDisk), file, {});
    case FileLock::Outcome::NotPlainFile:
        reportFileProblem(lock.path(), "is " + lock.why() + ", so the ranking cannot be locked; nothing written");
        return notSaved(EntryProblem::LockNotPlainFile, std::move(onDisk), lock.path(), lock.why());
    case FileLock::Outcome::Failed:
    case FileLock::Outcome::Held: break;
    }
    reportFileProblem(file, "cannot be locked for writing (" + lock.why() + "); nothing written");
    return notSaved(EntryProblem::LockFailed, std::move(onDisk), file, lock.why());
}

}  // namespace

std::filesystem::path rankingFile(char levelDigit, const std::filesystem::path& dir) {
    return dir / (std::string("zuneko") + levelDigit + ".ini");
}

RankTable loadRanking(char levelDigit, const std::filesystem::path& dir) {
    return shown(readRanking(rankingFile(levelDigit, dir)));
}

int rankPlace(char levelDigit, std::int64_t score, const std::filesystem::path& dir) {
    return placeIn(readRanking(rankingFile(levelDigit, dir)), score);
}

EntryProblem checkName(const std::string& nameUtf8, std::string* badChar) {
    // The file format has no escape: a "." would end the name and shift every
    // later field, so such a name is not taken.
    if (nameUtf8.empty()) return EntryProblem::EmptyName;
    if (onlyBlanks(nameUtf8)) return EntryProblem::BlankName;
    if (nameUtf8.find('.') != std::string::npos) return EntryProblem::DotInName;
    const ShiftJisText encoded = toShiftJis(nameUtf8);
    if (encoded.ok) return EntryProblem::None;
    if (encoded.badChar.empty()) return EntryProblem::NotText;
    if (badChar) *badChar = encoded.badChar;
    return EntryProblem::UncodableChar;
}

std::filesystem::path rankingLockFile(char levelDigit, const std::filesystem::path& dir) {
    return FileLock::beside(rankingFile(levelDigit, dir));
}

NameEntryResult enterName(char levelDigit, const std::string& nameUtf8, std::int64_t score, std::int64_t erased,
                          const std::filesystem::path& dir) {
    std::string badChar;
    if (const EntryProblem problem = checkName(nameUtf8, &badChar); problem != EntryProblem::None) {
        NameEntryResult r = refused(problem);
        r.badChar = badChar;
        return r;
    }
    // The lock keeps a second copy of the game, finishing at the same moment,
    // from writing its table between our reading and our writing.
    FileLock lock(rankingLockFile(levelDigit, dir));
    const FileLock::Outcome locking = lock.acquire();
    return enterNameLocked(lock, locking, levelDigit, nameUtf8, score, erased, dir);
}

NameEntryResult enterNameLocked(FileLock& lock, FileLock::Outcome locking, char levelDigit, const std::string& nameUtf8,
                                std::int64_t score, std::int64_t erased, const std::filesystem::path& dir) {
    std::string badChar;
    if (const EntryProblem problem = checkName(nameUtf8, &badChar); problem != EntryProblem::None) {
        NameEntryResult r = refused(problem);
        r.badChar = badChar;
        return r;
    }
    const std::filesystem::path file = rankingFile(levelDigit, dir);
    if (locking != FileLock::Outcome::Held || !lock.held())
        return notLocked(lock, locking, file, loadRanking(levelDigit, dir));

    // A table that is there but cannot be read would be lost by a rewrite.
    const ReadTable onDisk = readTable(file);
    if (onDisk.unreadable) {
        reportFileProblem(file, "cannot be read (" + onDisk.why + "); the entry is refused and the file left as it is");
        return refusedFor(EntryProblem::TableUnreadable, file, onDisk.why);
    }
    if (onDisk.markerNotFirst) {
        reportFileProblem(file, "does not begin with its marker [s]; the entry is refused and the file left as it is");
        NameEntryResult r = refusedFor(EntryProblem::NoMarkerAtStart, file, {});
        r.table = shown(onDisk.table);
        return r;
    }
    StoredTable table = onDisk.table;
    const int place = placeIn(table, score);
    if (place == 0) {
        NameEntryResult result = refused(EntryProblem::NoPlaceAnyMore);
        result.table = shown(table);
        return result;
    }
    const std::size_t r = static_cast<std::size_t>(place - 1);
    const RankTable before = shown(table);
    for (std::size_t j = table.size() - 1; j > r; --j) table[j] = table[j - 1];
    table[r] = StoredRow{toShiftJis(nameUtf8).bytes, static_cast<double>(score), numberText(score), numberText(erased)};

    const FileWrite written = writeWholeFile(file, rankingLines(table));
    if (!written.written) return notSaved(EntryProblem::WriteFailed, before, file, written.why);
    NameEntryResult result;
    result.outcome = NameEntryResult::Outcome::Entered;
    result.place = place;
    result.table = shown(table);
    result.table[r].name = nameUtf8;  // shown as typed until the table is read again
    return result;
}

}  // namespace zuneko::storage
