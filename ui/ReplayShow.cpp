/*
 * Plays a recorded game into the well on a single-shot timer. The constructor loads the bytes into
 * player_ and attaches view_ as its display, and start draws the opening board and arms the timer.
 * Each timeout runs advance, which steps the player. schedule then re-arms the timer with the next
 * delay divided by the speed, or calls finish at the end. Pausing and speed changes only stop or
 * re-arm next_. finish runs once and decides same_ by comparing the player's summary with the
 * record.
 */
#include "ReplayShow.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zuneko::ui {

namespace {
// Steps that come at the same moment (the presses of a hard drop, the
// changes at the start) are run together, a bounded number at a time.
constexpr int kMostStepsAtOnce = 64;
}  // namespace

ReplayShow::ReplayShow(const history::GameRecord& record, std::span<const std::uint8_t> replay, board::WellSurface& e1,
                       board::BoardSurface& e2, board::BlockPictures& pictures, Outlets outlets,
                       const dialogs::KeyBindings& keys)
    : record_(record),
      outlets_(std::move(outlets)),
      view_(player_.state(), e1, e2, pictures, {outlets_.showScore, outlets_.showErased, outlets_.clap, {}}),
      keys_(keys) {
    // Only the record's counts are kept; the bytes played are the span given.
    record_.replay.clear();
    loaded_ = player_.load(replay);
    player_.setDisplay(&view_);
    next_.setSingleShot(true);
    next_.setTimerType(Qt::PreciseTimer);
    connect(&next_, &QTimer::timeout, this, &ReplayShow::advance);
}

void ReplayShow::start() {
    outlets_.showScore(player_.state().score);
    outlets_.showErased(player_.state().erased);
    player_.finished();  // the start's changes are in: the board as the game began
    view_.redrawAll();
    // A replay that failed to load ends at once, so the band can report it as unreadable or of
    // other rules.
    if (!loaded_) {
        finish();
        return;
    }
    schedule();
}

void ReplayShow::stop() {
    left_ = true;
    next_.stop();
    view_.setHeld(true);
}

bool ReplayShow::key(const QKeyEvent& event) {
    // Auto-repeats and unknown keys also return true, so no key passes through.
    if (event.isAutoRepeat()) return true;
    switch (event.key()) {
    case Qt::Key_Escape: stop(); return true;
    case Qt::Key_1: setSpeed(1); return true;
    case Qt::Key_2: setSpeed(2); return true;
    case Qt::Key_4: setSpeed(4); return true;
    case Qt::Key_F3: togglePause(); return true;
    default: break;
    }
    const auto action = dialogs::actionForKey(event.keyCombination(), keys_);
    if (action && *action == options::KeyAction::pause) togglePause();
    return true;
}

void ReplayShow::setSpeed(int times) {
    if (times != 1 && times != 2 && times != 4) return;
    speed_ = times;
    // Re-arming restarts the wait in progress at the new pace.
    if (!paused_ && !ended_) schedule();
    emit changed();
}

void ReplayShow::togglePause() {
    if (ended_) return;
    paused_ = !paused_;
    if (paused_)
        next_.stop();
    else
        schedule();
    emit changed();
}

void ReplayShow::playRest() {
    while (!player_.finished()) player_.step();
    finish();
}

void ReplayShow::schedule() {
    if (player_.finished()) {
        finish();
        return;
    }
    // Integer division: a 250 ms step waits 62 ms at ×4.
    next_.start(player_.nextDelayMs() / speed_);
}

void ReplayShow::advance() {
    int steps = 0;
    do {
        player_.step();
    } while (++steps < kMostStepsAtOnce && !player_.finished() && player_.nextDelayMs() == 0);
    schedule();
}

void ReplayShow::finish() {
    // schedule and playRest can both reach here; only the first call counts.
    if (ended_) return;
    next_.stop();
    ended_ = true;
    const ReplaySummary end = player_.summary();
    // With a fingerprint from expectEnd, the end print and the level must also match.
    same_ = loaded_ && player_.same() && end.score == record_.score && end.bursts == record_.bursts &&
            end.pairs == record_.pairs && end.longestChain == record_.longestChain &&
            (!expectedPrint_ || (end.endPrint == *expectedPrint_ && player_.state().level == record_.level));
    emit changed();
}

QString ReplayShow::title() const {
    // A record of other rules, or bytes that are no replay, is not one that "differs".
    if (ended_ && player_.otherRules()) return tr("リプレイ不可：別の版の規則で遊んだ記録です");
    if (ended_ && player_.unreadable()) return tr("リプレイ不可：記録が読めません");
    if (ended_) return same_ ? tr("リプレイ終了：記録と一致") : tr("リプレイ終了：記録と不一致");
    if (paused_) return tr("リプレイ（一時停止中）");
    return tr("リプレイ ×%1").arg(speed_);
}

QString ReplayShow::hint() const {
    if (ended_) return tr("Esc で戻る");
    return tr("1/2/4：速さ　F3：一時停止　Esc：終了");
}

}  // namespace zuneko::ui
