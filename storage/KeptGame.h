#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameState.h"

namespace zuneko::storage {

// The game that was under way when the program last ended: its whole state
// in "zuneko-game.ini" beside the other data files, a text of one version
// line and one "key=value" line for each part of the state. An ordinary game
// is written as version 1; a game on another game's pairs as version 2, which
// adds the challenge's keys, so that a version that knows nothing of them
// leaves the file to one that does rather than take the game back as an
// ordinary one.
inline constexpr const char* kKeptGameFileName = "zuneko-game.ini";
inline constexpr const char* kKeptGameVersionLine = "zuneko-game 1";
inline constexpr const char* kKeptChallengeVersionLine = "zuneko-game 2";

// The words the file has for the state of play, in the order of the play
// control's own states (Idle, Running, Paused, Over).
inline constexpr const char* kKeptPlayNames[] = {"Idle", "Running", "Paused", "Over"};

// A game played on the pairs of a recorded one, kept under way: what it
// needs to go on as one. Its keys: challengeOf, challengeScore and
// challengePairs (the kinds as digits 1..8, empty once the original's pairs
// have run out).
struct KeptChallenge {
    std::int64_t original = 0;              // the history's id of the original game (> 0), or -1 for a replay file's
    std::int64_t originalScore = 0;         // what the original scored, shown beside this game's at its end
    std::vector<std::uint8_t> kindsToCome;  // the original's kinds this game has not drawn yet, in order
    bool operator==(const KeptChallenge&) const = default;
};

struct KeptGame {
    GameState state;              // the cells' places (x, y) are not kept: the board places them
    std::string play = "Paused";  // the state of play: Idle, Running, Paused or Over
    bool aniEnabled = true;       // the interval item takes clicks
    std::optional<KeptChallenge> challenge = std::nullopt;  // none for an ordinary game (and in every version 1 file)
};

// The file's path in `dir` (the current directory when empty).
std::filesystem::path keptGamePath(const std::filesystem::path& dir = {});

// The file's text, and the game read back from it. Reading is strict: the
// version line first, then each key once at most and nothing else, each
// value within the range the game gives it, and the whole a state that play
// reaches (WholeState.h); else no game, and `why` says what was wrong. A key
// left out (by an older version, which had not got it) reads as its default.
// A version 2 file holds all three of the challenge's keys, and only for a
// game under way (Running or Paused). The board's places are taken from
// `places`.
std::string keptGameText(const KeptGame& game);
std::optional<KeptGame> keptGameFromText(std::string_view text, const GameState& places, std::string& why);

// Writes the file whole through the one writer (a failed or killed write
// leaves the old file as it was). False, said on standard error, when it
// could not be written.
bool writeKeptGame(const std::filesystem::path& file, const KeptGame& game);

enum class KeptGameOutcome { None, Taken, SetAside };

struct KeptGameTaken {
    KeptGameOutcome outcome = KeptGameOutcome::None;
    KeptGame game;  // when Taken
};

// Takes back the oldest kept game beside `file` (see keptGameFiles in the
// source: the file, the ones kept beside it by copies of the game that
// ended at once, the ones a killed copy had taken), saying so when it is not
// the file itself. None when there is none. The file taken is moved aside
// under a name of this process, not removed, until the game is kept anew
// or has ended (dropTakenGame), so that a kill in between loses nothing. A
// file that cannot be read, or does not hold a game, is set aside as
// "zuneko-game.ini.unreadable" (or ".1", ".2", ... when that is taken; an
// earlier one is never replaced), said on standard error; one written by a
// newer version is left as it is, with a word on standard error.
KeptGameTaken takeKeptGame(const std::filesystem::path& file, const GameState& places);
KeptGameTaken takeKeptGameFrom(const std::filesystem::path& from, const std::filesystem::path& file,
                               const GameState& places);

// Keeps the game for the next start: in `file`, or beside it under a free
// name ("zuneko-game.ini.1", ...) when another copy has kept a game there
// first; then the copy taken at this start goes.
bool keepGameForNextStart(const std::filesystem::path& file, const KeptGame& game);
// The copy taken at this start goes: its game has ended, or is kept anew.
void dropTakenGame(const std::filesystem::path& file);

// Reads the file and leaves it where it is (the driver's loadgame).
std::optional<KeptGame> readKeptGame(const std::filesystem::path& file, const GameState& places, std::string& why);

}  // namespace zuneko::storage
