/*
 * Turns a KeptGame into the lines of its file and back, and moves kept game files around between
 * runs. Writing goes through keptGameLines, joined by wholeFileText or written by writeWholeFile.
 * Reading splits the text into lines, checks the version line and fills a map that starts from
 * every key's default; fromValues and, for version 2, challengeFrom then throw BadValue, which
 * keptGameFromText turns into `why`. At a start, takeKeptGame walks keptGameFiles oldest first,
 * and takeKeptGameFrom renames the first file that holds a game to this process's taken name.
 * Later, keepGameForNextStart links a fresh copy to a free name, and either it or dropTakenGame
 * removes the taken copy.
 */
#include "KeptGame.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "FileProblem.h"
#include "SetAside.h"
#include "StateFields.h"
#include "WholeState.h"
#include "Settings.h"
#include "SystemReason.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

// The largest digits row() accepts for a cell's kind and dir; challengePairs uses kLargestKind
// too, with 0 left out there.
constexpr int kLargestKind = 8;
constexpr int kLargestDir = 8;

std::string rowKey(int row) { return "row" + std::to_string(row); }

// A row: its kinds, the darts' directions and the done marks, ten digits each.
std::string rowText(const GameState& s, int row) {
    std::string kinds, dirs, done;
    for (int column = 0; column < kColumns; ++column) {
        const Cell& cell = s.board[row * kColumns + column];
        // Each field is written as the single character '0' + value, so it reads back only while
        // it is 0..9; row() narrows this to 0..8 for kind and dir and 0..1 for done.
        kinds += static_cast<char>('0' + cell.kind);
        dirs += static_cast<char>('0' + cell.dir);
        done += static_cast<char>('0' + cell.done);
    }
    // Each group is kColumns characters long, so the text is 3 * kColumns + 2 long, which is the
    // length row() demands.
    return kinds + "/" + dirs + "/" + done;
}

// Thrown by the parsing helpers below with the reason a value is refused; keptGameFromText catches
// it and passes `why` on.
struct BadValue {
    std::string why;
};

// Parses row r's text into the board cell by cell; key is used only in messages. Cells before a
// bad digit are already overwritten when BadValue is thrown, but fromValues then drops the whole
// game.
void row(const std::string& key, std::string_view text, GameState& s, int r) {
    // The two '/' sit at kColumns and 2 * kColumns + 1; with kColumns of 10, for example, that is
    // positions 10 and 21 of a 32-character text.
    if (text.size() != 3 * kColumns + 2 || text[kColumns] != '/' || text[2 * kColumns + 1] != '/')
        throw BadValue{key + " is not three groups of ten digits"};
    for (int column = 0; column < kColumns; ++column) {
        const auto digit = [&](int group, int largest) {
            // Group g starts at g * (kColumns + 1), one past the previous group's '/'.
            const char c = text[group * (kColumns + 1) + column];
            if (c < '0' || c > '0' + largest)
                throw BadValue{key + " holds " + std::string(1, c) + " where 0.." + std::to_string(largest) +
                               " belongs"};
            return static_cast<std::uint8_t>(c - '0');
        };
        Cell& cell = s.board[r * kColumns + column];
        cell.kind = digit(0, kLargestKind);
        cell.dir = digit(1, kLargestDir);
        cell.done = digit(2, 1);
    }
}

// The caller's map holds every key, with defaults filled in, so at() never misses. The state
// starts as a copy of places, so anything the keys do not set, such as the cells' places, comes
// from there.
KeptGame fromValues(const std::map<std::string, std::string>& values, const GameState& places) {
    KeptGame game;
    GameState& s = game.state;
    s = places;
    const auto at = [&values](const char* key) -> const std::string& { return values.at(key); };
    game.play = at("play");
    bool known = false;
    // The play word must equal one of kKeptPlayNames exactly, case included.
    for (const char* play : kKeptPlayNames) known = known || game.play == play;
    if (!known) throw BadValue{"play=" + game.play + " is not Idle, Running, Paused or Over"};
    const std::string& ani = at("ani");
    if (ani != "0" && ani != "1") throw BadValue{"ani=" + ani + " is not 0 or 1"};
    game.aniEnabled = ani == "1";
    for (const std::string_view key : stateKeys()) {
        std::string why;
        if (!setKey(s, key, at(std::string(key).c_str()), why)) throw BadValue{why};
    }
    for (int r = 0; r < kRows; ++r) row(rowKey(r), at(rowKey(r).c_str()), s, r);
    // stateProblem is told whether the game is under way (Running or Paused), and any non-empty
    // answer refuses the whole game.
    const bool underWay = game.play == "Running" || game.play == "Paused";
    if (std::string why = stateProblem(s, underWay); !why.empty()) throw BadValue{why};
    return game;
}

