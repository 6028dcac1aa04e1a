// Recording a game at the core's boundary, and the tally of what it did.
#include <algorithm>
#include <chrono>

#include "Counts.h"
#include "Replay.h"
#include "ReplayBytes.h"
#include "RulesVersion.h"

namespace zuneko {

using namespace replayformat;

namespace {

// A key's wait before it is longer than any a replay needs to show: a pause
// taken between two keys is not played again.
constexpr std::int64_t kLongestKeyDelayMs = 5000;

// Milliseconds of the steady clock; only differences between two readings are ever used, so its
// starting point does not matter.
std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Assigning a value-initialised tally zeroes every counter and mark at once.
void GameTally::begin() { *this = GameTally{}; }

// Counts the calls within one turn at which the burst total had grown. A turn is known by its
// prevErased: with prevErased 10 and erased growing 10→12 and then →15 across two calls, depth
// goes 1 then 2. When prevErased changes to 15 at the next spawn, depth restarts at 0. deepest_
// keeps the largest depth.
void GameTally::noteBursts(const GameState& s) {
    if (s.erased > erasedSeen_) {
        if (s.prevErased != landing_) {
            landing_ = s.prevErased;
            depth_ = 0;
        }
        deepest_ = std::max(deepest_, ++depth_);
    }
    // Always updated, so the next growth is measured from this call and not from the turn's start.
    erasedSeen_ = s.erased;
}

// The balloons burst since the last spawn only grow until the next one, which
// may come from a fall tick or, after a hard drop, from the settle's last
// step: their largest count before any call is the turn's.
void GameTally::beforeCall(CoreCall call, const GameState& s) {
    noteBursts(s);
    // erased minus prevErased is the bursts of the current turn so far, for example 15 - 10 = 5.
    longestChain_ = std::max(longestChain_, saturatingSubtract(s.erased, s.prevErased));
    // Played time is the sum of the intervals of the timers that fired, not wall-clock time; keys
    // add nothing.
    if (call == CoreCall::fallTick) {
        playedMs_ += s.time.interval;
    } else if (call == CoreCall::settleStep) {
        playedMs_ += s.hant.interval;
    }
}

// No beforeCall follows the game's last call, so the end state is folded in once more. This is
// done on a copy so that the const tally stays as it was.
ReplaySummary GameTally::summary(const CoreSnapshot& end) const {
    ReplaySummary r;
    r.score = end.state.score;
    r.bursts = end.state.erased;
    r.pairs = pairs_;
    r.longestChain = std::max(longestChain_, saturatingSubtract(end.state.erased, end.state.prevErased));
    GameTally last = *this;
    last.noteBursts(end.state);
    r.chainDepth = last.deepest_;
    r.playedMs = playedMs_;
    r.endPrint = fingerprint(end);
    return r;
}

ReplayRecorder::ReplayRecorder(FinishedHandler finished, Clock clock)
    : finished_(std::move(finished)), clock_(clock ? std::move(clock) : Clock(&steadyMs)) {}

void ReplayRecorder::gameBegun(const GameState& state, const GameWindow&) {
    recording_ = true;
    overPending_ = false;
    landings_ = 0;
    tally_.begin();
    events_.clear();
    kinds_.clear();
    gameOverChanges_.clear();
    runLength_ = 0;
    keyRepeat_ = 0;
    // The first key's delay is measured from the game's start.
    lastEventMs_ = clock_();
    // The start, as what differs from a fresh core.
    last_ = CoreSnapshot{};
    // Because last_ is a default snapshot, this writes every register and cell that differs from a
    // fresh core.
    noteChanges(snapshotOf(state));
}

void ReplayRecorder::beforeCall(CoreCall call, std::int16_t code, const GameState& state, const GameWindow&) {
    if (!recording_) return;
    // Anything set from outside since the last call is written before this call's event, so
    // playback applies it first.
    if (!sameCore(last_, state)) noteChanges(snapshotOf(state));
    tally_.beforeCall(call, state);
    if (call == CoreCall::key || call == CoreCall::hardDrop) {
        // A pending fall or settle run is written before the key, so that events keep their order.
        flushRun();
        const std::int64_t at = clock_();
        // A negative difference becomes 0 and a long pause is cut: a gap of 7200 ms is written as
        // 5000.
        const std::int64_t delay = std::clamp<std::int64_t>(at - lastEventMs_, 0, kLongestKeyDelayMs);
        lastEventMs_ = at;
        // Only presses with the same call and code at the same clock reading merge. For example,
        // three of them make one event with a repeat count of 3, up to kMostPresses.
        if (keyRepeat_ > 0 && keyCall_ == call && keyCode_ == code && delay == 0 && keyRepeat_ < kMostPresses) {
            ++keyRepeat_;
            return;
        }
        flushKey();
        keyCall_ = call;
        keyCode_ = code;
        keyRepeat_ = 1;
        keyDelay_ = delay;
        return;
    }
    flushKey();
    // A tick or settle step restarts the delay, so the next key's wait is counted from this call.
    lastEventMs_ = clock_();
    // Consecutive calls of one kind are counted as a single run, and a change of kind writes out
    // the old run.
    if (runLength_ > 0 && runCall_ != call) flushRun();
    runCall_ = call;
    ++runLength_;
}

void ReplayRecorder::afterCall(const GameState& state, const GameWindow&) {
    if (!recording_) return;
    last_ = snapshotOf(state);
    // A game over is finished only after its call returns, so last_ already holds that call's
    // effect.
    if (overPending_) finish(true);
}

void ReplayRecorder::kindDrawn(std::uint8_t kind) {
    if (recording_) kinds_.push_back(kind);
}

void ReplayRecorder::landed() {
    if (!recording_) return;
    ++landings_;
    tally_.landed();
}

void ReplayRecorder::clear() {
    if (!recording_) return;
    // A game dropped before any landing produces no replay and no handler call.
    if (landings_ == 0) {
        recording_ = false;
        return;
    }
    finish(false);
}

namespace replayformat {

// Fields are written in register order as kSetRegister, the register, and the zigzag varint of the
// new value. Cells are written as kSetCell, the index, kind, dir and done. Equal entries are
// skipped.
void putChanges(std::vector<std::uint8_t>& out, const CoreSnapshot& was, const CoreSnapshot& now) {
    for (std::size_t r = 0; r < registerCount(); ++r) {
        const StateField& field = *fieldOfRegister(r);
        const std::int64_t v = field.get(now.state);
        if (v == field.get(was.state)) continue;
        out.push_back(kSetRegister);
        out.push_back(static_cast<std::uint8_t>(r));
        putVarint(out, zigzag(v));
    }
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& c = now.state.board[i];
        const Cell& before = was.state.board[i];
        if (c.kind == before.kind && c.dir == before.dir && c.done == before.done) continue;
        out.insert(out.end(), {kSetCell, static_cast<std::uint8_t>(i), c.kind, c.dir, c.done});
    }
}

}  // namespace replayformat

// Every register and cell that differs from the core as the last call left
// it: the changes made from outside.
void ReplayRecorder::noteChanges(const CoreSnapshot& now) {
    // An unchanged core writes nothing; otherwise the pending run and key group are written before
    // the set events.
    if (sameCore(now, last_)) return;
    flushRun();
    flushKey();
    putChanges(events_, last_, now);
    last_ = now;
}

void ReplayRecorder::gameOver(const GameState& state, const GameWindow&) {
    if (!recording_) return;
    overPending_ = true;
    // Kept so that gameOverShown can record only what the display of the game over changed.
    beforeGameOver_ = snapshotOf(state);
}

void ReplayRecorder::gameOverShown(const GameState& state, const GameWindow&) {
    if (!recording_) return;
    // Only the changes from the latest showing are kept.
    gameOverChanges_.clear();
    putChanges(gameOverChanges_, beforeGameOver_, snapshotOf(state));
}

void ReplayRecorder::flushRun() {
    if (runLength_ == 0) return;
    const std::uint8_t tag = runCall_ == CoreCall::fallTick ? kFallRun : kSettleRun;
    // The run is stored as its length minus one. If that is below kShortRun it fits in the tag
    // byte. Otherwise the tag byte carries kShortRun and a varint holds the rest: a run of
    // kShortRun+5 writes kShortRun then 4. Any call other than a fall tick counts as a settle run.
    const std::uint64_t n = runLength_ - 1;
    if (n < kShortRun) {
        events_.push_back(static_cast<std::uint8_t>(tag | n));
    } else {
        events_.push_back(static_cast<std::uint8_t>(tag | kShortRun));
        putVarint(events_, n - kShortRun);
    }
    runLength_ = 0;
}

void ReplayRecorder::flushKey() {
    if (keyRepeat_ == 0) return;
    // The key index is the position of its code in kKeyCodes; an unlisted code is kOtherKey and is
    // written out in full after the delay. A hard drop is always kHardDropKey.
    int which = kOtherKey;
    for (int k = 0; k < kOtherKey; ++k)
        if (kKeyCodes[k] == keyCode_) which = k;
    if (keyCall_ == CoreCall::hardDrop) which = kHardDropKey;
    // The key index sits in the low bits and the repeat count minus one sits from bit 3 up.
    events_.push_back(static_cast<std::uint8_t>(kKey | which | ((keyRepeat_ - 1) << 3)));
    putVarint(events_, static_cast<std::uint64_t>(keyDelay_));
    if (which == kOtherKey) putVarint(events_, zigzag(keyCode_));
    keyRepeat_ = 0;
}

void ReplayRecorder::finish(bool gameOver) {
    flushRun();
    flushKey();
    recording_ = false;
    overPending_ = false;
    Finished done;
    done.gameOver = gameOver;
    done.level = markedLevel(last_.state);
    done.summary = tally_.summary(last_);
    std::vector<std::uint8_t>& out = done.replay;
    // The layout is: magic, format, rules version, then the kind count with kinds packed two per
    // byte.
    out.assign(std::begin(kMagic), std::end(kMagic));
    out.push_back(kFormat);
    putVarint(out, kRulesVersion);
    putVarint(out, kinds_.size());
    // The first kind of each pair takes the low nibble and the second the high nibble. For
    // example, kinds 3, 7, 5 become 0x73 then 0x05.
    for (std::size_t i = 0; i < kinds_.size(); i += 2) {
        const std::uint8_t high = i + 1 < kinds_.size() ? kinds_[i + 1] : 0;
        out.push_back(static_cast<std::uint8_t>((kinds_[i] & 0x0f) | (high << 4)));
    }
    putVarint(out, events_.size());
    out.insert(out.end(), events_.begin(), events_.end());
    putVarint(out, gameOverChanges_.size());
    out.insert(out.end(), gameOverChanges_.begin(), gameOverChanges_.end());
    const ReplaySummary& s = done.summary;
    // The order of the summary values is fixed by this list, and a reader must follow it.
    for (std::int64_t v : {s.score, s.bursts, s.pairs, s.longestChain, s.playedMs, s.chainDepth})
        putVarint(out, zigzag(v));
    // The fingerprint is written low byte first, eight bytes.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(s.endPrint >> (8 * i)));
    if (finished_) finished_(std::move(done));
}

}  // namespace zuneko
