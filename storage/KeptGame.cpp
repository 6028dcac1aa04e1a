#include "KeptGame.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "FileProblem.h"
#include "SetAside.h"
#include "Settings.h"
#include "SystemReason.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr int kLargestKind = 8;
constexpr int kLargestDir = 8;

// The keys in the order they are written; every one must be there once.
constexpr const char* kScalarKeys[] = {
    "play",       "ani",        "level", "tsume",  "fuuse",    "animInterval", "practiceFloor", "time",
    "hant",       "pause",      "pos1",  "pos2",   "rotation", "hitFlag",      "pairActive",    "inputLocked",
    "spawnCount", "prevErased", "score", "erased", "next",     "hardDropped",
};
// The key that version 1 does not have.
constexpr const char* kSinceVersion2 = "hardDropped";

std::string rowKey(int row) { return "row" + std::to_string(row); }

std::string clockText(const Clock& clock) {
    return std::string(clock.on ? "on" : "off") + "/" + std::to_string(clock.interval);
}

// A row: its kinds, the darts' directions and the done marks, ten digits each.
std::string rowText(const GameState& s, int row) {
    std::string kinds, dirs, done;
    for (int column = 0; column < kColumns; ++column) {
        const Cell& cell = s.board[row * kColumns + column];
        kinds += static_cast<char>('0' + cell.kind);
        dirs += static_cast<char>('0' + cell.dir);
        done += static_cast<char>('0' + cell.done);
    }
    return kinds + "/" + dirs + "/" + done;
}

struct BadValue {
    std::string why;
};

std::int64_t number(const std::string& key, std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < lo || value > hi)
        throw BadValue{key + "=" + std::string(text) + " is not a number in " + std::to_string(lo) + ".." +
                       std::to_string(hi)};
    return value;
}

bool flag(const std::string& key, std::string_view text) { return number(key, text, 0, 1) == 1; }

Clock clock(const std::string& key, std::string_view text) {
    const std::size_t slash = text.find('/');
    const std::string_view on = text.substr(0, slash);
    if (slash == std::string_view::npos || (on != "on" && on != "off"))
        throw BadValue{key + "=" + std::string(text) + " is not on/MS or off/MS"};
    return {on == "on", static_cast<std::int32_t>(number(key, text.substr(slash + 1), 1, kInt32Max))};
}

