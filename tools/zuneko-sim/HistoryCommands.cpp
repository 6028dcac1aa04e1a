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

bool HistoryCommands::replayCheck(const std::filesystem::path& file, std::string& error) {
    const history::ReadResult read = history::readGames(file, true);
    if (read.outcome != history::Outcome::Done) {
        error = "cannot read " + file.string() + ": " + read.why;
        return false;
    }
    for (const history::GameRecord& game : read.games) {
        ReplayPlayer player;
        bool same = player.load(game.replay);
        if (same) {
            const ReplaySummary end = player.playToEnd();
            same = player.same() && end.score == game.score && end.bursts == game.bursts && end.pairs == game.pairs &&
                   end.longestChain == game.longestChain;
        }
        out_ << "replay " << game.id << (same ? " same" : " differs") << '\n';
    }
    return true;
}

}  // namespace zuneko::sim
