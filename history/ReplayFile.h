#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameRecord.h"
#include "WholeFile.h"

namespace zuneko::history {

// One game in a file of its own, to give to another player: "NAME.zuneko-replay".
// A few lines of text that say what the game was, then the replay's bytes as
// the history keeps them:
//
//   zuneko-replay 1                       what the file is, and its format's number
//   rules 2                               the rules the game was played under (RulesVersion.h)
//   level 3                               1 advanced, 2 intermediate, 3 beginner
//   date 2026-12-17T02:35:12Z             when the game began, in UTC
//   name ずねこ                           the ranking's name (UTF-8); no line when none
//   score 1234
//   bursts 56                             balloons burst
//   pairs 78                              pairs landed
//   biggest 9                             most balloons burst by one landing
//   fingerprint 0123456789abcdef          of the core at the game's end (16 hex digits)
//   checksum 0123456789abcdef             FNV-1a of the replay's bytes (16 hex digits)
//   replay 1234                           the count of the bytes that follow, to the file's end
//
// Each line ends with LF alone; the lines come in this order. The checksum
// refuses a replay damaged on its way, even where the damage would not show
// in play (a key's delay); the summary and fingerprint are what playing it
// again must come to.
inline constexpr const char* kReplayFileExtension = ".zuneko-replay";
inline constexpr std::string_view kReplayFileMagic = "zuneko-replay ";
inline constexpr int kReplayFileVersion = 1;
// A replay grows by a few bytes a key or a run of ticks: a day of play with
// keys held down all along stays under a few MiB. A file over this is no
// replay, and is refused before it is read.
inline constexpr std::size_t kLargestReplayFile = std::size_t{8} << 20;
// The steps (ticks and key presses) a replay may take to play to its end:
// far more than a day of play, and a second or two of work.
inline constexpr std::uint64_t kMostReplaySteps = 20'000'000;

struct SharedReplay {
    int rules = 0;
    int level = 3;
    std::string date;
    std::string rankName;  // empty when none
    std::int64_t score = 0;
    std::int64_t bursts = 0;
    std::int64_t pairs = 0;
    std::int64_t biggestLanding = 0;
    std::uint64_t fingerprint = 0;
    std::vector<std::uint8_t> replay;
    friend bool operator==(const SharedReplay&, const SharedReplay&) = default;
};

// Why a file gives no replay, or what came of playing it.
enum class ReplayRefusal {
    None,
    Unreadable,    // the system could not read it: `why` says why
    TooLarge,      // larger than any replay can be
    NotReplay,     // not a replay at all, or damaged
    Newer,         // made by a newer version of the program
    OtherRules,    // played under other rules than these
    NotAsRecorded  // read, but played again it does not come out as recorded
};

// The refusal in a few words of English ("not a replay"); the window has
// its own, translated.
const char* refusalText(ReplayRefusal refusal);

struct ReplayRead {
    ReplayRefusal refusal = ReplayRefusal::None;
    std::string why;  // what was wrong, for a log or the driver
    SharedReplay replay;
};

// The file of a game of the history; none, with `why`, when its replay
// cannot be read.
std::optional<SharedReplay> sharedReplayOf(const GameRecord& game, std::string& why);

std::string replayFileText(const SharedReplay& replay);
// Reads a file's bytes strictly; the replay's bytes are checked by the
// decoder the history uses, but not played.
ReplayRead replayFromBytes(std::string_view bytes);
ReplayRead readReplayFile(const std::filesystem::path& file);
// Writes the file whole through the one writer.
storage::FileWrite writeReplayFile(const std::filesystem::path& file, const SharedReplay& replay);

// Plays the replay in a core of its own and says whether it came out as its
// lines say: NotAsRecorded, or None. Never takes more than kMostReplaySteps.
ReplayRefusal playToCheck(const SharedReplay& replay);

}  // namespace zuneko::history