// The challenge's keys, which a version 2 file holds, all of them.
constexpr const char* kChallengeKeys[] = {"challengeOf", "challengeScore", "challengePairs"};

// A whole number of decimal digits (a "-" first when `negative` may be),
// nothing else, within int64.
std::int64_t wholeNumber(const std::string& key, const std::string& text, bool negative) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const bool signOk = negative || text.empty() || text.front() != '-';
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars never takes '+' and takes '-' only for a signed type, so "+5" fails; signOk adds
    // the refusal of '-' when negative is false, and empty text fails in from_chars. The last test
    // refuses a leading zero after the optional sign: "0" passes, while "007", "-0" and "-05" do
    // not. A value beyond int64 fails as out of range.
    if (!signOk || ec != std::errc{} || ptr != end || (text.size() > 1 && text[text.front() == '-'] == '0'))
        throw BadValue{key + "=" + text + " is not a whole number" + (negative ? "" : " of 0 or more")};
    return value;
}

// The challenge of a version 2 file, checked with the game it goes with.
KeptChallenge challengeFrom(const std::map<std::string, std::string>& values, const KeptGame& game) {
    // All three keys are required, and a missing one is reported before any value is checked.
    for (const char* key : kChallengeKeys)
        if (!values.contains(key)) throw BadValue{std::string("a game of another's pairs without ") + key};
    KeptChallenge challenge;
    const std::string& of = values.at("challengeOf");
    challenge.original = wholeNumber("challengeOf", of, true);
    // -1 is the only negative allowed and 0 is refused: "-1" and "5" pass, "0" and "-2" throw.
    if (challenge.original == 0 || challenge.original < -1)
        throw BadValue{"challengeOf=" + of + " is neither a game of the history (1 or more) nor -1 for a file's"};
    challenge.originalScore = wholeNumber("challengeScore", values.at("challengeScore"), false);
    // An empty value gives no kinds and is accepted.
    for (const char c : values.at("challengePairs")) {
        if (c < '1' || c > '0' + kLargestKind)
            throw BadValue{"challengePairs holds " + std::string(1, c) + " where a kind 1.." +
                           std::to_string(kLargestKind) + " belongs"};
        challenge.kindsToCome.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    // The play check comes after the values, so a bad value is reported ahead of a wrong state of
    // play.
    if (game.play != "Running" && game.play != "Paused")
        throw BadValue{"challengeOf=" + of + " marks a game that is not under way (play=" + game.play + ")"};
    return challenge;
}

// Every key with the value it has when the file leaves it out: the state's
// as a new GameState has them, an empty row, a paused game.
std::map<std::string, std::string> defaultValues() {
    // fresh.play is "Paused" by KeptGame's default, so a file without a play line gives back a
    // paused game.
    const KeptGame fresh;
    std::map<std::string, std::string> values{{"play", fresh.play}, {"ani", fresh.aniEnabled ? "1" : "0"}};
    for (const std::string_view key : stateKeys()) values.emplace(key, keyText(fresh.state, key));
    for (int r = 0; r < kRows; ++r) values.emplace(rowKey(r), rowText(fresh.state, r));
    return values;
}

// The file's lines, as keptGameText joins them and writeKeptGame writes them.
std::vector<std::string> keptGameLines(const KeptGame& game) {
    const GameState& s = game.state;
    // A version 2 line is written only when a challenge is present; keptGameFromText accepts the
    // challenge keys only under that line, so the two must agree.
    std::vector<std::string> lines{game.challenge ? kKeptChallengeVersionLine : kKeptGameVersionLine};
    const auto add = [&lines](const std::string& key, const std::string& value) { lines.push_back(key + "=" + value); };
    add("play", game.play);
    add("ani", game.aniEnabled ? "1" : "0");
    for (const std::string_view key : stateKeys()) add(std::string(key), keyText(s, key));
    for (int r = 0; r < kRows; ++r) add(rowKey(r).c_str(), rowText(s, r));
    // The challenge keys come after all the rows; the reader does not depend on order, only on
    // each key appearing once.
    if (const auto& c = game.challenge) {
        add("challengeOf", std::to_string(c->original));
        add("challengeScore", std::to_string(c->originalScore));
        std::string kinds;
        for (const std::uint8_t kind : c->kindsToCome) kinds += static_cast<char>('0' + kind);
        add("challengePairs", kinds);
    }
    return lines;
}

}  // namespace

