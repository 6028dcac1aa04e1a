/*
 * Carries out the driver's history, exportreplay and replaycheck commands. keepHistoryIn opens a
 * HistoryWriter on a file and attaches a GameChronicle to the game; the chronicle's callback
 * appends each finished game's record and prints the outcome. exportReplay reads back through that
 * same writer's file, so it works only after keepHistoryIn. replayCheck decides between a single
 * replay file and a whole history, replays games headless and prints one verdict line per file or
 * per game.
 */
#include "HistoryCommands.h"

#include "Replay.h"
#include "ReplayFile.h"
#include "WholeFile.h"

namespace zuneko::sim {

namespace {
// The driver has no window to keep responsive: it waits for another program
// that holds the history, up to this long.
constexpr int kBusyWaitMs = 10000;
}  // namespace

void HistoryCommands::keepHistoryIn(const std::filesystem::path& file) {
    // The old chronicle is destroyed before writer_ is replaced, while the writer its callback
    // uses still exists.
    chronicle_.reset();
    writer_ = std::make_unique<history::HistoryWriter>(file);
    chronicle_ = std::make_unique<play::GameChronicle>(game_, [this](history::GameRecord&& record) {
        // append may wait up to kBusyWaitMs for another program holding the file. A failed append
        // is only printed, and the script goes on.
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
    // A failed load is "made under rules N" only when the player reports other rules; any other
    // load failure is unreadable.
    if (!player.load(game.replay)) {
        if (player.otherRules()) return "made under rules " + std::to_string(player.rulesVersion());
        return "unreadable";
    }
    const ReplaySummary end = player.playToEnd();
    if (player.unreadable()) return "unreadable";
    // The player's own check must pass, and the replay's score, bursts, pairs and longest chain
    // must all match the record.
    const bool same = player.same() && end.score == game.score && end.bursts == game.bursts &&
                      end.pairs == game.pairs && end.longestChain == game.longestChain;
    return same ? "same" : "differs";
}

namespace {

// A replay file by its name or by its first bytes; anything else is taken
// for a history.
bool isReplayFile(const std::filesystem::path& file) {
    // The extension alone settles it. Otherwise only as many bytes as the magic are read, and a
    // short or unreadable file counts as a history.
    if (file.extension() == history::kReplayFileExtension) return true;
    const storage::FileBytes head = storage::readSmallFile(file, history::kReplayFileMagic.size());
    return head.outcome == storage::ReadOutcome::Read && head.bytes == history::kReplayFileMagic;
}

}  // namespace

void HistoryCommands::checkReplayFile(const std::filesystem::path& file) {
    history::ReplayRead read = history::readReplayFile(file);
    if (read.refusal == history::ReplayRefusal::None) {
        // A replay that reads cleanly is also played through; a refusal at that point replaces
        // `why` with a fixed explanation.
        read.refusal = history::playToCheck(read.replay);
        if (read.refusal != history::ReplayRefusal::None) read.why = "played again, the game ends otherwise";
    }
    // NotAsRecorded maps to "differs"; every other refusal maps to "unreadable".
    const char* verdict = read.refusal == history::ReplayRefusal::None            ? "same"
                          : read.refusal == history::ReplayRefusal::NotAsRecorded ? "differs"
                                                                                  : "unreadable";
    out_ << "replay " << file.string() << ' ' << verdict << '\n';
    if (read.refusal != history::ReplayRefusal::None) {
        // Flushing first keeps the verdict line ahead of the reason when both streams reach the
        // same terminal.
        out_.flush();
        err_ << file.string() << ": " << history::refusalText(read.refusal) << " (" << read.why << ")\n";
    }
}

bool HistoryCommands::exportReplay(std::int64_t id, const std::filesystem::path& file, std::string& error) {
    if (!writer_) {
        error = "exportreplay comes after history PATH";
        return false;
    }
    const history::ReadResult read = history::readGames(writer_->file(), true);
    if (read.outcome != history::Outcome::Done) {
        error = "cannot read " + writer_->file().string() + ": " + read.why;
        return false;
    }
    // The first record with the id is exported. sharedReplayOf fills `error` itself when it gives
    // no replay.
    for (const history::GameRecord& game : read.games) {
        if (game.id != id) continue;
        const auto replay = history::sharedReplayOf(game, error);
        if (!replay) return false;
        const storage::FileWrite written = history::writeReplayFile(file, *replay);
        // `error` is set only when the write fails; the result mirrors `written`.
        if (!written.written) error = "cannot write " + file.string() + ": " + written.why;
        return written.written;
    }
    error = "no game " + std::to_string(id) + " in " + writer_->file().string();
    return false;
}

bool HistoryCommands::replayCheck(const std::filesystem::path& file, std::string& error) {
    // A replay file always returns true, because its problems are reported on the output and error
    // streams instead.
    if (isReplayFile(file)) {
        checkReplayFile(file);
        return true;
    }
    const history::ReadResult read = history::readGames(file, true);
    if (read.outcome != history::Outcome::Done) {
        error = "cannot read " + file.string() + ": " + read.why;
        return false;
    }
    // One line per game, in the order the history file holds them.
    for (const history::GameRecord& game : read.games) {
        out_ << "replay " << game.id << ' ' << verdict(game) << '\n';
    }
    return true;
}

}  // namespace zuneko::sim
