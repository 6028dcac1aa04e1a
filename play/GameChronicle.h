#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Game.h"
#include "GameRecord.h"
#include "Replay.h"

namespace zuneko::play {

// Keeps the record of each game that ends: it watches the game's core (a
// replay recorder at the core's boundary) and, when a game is over or cleared
// with F2 after at least one landing, hands its record, replay included, to
// `keep`. A game cleared before any landing leaves no record.
class GameChronicle final : private GameObserver {
public:
    using Keep = std::function<void(history::GameRecord&&)>;

    GameChronicle(Game& game, Keep keep);
    ~GameChronicle() override;
    GameChronicle(const GameChronicle&) = delete;
    GameChronicle& operator=(const GameChronicle&) = delete;

    // F2 on a paused game: the game under way is cleared.
    void cleared();
    // A game kept when the program last ended is under way again: it is
    // recorded from here on as a game that begins as it stands, so that it
    // is remembered when it ends and its replay starts from the kept board.
    void resumed(const GameState& s, const GameWindow& w) { gameBegun(s, w); }
    // The name the game just over was entered under in the ranking, and its
    // place; given while the game over is still under way.
    void enteredRanking(std::string nameUtf8, int place);
    bool recording() const { return recorder_.recording(); }
    // The next game that begins plays the pairs of game `original` again
    // (kSamePairsOfAFile for a replay file's): its record carries the mark.
    void setNextChallengeOf(std::int64_t original) { nextChallengeOf_ = original; }

private:
    void gameBegun(const GameState& s, const GameWindow& w) override;
    void beforeCall(CoreCall c, std::int16_t code, const GameState& s, const GameWindow& w) override {
        recorder_.beforeCall(c, code, s, w);
    }
    void afterCall(const GameState& s, const GameWindow& w) override { recorder_.afterCall(s, w); }
    void kindDrawn(std::uint8_t kind) override { recorder_.kindDrawn(kind); }
    void landed() override { recorder_.landed(); }
    void gameOver(const GameState& s, const GameWindow& w) override { recorder_.gameOver(s, w); }
    void gameOverShown(const GameState& s, const GameWindow& w) override { recorder_.gameOverShown(s, w); }
    void finished(ReplayRecorder::Finished&& done);

    Game& game_;
    Keep keep_;
    ReplayRecorder recorder_;
    std::int64_t startedAt_ = 0;
    std::string rankName_;
    int rankPlace_ = 0;
    bool practiceGame_ = false;
    std::int64_t nextChallengeOf_ = 0;
    std::int64_t challengeOf_ = 0;
};

}  // namespace zuneko::play