namespace {
// Declared here because keptGameFromText uses it while its body sits in the later unnamed
// namespace.
bool fromNewerVersion(std::string_view text);
}  // namespace

std::filesystem::path keptGamePath(const std::filesystem::path& dir) { return dir / kKeptGameFileName; }

std::string keptGameText(const KeptGame& game) { return wholeFileText(keptGameLines(game)); }

std::optional<KeptGame> keptGameFromText(std::string_view text, const GameState& places, std::string& why) {
    std::vector<std::string_view> lines;
    // Splits on '\n' and drops one trailing '\r' from each line, so CRLF files read the same. A
    // final newline adds no empty line, and an empty text gives no lines. For example, "a\r\nb\n"
    // gives "a" and "b".
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    // Checked on the raw text before the version line, so a newer file gets its own reason;
    // lines.front() exists because the text then starts with "zuneko-game ".
    if (fromNewerVersion(text)) {
        why = "it was written by a newer version of zuneko (" + std::string(lines.front()) + ")";
        return std::nullopt;
    }
    const bool challenge = !lines.empty() && lines.front() == kKeptChallengeVersionLine;
    if (lines.empty() || (lines.front() != kKeptGameVersionLine && !challenge)) {
        why = std::string("the first line is not \"") + kKeptGameVersionLine + "\" or \"" + kKeptChallengeVersionLine +
              "\"";
        return std::nullopt;
    }
    // A key that an older version did not write reads as its default; the
    // challenge's keys have none, and only a version 2 file has them.
    std::map<std::string, std::string> values = defaultValues();
    std::map<std::string, std::string> challengeValues;
    // Any key, defaults included, may appear only once; seen catches a repeat even when the first
    // value was valid.
    std::map<std::string, bool> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Blank lines after the version line are skipped wherever they appear.
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        const std::string key(line.substr(0, equals));
        const bool challengeKey = challenge && std::find(std::begin(kChallengeKeys), std::end(kChallengeKeys), key) !=
                                                   std::end(kChallengeKeys);
        if (equals == std::string_view::npos || (!values.contains(key) && !challengeKey)) {
            why = "line " + std::to_string(i + 1) + " is not one of the game's keys";
            return std::nullopt;
        }
        if (seen[key]) {
            why = key + " is given twice";
            return std::nullopt;
        }
        seen[key] = true;
        (challengeKey ? challengeValues : values)[key] = std::string(line.substr(equals + 1));
    }
    // Only BadValue is caught: the maps hold every key fromValues reads, and challengeFrom checks
    // its keys before calling at().
    try {
        KeptGame game = fromValues(values, places);
        if (challenge) game.challenge = challengeFrom(challengeValues, game);
        return game;
    } catch (const BadValue& bad) {
        why = bad.why;
        return std::nullopt;
    }
}

bool writeKeptGame(const std::filesystem::path& file, const KeptGame& game) {
    return writeWholeFile(file, keptGameLines(game)).written;
}

std::optional<KeptGame> readKeptGame(const std::filesystem::path& file, const GameState& places, std::string& why) {
    // Unlike takeKeptGameFrom, it never moves the file or sets it aside; a file from a newer
    // version is refused with keptGameFromText's reason.
    const FileBytes in = readWholeFile(file);
    if (in.outcome == ReadOutcome::Missing) {
        why = "there is no such file";
        return std::nullopt;
    }
    if (in.outcome == ReadOutcome::Unreadable) {
        why = in.why;
        return std::nullopt;
    }
    return keptGameFromText(in.bytes, places, why);
}

