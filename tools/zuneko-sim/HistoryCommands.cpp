#include "HistoryCommands.h"

#include "Replay.h"

namespace zuneko::sim {

namespace {
// The driver has no window to keep responsive: it waits for another program
// that holds the history, up to this long.
constexpr int kBusyWaitMs = 10000;
}  // namespace

void HistoryCommands::keepHistoryIn(const std::filesystem::path& file) {
    chronicle_.reset();
    writer_ = std::make_unique<history::HistoryWriter>(file);
    chronicle_ = std::make_unique<play::GameChronicle>(game_, [this](history::GameRecord&& record) {
        const history::WriteResult result = writer_->append(record, kBusyWaitMs);
        if (result.outcome == history::Outcome::Done)
            out_ << "recorded " << record.id << '\n';
        else
            out_ << "not recorded: " << result.why << '\n';
    });
}

// same, differs, unreadable, or the rules it was played under when they are
// not these.
std::string HistoryCommands::verdict(const history::GameRecord& game) {
    ReplayPlayer player;
    if (!player.load(game.replay)) {
        if (player.otherRules()) return "made under rules " + std::to_string(player.rulesVersion());
        return "unreadable";
    }
    const ReplaySummary end = player.playToEnd();
    if (player.unreadable()) return "unreadable";
    const bool same = player.same() && end.score == game.score && end.bursts == game.bursts &&
                      end.pairs == game.pairs && end.longestChain == game.longestChain;
    return same ? "same" : "differs";
}

bool HistoryCommands::replayCheck(const std::filesystem::path& file, std::string& error) {
    const history::ReadResult read = history::readGames(file, true);
    if (read.outcome != history::Outcome::Done) {
        error = "cannot read " + file.string() + ": " + read.why;
        return false;
    }
    for (const history::GameRecord& game : read.games) {
        out_ << "replay " << game.id << ' ' << verdict(game) << '\n';
    }
    return true;
}

}  // namespace zuneko::sim
