#pragma once
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "Game.h"
#include "GameChronicle.h"
#include "HistoryFile.h"

namespace zuneko::sim {

// `history PATH`: every game the script plays to its end from then on (game
// over, or cleared with F2 after a landing) goes into the history file PATH,
// and the driver prints "recorded ID". `exportreplay ID PATH`: the game ID of
// that history written to the replay file PATH. `replaycheck PATH`: every
// game of the history file PATH played again headless, one line each:
// "replay ID same", "replay ID differs", "replay ID unreadable" (bytes that
// are no replay, or set a state no game reaches) or "replay ID made under
// rules N" (other rules than these); for a replay file (named
// *.zuneko-replay, or beginning as one does) one line "replay PATH same",
// "differs" or "unreadable", and why on standard error.
class HistoryCommands {
public:
    HistoryCommands(Game& game, std::ostream& out, std::ostream& err) : game_(game), out_(out), err_(err) {}

    void keepHistoryIn(const std::filesystem::path& file);
    // False with `error` set when the file cannot be read.
    bool replayCheck(const std::filesystem::path& file, std::string& error);
    bool exportReplay(std::int64_t id, const std::filesystem::path& file, std::string& error);
    // F2 has cleared a paused game.
    void cleared() {
        if (chronicle_) chronicle_->cleared();
    }

private:
    static std::string verdict(const history::GameRecord& game);
    void checkReplayFile(const std::filesystem::path& file);

    Game& game_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<history::HistoryWriter> writer_;
    std::unique_ptr<play::GameChronicle> chronicle_;
};

}  // namespace zuneko::sim