namespace {

// The copy of a game taken at a start, kept until the game is kept anew or
// has ended: "zuneko-game.ini.taken.PID".
constexpr std::string_view kTakenInfix = ".taken.";

// For example, "d/zuneko-game.ini" and pid 42 give "d/zuneko-game.ini.taken.42".
std::filesystem::path takenPath(const std::filesystem::path& file, long pid) {
    return file.string() + std::string(kTakenInfix) + std::to_string(pid);
}

// "zuneko-game N" with N past this version's.
bool fromNewerVersion(std::string_view text) {
    constexpr std::string_view kHead = "zuneko-game ";
    if (text.substr(0, kHead.size()) != kHead) return false;
    const std::string_view rest = text.substr(kHead.size());
    const std::string_view ours = std::string_view(kKeptChallengeVersionLine).substr(kHead.size());
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    const std::string_view number = rest.substr(0, digits);
    // The digits after the head are compared with ours ("2") as text: a longer number is newer,
    // and at equal length text order is number order. "3" and "10" are newer, "1" and "2" are not,
    // and "2x" counts only the "2".
    return digits > 0 && (digits > ours.size() || (digits == ours.size() && number > ours));
}

// Whether the process of that number (decimal digits) has ended: a number no
// process can have counts as ended.
bool processGone(std::string_view digits) {
    pid_t pid = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Text that is not a positive pid_t, including one too large for it, reads as ended.
    if (ec != std::errc{} || ptr != digits.data() + digits.size() || pid <= 0) return true;
    // Signal 0 only checks whether the process exists; ESRCH means it does not, while EPERM (a
    // process of another user) counts as still running.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The kept games beside `file`, oldest first: the file itself, the ones kept
// beside it by copies of the game that ended at the same time ("…ini.1",
// "…ini.2", ...) and those a copy took but never kept again (it was killed).
std::vector<std::filesystem::path> keptGameFiles(const std::filesystem::path& file) {
    struct Found {
        std::filesystem::file_time_type time;
        std::filesystem::path path;
    };
    std::vector<Found> found;
    const std::filesystem::path base = file.parent_path();
    // An empty parent means the current directory is listed, and the paths found keep the empty
    // base, so they stay relative, as `file` is.
    const std::filesystem::path dir = file.has_parent_path() ? base : ".";
    const std::string name = file.filename().string();
    std::error_code ec;
    // An error opening or stepping through the directory ends the listing quietly, keeping what
    // was found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string other = entry.path().filename().string();
        bool ours = other == name;
        // Three kinds of name count: the file itself, name.N with N all digits, and name.taken.PID
        // whose process has ended. This process's own taken copy is passed over because its
        // process still runs, and name.keeping.PID is never matched.
        if (!ours && other.size() > name.size() + 1 && other.compare(0, name.size() + 1, name + ".") == 0) {
            const std::string_view rest = std::string_view(other).substr(name.size());
            const auto allDigits = [](std::string_view t) {
                return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
            };
            if (allDigits(rest.substr(1))) ours = true;
            if (rest.substr(0, kTakenInfix.size()) == kTakenInfix && allDigits(rest.substr(kTakenInfix.size())))
                ours = processGone(rest.substr(kTakenInfix.size()));
        }
        std::error_code timeError;
        // When the time cannot be read, the non-throwing last_write_time gives
        // file_time_type::min(), so that entry sorts first.
        if (ours) found.push_back({entry.last_write_time(timeError), base / other});
    }
    // std::sort is not stable, so files with equal times come in no set order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    std::vector<std::filesystem::path> paths;
    for (const Found& f : found) paths.push_back(f.path);
    return paths;
}

}  // namespace

KeptGameTaken takeKeptGame(const std::filesystem::path& file, const GameState& places) {
    const std::vector<std::filesystem::path> files = keptGameFiles(file);
    KeptGameOutcome outcome = KeptGameOutcome::None;
    // Files that give no game or are from a newer version are passed over; a SetAside among them
    // makes the result SetAside when no file is taken.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const KeptGameTaken taken = takeKeptGameFrom(files[i], file, places);
        if (taken.outcome == KeptGameOutcome::SetAside) outcome = taken.outcome;
        if (taken.outcome != KeptGameOutcome::Taken) continue;
        if (files[i] != file)
            reportFileProblem(files[i],
                              "holds a game kept by another copy of zuneko that ended with this one, or "
                              "one that was taken but never kept again; it is taken back now");
        // Counts every later file, whether or not it holds a game: with three files and the first
        // one taken, it says 2.
        if (i + 1 < files.size())
            reportFileProblem(file, std::to_string(files.size() - i - 1) +
                                        " more kept game(s) come back at the next starts, oldest first");
        return taken;
    }
    return {outcome, {}};
}

