#include "Rankings.h"

#include <cmath>
#include <vector>

#include "FileLock.h"
#include "FileProblem.h"
#include "NumberText.h"
#include "ShiftJis.h"
#include "TokenReader.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

const char* const kEmptyName = "名前を入れてください";
const char* const kDotInName = "名前に「.」は使えません";
const char* const kNoPlaceAnyMore = "この得点ではもう順位に入れません";
const char* const kNotSaved = "ランキングを保存できませんでした";
const char* const kNotRead = "ランキングを読めないので記録できません";
const char* const kHeldByAnother = "ほかの zuneko が書き込み中です";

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

// The table of a level's file; a file that is not there is an empty table.
struct ReadTable {
    StoredTable table;
    bool unreadable = false;
    std::string why;
};

ReadTable readTable(const std::filesystem::path& file) {
    const FileBytes in = readWholeFile(file);
    ReadTable result;
    if (in.outcome == ReadOutcome::Read) result.table = parseRanking(in.bytes, file);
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

std::vector<std::string> rankingLines(const StoredTable& table) {
    std::vector<std::string> lines;
    std::string names = "[s].";
    for (const StoredRow& row : table) names += withoutLeadingSpaces(row.name) + ".";
    lines.push_back(names);
    for (const StoredRow& row : table) lines.push_back(row.scoreText + ".");
    for (const StoredRow& row : table) lines.push_back(row.erasedText + ".");
    return lines;
}

NameEntryResult refused(std::string message) {
    NameEntryResult r;
    r.outcome = NameEntryResult::Outcome::Refused;
    r.message = std::move(message);
    return r;
}

// The player's message names the file in full, wherever the game was started.
std::string withReason(const char* message, const std::filesystem::path& file, const std::string& why) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(file, ignored);
    if (full.empty()) full = file;
    return std::string(message) + "（" + full.string() + ": " + why + "）";
}

// Nothing was written; the table to show is the one on disk.
NameEntryResult notSaved(RankTable onDisk, const std::filesystem::path& file, const std::string& why) {
    NameEntryResult r;
    r.outcome = NameEntryResult::Outcome::WriteFailed;
    r.message = withReason(kNotSaved, file, why);
    r.table = std::move(onDisk);
    return r;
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

NameEntryResult enterName(char levelDigit, const std::string& nameUtf8, std::int64_t score, std::int64_t erased,
                          const std::filesystem::path& dir) {
    // The file format has no escape: a "." would end the name and shift every
    // later field, so such a name is not taken.
    if (nameUtf8.empty()) return refused(kEmptyName);
    if (nameUtf8.find('.') != std::string::npos) return refused(kDotInName);
    const ShiftJisText encoded = toShiftJis(nameUtf8);
    if (!encoded.ok)
        return refused(encoded.badChar.empty() ? "名前に記録できない文字があります"
                                               : "名前の「" + encoded.badChar + "」は記録できません");

    // The lock keeps a second copy of the game, finishing at the same moment,
    // from writing its table between our reading and our writing.
    const std::filesystem::path file = rankingFile(levelDigit, dir);
    FileLock lock(FileLock::beside(file));
    switch (lock.acquire()) {
    case FileLock::Outcome::Held: break;
    case FileLock::Outcome::Busy:
        reportFileProblem(file, "is held by another copy of the game for too long; nothing written");
        return notSaved(loadRanking(levelDigit, dir), file, kHeldByAnother);
    case FileLock::Outcome::Failed:
        reportFileProblem(file, "cannot be locked for writing (" + lock.why() + "); nothing written");
        return notSaved(loadRanking(levelDigit, dir), file, lock.why());
    }

    // A table that is there but cannot be read would be lost by a rewrite.
    const ReadTable onDisk = readTable(file);
    if (onDisk.unreadable) {
        reportFileProblem(file, "cannot be read (" + onDisk.why + "); the entry is refused and the file left as it is");
        return refused(withReason(kNotRead, file, onDisk.why));
    }
    StoredTable table = onDisk.table;
    const int place = placeIn(table, score);
    if (place == 0) {
        NameEntryResult result = refused(kNoPlaceAnyMore);
        result.table = shown(table);
        return result;
    }
    const std::size_t r = static_cast<std::size_t>(place - 1);
    const RankTable before = shown(table);
    for (std::size_t j = table.size() - 1; j > r; --j) table[j] = table[j - 1];
    table[r] = StoredRow{encoded.bytes, static_cast<double>(score), numberText(score), numberText(erased)};

    const FileWrite written = writeWholeFile(file, rankingLines(table));
    if (!written.written) return notSaved(before, file, written.why);
    NameEntryResult result;
    result.outcome = NameEntryResult::Outcome::Entered;
    result.place = place;
    result.table = shown(table);
    result.table[r].name = nameUtf8;  // shown as typed until the table is read again
    return result;
}

}  // namespace zuneko::storage
