#include "Rankings.h"

#include <QFile>
#include <QLockFile>
#include <cmath>
#include <vector>

#include "FileProblem.h"
#include "NumberText.h"
#include "ShiftJis.h"
#include "TokenReader.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

// How long the name entry waits for another copy of the game that is writing
// the same table.
constexpr int kLockWaitMs = 5000;

const char* const kEmptyName = "名前を入れてください";
const char* const kDotInName = "名前に「.」は使えません";
const char* const kNoPlaceAnyMore = "この得点ではもう順位に入れません";
const char* const kNotSaved = "ランキングを保存できませんでした";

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

// The table of a level's file; a file that is not there is an empty table,
// and one that cannot be read is taken as not there.
StoredTable readRanking(const std::filesystem::path& file) {
    const FileBytes in = readWholeFile(file);
    if (in.outcome == ReadOutcome::Unreadable)
        reportFileProblem(file, "cannot be read (" + in.why + "); it reads as an empty table");
    if (in.outcome != ReadOutcome::Read) return StoredTable{};
    return parseRanking(in.bytes, file);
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

// Nothing was written; the table to show is the one on disk.
NameEntryResult notSaved(RankTable onDisk) {
    NameEntryResult r;
    r.outcome = NameEntryResult::Outcome::WriteFailed;
    r.message = kNotSaved;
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
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    QLockFile lock(QFile::decodeName(QByteArray(lockPath.c_str())));
    if (!lock.tryLock(kLockWaitMs)) {
        reportFileProblem(file, "is locked by another copy of the game, or its lock cannot be made; nothing written");
        return notSaved(loadRanking(levelDigit, dir));
    }

    StoredTable table = readRanking(file);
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

    if (!writeWholeFile(file, rankingLines(table))) return notSaved(before);
    NameEntryResult result;
    result.outcome = NameEntryResult::Outcome::Entered;
    result.place = place;
    result.table = shown(table);
    result.table[r].name = nameUtf8;  // shown as typed until the table is read again
    return result;
}

}  // namespace zuneko::storage