KeptGameTaken takeKeptGameFrom(const std::filesystem::path& from, const std::filesystem::path& file,
                               const GameState& places) {
    struct stat st {};
    // lstat does not follow links, so a dangling link passes this test and goes on to
    // readWholeFile.
    if (::lstat(from.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string why;
    const FileBytes in = readWholeFile(from);
    if (in.outcome == ReadOutcome::Missing) return {};
    // A newer file is left in place and None is returned, so takeKeptGame tries the next file.
    if (in.outcome == ReadOutcome::Read && fromNewerVersion(in.bytes)) {
        reportFileProblem(from, "was written by a newer version of zuneko; it is left as it is for that version");
        return {};
    }
    std::optional<KeptGame> game;
    if (in.outcome == ReadOutcome::Unreadable)
        why = in.why;
    else
        game = keptGameFromText(in.bytes, places, why);
    if (game) {
        // The file goes only once the game could be written again: it is kept
        // under a name of this process until then (dropTakenGame).
        const std::filesystem::path taken = takenPath(file, ::getpid());
        // There is no rename when from already is this process's taken name. ENOENT means the file
        // went away between reading and renaming and is ignored; any other failure is only
        // reported, and the game is still returned.
        if (from != taken && ::rename(from.c_str(), taken.c_str()) != 0 && errno != ENOENT)
            reportFileProblem(
                from, "cannot be moved aside (" + systemReason(errno) + "); the same game comes back next time");
        return {KeptGameOutcome::Taken, *game};
    }
    // An unreadable file and one that holds no game go the same way here, with `why` coming from
    // the read or from the parser.
    const SetAsideResult aside = setAside(from, kUnreadableSuffix);
    if (!aside.done) {
        reportFileProblem(from, "does not hold a game (" + why + ") and cannot be kept aside (" +
                                    systemReason(aside.error) + "); it is left as it is");
        return {KeptGameOutcome::SetAside, {}};
    }
    // A plain file kept aside has a second name: the first one goes.
    if (!aside.keptAs.empty() && ::lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(from.c_str());
    // When keptAs is empty nothing is reported, yet the result is still SetAside.
    if (!aside.keptAs.empty())
        reportFileProblem(from, "does not hold a game (" + why + "); it is kept as " +
                                    aside.keptAs.filename().string() + " and no game comes back");
    return {KeptGameOutcome::SetAside, {}};
}

// Errors are ignored, so a start that took nothing has nothing to remove.
void dropTakenGame(const std::filesystem::path& file) { ::unlink(takenPath(file, ::getpid()).c_str()); }

bool keepGameForNextStart(const std::filesystem::path& file, const KeptGame& game) {
    // Written whole under a name of this process first; then given the first
    // free name of "zuneko-game.ini", "….1", "….2"...: a link is never made
    // over a file, so of two copies of the game that end at the same moment
    // the second keeps its game beside the first one's.
    const std::filesystem::path own = file.string() + ".keeping." + std::to_string(::getpid());
    // If the write fails, nothing is linked and the taken copy stays where it is.
    if (!writeKeptGame(own, game)) return false;
    // link fails with EEXIST on a name already in use, so each try either claims a free name or
    // moves on, for at most 1000 names; any other error stops the loop.
    for (int n = 0; n < 1000; ++n) {
        const std::filesystem::path target =
            n == 0 ? file : std::filesystem::path(file.string() + "." + std::to_string(n));
        if (::link(own.c_str(), target.c_str()) == 0) {
            ::unlink(own.c_str());
            dropTakenGame(file);
            return true;
        }
        if (errno != EEXIST) break;
    }
    // No link here (a file system without them): the game stays under its own name.
    const int error = errno;
    struct stat st {};
    // Renames onto `file` only when lstat finds nothing there, so an existing kept game is not
    // replaced; otherwise the game stays under `own` and false is returned.
    if (::lstat(file.c_str(), &st) != 0 && ::rename(own.c_str(), file.c_str()) == 0) {
        dropTakenGame(file);
        return true;
    }
    reportFileProblem(own, "holds the game under way: it cannot be given its name (" + systemReason(error) + ")");
    return false;
}

}  // namespace zuneko::storage