// "0/1/1/0": paused, Time ran, Hant ran, the key lock before the pause.
Pause pause(const std::string& key, std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t slash = text.find('/', from);
        parts.push_back(text.substr(from, slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (parts.size() != 4) throw BadValue{key + "=" + std::string(text) + " is not four numbers"};
    return {flag(key, parts[0]), flag(key, parts[1]), flag(key, parts[2]),
            static_cast<std::int16_t>(number(key, parts[3], kInt16Min, kInt16Max))};
}

void row(const std::string& key, std::string_view text, GameState& s, int r) {
    if (text.size() != 3 * kColumns + 2 || text[kColumns] != '/' || text[2 * kColumns + 1] != '/')
        throw BadValue{key + " is not three groups of ten digits"};
    for (int column = 0; column < kColumns; ++column) {
        const auto digit = [&](int group, int largest) {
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

KeptGame fromValues(const std::map<std::string, std::string>& values, const GameState& places) {
    KeptGame game;
    GameState& s = game.state;
    s = places;
    const auto at = [&values](const char* key) -> const std::string& { return values.at(key); };
    game.play = at("play");
    bool known = false;
    for (const char* play : kKeptPlayNames) known = known || game.play == play;
    if (!known) throw BadValue{"play=" + game.play + " is not Idle, Running, Paused or Over"};
    game.aniEnabled = flag("ani", at("ani"));
    s.level = static_cast<std::uint8_t>(number("level", at("level"), 0, kLevelBeginner));
    s.tsume = flag("tsume", at("tsume"));
    s.fuuse = flag("fuuse", at("fuuse"));
    s.animInterval = static_cast<std::int32_t>(number("animInterval", at("animInterval"), kInt32Min, kInt32Max));
    s.practiceFloor = static_cast<std::int32_t>(number("practiceFloor", at("practiceFloor"), 0, kInt32Max));
    s.time = clock("time", at("time"));
    s.hant = clock("hant", at("hant"));
    s.pause = pause("pause", at("pause"));
    s.pos1 = static_cast<std::int16_t>(number("pos1", at("pos1"), 0, kCellCount - 1));
    s.pos2 = static_cast<std::int16_t>(number("pos2", at("pos2"), 0, kCellCount - 1));
    s.rotation = static_cast<std::uint8_t>(number("rotation", at("rotation"), 0, 3));
    s.hitFlag = static_cast<std::uint8_t>(number("hitFlag", at("hitFlag"), 0, 2));
    s.pairActive = static_cast<std::uint8_t>(number("pairActive", at("pairActive"), 0, 1));
    s.hardDropped = flag("hardDropped", at("hardDropped"));
    s.inputLocked = static_cast<std::int16_t>(number("inputLocked", at("inputLocked"), kInt16Min, kInt16Max));
    s.spawnCount = static_cast<std::uint8_t>(number("spawnCount", at("spawnCount"), 0, 4));
    s.prevErased = number("prevErased", at("prevErased"), 0, kInt64Max);
    s.score = number("score", at("score"), 0, kInt64Max);
    s.erased = number("erased", at("erased"), 0, kInt64Max);
    const std::string& next = at("next");
    const std::size_t comma = next.find(',');
    if (comma == std::string::npos) throw BadValue{"next=" + next + " is not two kinds"};
    s.nextPair[0].kind =
        static_cast<std::uint8_t>(number("next", std::string_view(next).substr(0, comma), 0, kLargestKind));
    s.nextPair[1].kind =
        static_cast<std::uint8_t>(number("next", std::string_view(next).substr(comma + 1), 0, kLargestKind));
    for (int r = 0; r < kRows; ++r) row(rowKey(r), at(rowKey(r).c_str()), s, r);
    return game;
}

// The file's lines, as keptGameText joins them and writeKeptGame writes them.
std::vector<std::string> keptGameLines(const KeptGame& game) {
    const GameState& s = game.state;
    std::vector<std::string> lines{kKeptGameVersionLine};
    const auto add = [&lines](const char* key, const std::string& value) {
        lines.push_back(std::string(key) + "=" + value);
    };
    add("play", game.play);
    add("ani", game.aniEnabled ? "1" : "0");
    add("level", std::to_string(s.level));
    add("tsume", s.tsume ? "1" : "0");
    add("fuuse", s.fuuse ? "1" : "0");
    add("animInterval", std::to_string(s.animInterval));
    add("practiceFloor", std::to_string(s.practiceFloor));
    add("time", clockText(s.time));
    add("hant", clockText(s.hant));
    add("pause", std::to_string(int{s.pause.paused}) + "/" + std::to_string(int{s.pause.time}) + "/" +
                     std::to_string(int{s.pause.hant}) + "/" + std::to_string(s.pause.inputLocked));
    add("pos1", std::to_string(s.pos1));
    add("pos2", std::to_string(s.pos2));
    add("rotation", std::to_string(s.rotation));
    add("hitFlag", std::to_string(s.hitFlag));
    add("pairActive", std::to_string(s.pairActive));
    add("inputLocked", std::to_string(s.inputLocked));
    add("spawnCount", std::to_string(s.spawnCount));
    add("prevErased", std::to_string(s.prevErased));
    add("score", std::to_string(s.score));
    add("erased", std::to_string(s.erased));
    add("next", std::to_string(s.nextPair[0].kind) + "," + std::to_string(s.nextPair[1].kind));
    add("hardDropped", s.hardDropped ? "1" : "0");
    for (int r = 0; r < kRows; ++r) add(rowKey(r).c_str(), rowText(s, r));
    return lines;
}

}  // namespace

std::filesystem::path keptGamePath(const std::filesystem::path& dir) { return dir / kKeptGameFileName; }

std::string keptGameText(const KeptGame& game) { return wholeFileText(keptGameLines(game)); }

std::optional<KeptGame> keptGameFromText(std::string_view text, const GameState& places, std::string& why) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    const bool version1 = !lines.empty() && lines.front() == kKeptGameVersion1Line;
    if (lines.empty() || (lines.front() != kKeptGameVersionLine && !version1)) {
        why = std::string("the first line is not \"") + kKeptGameVersionLine + "\"";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const char* key : kScalarKeys)
        if (!version1 || std::string_view(key) != kSinceVersion2) values.emplace(key, std::string{});
    for (int r = 0; r < kRows; ++r) values.emplace(rowKey(r), std::string{});
    std::map<std::string, bool> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        const std::string key(line.substr(0, equals));
        if (equals == std::string_view::npos || !values.contains(key)) {
            why = "line " + std::to_string(i + 1) + " is not one of the game's keys";
            return std::nullopt;
        }
        if (seen[key]) {
            why = key + " is given twice";
            return std::nullopt;
        }
        seen[key] = true;
        values[key] = std::string(line.substr(equals + 1));
    }
    for (const auto& [key, value] : values) {
        if (!seen[key]) {
            why = key + " is missing";
            return std::nullopt;
        }
    }
    if (version1) values.emplace(kSinceVersion2, "0");
    try {
        return fromValues(values, places);
    } catch (const BadValue& bad) {
        why = bad.why;
        return std::nullopt;
    }
}

bool writeKeptGame(const std::filesystem::path& file, const KeptGame& game) {
    return writeWholeFile(file, keptGameLines(game)).written;
}

std::optional<KeptGame> readKeptGame(const std::filesystem::path& file, const GameState& places, std::string& why) {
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

KeptGameTaken takeKeptGame(const std::filesystem::path& file, const GameState& places) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string why;
    if (auto game = readKeptGame(file, places, why)) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            reportFileProblem(file,
                              "cannot be removed (" + systemReason(errno) + "); the same game comes back next time");
        return {KeptGameOutcome::Taken, *game};
    }
    const SetAsideResult aside = setAside(file, kUnreadableSuffix);
    if (!aside.done) {
        reportFileProblem(file, "does not hold a game (" + why + ") and cannot be kept aside (" +
                                    systemReason(aside.error) + "); it is left as it is");
        return {KeptGameOutcome::SetAside, {}};
    }
    // A plain file kept aside has a second name: the first one goes.
    if (!aside.keptAs.empty() && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
    if (!aside.keptAs.empty())
        reportFileProblem(file, "does not hold a game (" + why + "); it is kept as " +
                                    aside.keptAs.filename().string() + " and no game comes back");
    return {KeptGameOutcome::SetAside, {}};
}

}  // namespace zuneko::storage
