/*
 * Passes each observer call of the game to a ReplayRecorder. When the recorder reports a finished
 * game, its replay and summary are joined with the marks kept here (start time, ranking name and
 * place, practice, challenge) into a history::GameRecord for keep_.
 */
#include "GameChronicle.h"

namespace zuneko::play {

GameChronicle::GameChronicle(Game& game, Keep keep)
    : game_(game),
      keep_(std::move(keep)),
      recorder_([this](ReplayRecorder::Finished&& done) { finished(std::move(done)); }) {
    // Registered only once recorder_ is built; the destructor unregisters so the game never calls
    // a destroyed observer.
    game_.setObserver(this);
}

GameChronicle::~GameChronicle() { game_.setObserver(nullptr); }

void GameChronicle::gameBegun(const GameState& s, const GameWindow& w) {
    startedAt_ = history::nowSeconds();
    rankName_.clear();
    rankPlace_ = 0;
    practiceGame_ = s.practiceFloor > 0;
    // The pending challenge mark moves into this game and is reset to 0, so only one game carries
    // it.
    challengeOf_ = nextChallengeOf_;
    nextChallengeOf_ = 0;
    recorder_.gameBegun(s, w);
}

void GameChronicle::cleared() { recorder_.clear(); }

void GameChronicle::enteredRanking(std::string nameUtf8, int place) {
    rankName_ = std::move(nameUtf8);
    rankPlace_ = place;
}

void GameChronicle::finished(ReplayRecorder::Finished&& done) {
    history::GameRecord record;
    record.level = done.level;
    record.startedAt = startedAt_;
    record.endedAt = history::nowSeconds();
    record.secondsPlayed = static_cast<double>(done.summary.playedMs) / 1000.0;
    record.ending = done.gameOver ? history::Ending::GameOver : history::Ending::Cleared;
    record.score = done.summary.score;
    record.bursts = done.summary.bursts;
    record.pairs = done.summary.pairs;
    record.longestChain = done.summary.longestChain;
    record.chainDepth = done.summary.chainDepth;
    record.rankName = rankName_;
    record.rankPlace = rankPlace_;
    record.practice = practiceGame_;
    record.challengeOf = challengeOf_;
    record.replay = std::move(done.replay);
    if (keep_) keep_(std::move(record));
}

}  // namespace zuneko::play
