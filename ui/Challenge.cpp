/*
 * Runs a game on a recorded game's pairs by driving the menu's actions. start picks the level and
 * starts a game, leaving the pairs in pending_ for gameStarting to move into current_ and feed to
 * the kinds. gameEnded reports both scores, and toKeep and goOn carry a challenge through a kept
 * game.
 */
#include "Challenge.h"

#include <QAction>

#include "BoardView.h"
#include "GameChronicle.h"
#include "Guest.h"
#include "Session.h"
#include "WindowHost.h"

namespace zuneko::ui {

Challenge::Challenge(play::Session& session, play::SamePairsKinds& kinds, board::BoardView& view, WindowHost& host)
    : session_(session), kinds_(kinds), view_(view), host_(host) {}

void Challenge::start(const play::SamePairs& pairs) {
    if (host_.guest()) host_.endGuest();
    const play::Play now = session_.control().play();
    // A game in play is refused, never replaced.
    if (now == play::Play::Running || now == play::Play::Paused) {
        session_.control().interlude();
        host_.followState();
        host_.showMessage(&host_.widget(), tr("ゲームの途中です。F2 でゲームを終えてから挑戦してください。"));
        host_.takeFocusBack();
        return;
    }
    if (now == play::Play::Over) host_.action(QStringLiteral("start"))->trigger();  // the game over cleared
    static const char* const kLevelItems[] = {"zyou", "tyuu", "syok"};
    // Level 1 picks the first item; the level must be 1 to 3 to index this table.
    host_.action(QString::fromLatin1(kLevelItems[pairs.level - 1]))->trigger();
    pending_ = pairs;
    host_.action(QStringLiteral("start"))->trigger();
    // pending_ holds the pairs only while the start item runs, so only a game begun by this call
    // gets them.
    pending_.reset();
}

void Challenge::gameStarting() {
    current_ = std::move(pending_);
    pending_.reset();
    // Cleared even when there are no pairs, so an ordinary game draws no leftover queued kinds.
    kinds_.clear();
    if (!current_) return;
    GameState& state = session_.state();
    state.nextPair[0].kind = current_->preview[0];
    state.nextPair[1].kind = current_->preview[1];
    kinds_.queue(current_->kinds);
    session_.chronicle()->setNextChallengeOf(current_->original);
    view_.drawPair();
}

void Challenge::gameEnded(std::int64_t score) {
    if (!current_) return;
    const std::int64_t original = current_->originalScore;
    // Reset before the message, so the challenge is over even while the message shows.
    current_.reset();
    host_.showMessage(&host_.widget(), tr("このペアで挑戦：%1 点\n元のゲーム：%2 点").arg(score).arg(original));
    host_.takeFocusBack();
}

std::optional<storage::KeptChallenge> Challenge::toKeep() const {
    if (!current_) return std::nullopt;
    return storage::KeptChallenge{current_->original, current_->originalScore, kinds_.toCome()};
}

// A game on another's pairs goes on as one: the rest of those pairs first,
// its mark in the history, out of the ranking, and at its end the original's
// score beside its own.
void Challenge::goOn(const std::optional<storage::KeptChallenge>& kept) {
    kinds_.clear();
    current_.reset();
    if (!kept) return;
    const GameState& state = session_.state();
    // Level and preview come from the restored state, since the kept record holds only the kinds,
    // the score and the original.
    current_ = play::SamePairs{state.level,
                               {state.nextPair[0].kind, state.nextPair[1].kind},
                               kept->kindsToCome,
                               kept->originalScore,
                               kept->original};
    kinds_.queue(kept->kindsToCome);
    if (session_.chronicle()) session_.chronicle()->setNextChallengeOf(kept->original);
}

}  // namespace zuneko::ui
