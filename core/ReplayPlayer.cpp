// Playing a replay in a core of its own.
#include "Replay.h"
#include "ReplayBytes.h"
#include "RulesVersion.h"
#include "WholeState.h"

namespace zuneko {

using namespace replayformat;

// Hands out the recorded kinds in order; once they run out it returns kind 1 and sets ranOut_, so
// same() reports the replay as not matching however the summary compares.
std::uint8_t ReplayKinds::nextKind() {
    if (next_ < kinds_.size()) return kinds_[next_++];
    ranOut_ = true;
    return 1;
}

// game_ is declared after state_, window_ and kinds_, so all three are constructed before the core
// is handed them. As observer, this player feeds every outside call and landing into the tally.
// onEndgame plays back the recorded game-over changes before the display hears of the endgame, at
// the same moment the window's game over made them while recording.
ReplayPlayer::ReplayPlayer() : game_(state_, window_, kinds_) {
    game_.initBoard();
    game_.setObserver(this);
    window_.onEndgame = [this] {
        for (const Event& change : gameOverChanges_) apply(change);
    };
}

ReplayPlayer::~ReplayPlayer() = default;

namespace {

// The most ticks a replay may hold: far more than any game plays (a day of
// fall ticks at the fastest interval), few enough to check in seconds.
constexpr std::uint64_t kMostTicks = std::uint64_t{1} << 26;
constexpr std::uint8_t kLargestKind = 8;
constexpr std::uint8_t kLargestDir = 8;

// Called only after readEvents has checked a register number against registerCount(), so
// fieldOfRegister cannot be asked for a missing field. Runs and keys carry no range to check here.
bool inRange(const ReplayPlayer::Event& e) {
    using Type = ReplayPlayer::Event::Type;
    if (e.type == Type::setRegister) {
        const StateField& field = *fieldOfRegister(e.which);
        return e.value >= field.lo && e.value <= field.hi;
    }
    if (e.type == Type::setCell) return e.kind <= kLargestKind && e.dir <= kLargestDir && e.done <= 1;
    return true;
}

// The ticks of all runs, or more than kMostTicks.
std::uint64_t ticksOf(const std::vector<ReplayPlayer::Event>& events) {
    using Type = ReplayPlayer::Event::Type;
    std::uint64_t ticks = 0;
    for (const ReplayPlayer::Event& e : events) {
        if (e.type != Type::fallRun && e.type != Type::settleRun) continue;
        // Compares against the headroom left rather than adding first, so the sum cannot wrap; any
        // total past kMostTicks comes back as kMostTicks + 1.
        if (e.count > kMostTicks - ticks) return kMostTicks + 1;
        ticks += e.count;
    }
    return ticks;
}

// `rules`: the hard drop is an event of its own from rules 2 on.
bool readEvents(std::span<const std::uint8_t> bytes, std::uint32_t rules, std::vector<ReplayPlayer::Event>& events) {
    using Type = ReplayPlayer::Event::Type;
    Reader in(bytes);
    std::uint8_t tag = 0;
    while (in.byte(tag)) {
        ReplayPlayer::Event e{};
        // Tags below 0x80 are runs whose low six bits n give n+1 ticks: 0x45 is a settle run of 6.
        // With n = 0x3F the count is 64 plus a varint, and that varint is capped at kMostTicks so
        // the count cannot overflow.
        if (tag < kKey) {
            e.type = tag < kSettleRun ? Type::fallRun : Type::settleRun;
            e.count = (tag & kShortRun) + 1;
            if ((tag & kShortRun) == kShortRun) {
                std::uint64_t more = 0;
                if (!in.varint(more) || more > kMostTicks) return false;
                e.count += more;
            }
        } else if (tag < kSetRegister) {
            e.type = Type::key;
            // For example tag 0x9A gives which = 2 (Down) and ((0x9A >> 3) & 7) + 1 = 4 presses.
            const int which = tag & 7;
            e.count = ((tag >> 3) & 7) + 1;
            std::uint64_t delay = 0;
            if (!in.varint(delay)) return false;
            // Clamped to 2^30 so that any varint fits the int32 field.
            e.delayMs = static_cast<std::int32_t>(std::min<std::uint64_t>(delay, 1u << 30));
            if (which == kOtherKey) {
                std::uint64_t code = 0;
                if (!in.varint(code)) return false;
                e.value = unzigzag(code);
            } else if (which == kHardDropKey && rules >= 2) {
                e.type = Type::hardDrop;
            } else if (which < kOtherKey) {
                e.value = kKeyCodes[which];
            } else {
                return false;
            }
        } else if (tag == kSetRegister) {
            std::uint64_t v = 0;
            if (!in.byte(e.which) || e.which >= registerCount() || !in.varint(v)) return false;
            e.type = Type::setRegister;
            e.value = unzigzag(v);
        } else if (tag == kSetCell) {
            e.type = Type::setCell;
            if (!in.byte(e.which) || !in.byte(e.kind) || !in.byte(e.dir) || !in.byte(e.done)) return false;
            if (e.which >= kCellCount) return false;
        } else {
            return false;
        }
        if (!inRange(e)) return false;
        events.push_back(e);
    }
    return true;
}

}  // namespace

// A replay of earlier rules that these rules play the same is no other rules.
bool ReplayPlayer::otherRules() const {
    // A version of 0 means nothing has been read yet, which counts as no other rules.
    return rulesVersion_ != 0 && (rulesVersion_ < kEarliestRulesPlayed || rulesVersion_ > kRulesVersion);
}

bool ReplayPlayer::load(std::span<const std::uint8_t> replay) {
    events_.clear();
    gameOverChanges_.clear();
    at_ = 0;
    doneInEvent_ = 0;
    rulesVersion_ = 0;
    unreadable_ = true;
    Reader in(replay);
    std::span<const std::uint8_t> part;
    std::uint8_t format = 0;
    std::uint64_t rules = 1;
    bool ok = in.take(3, part) && std::equal(part.begin(), part.end(), std::begin(kMagic)) && in.byte(format) &&
              (format == kFirstFormat || ((format == kRulesFormat || format == kFormat) && in.varint(rules)));
    // A format-1 replay reads no version varint, so rules stays 1.
    if (!ok || rules == 0 || rules > UINT32_MAX) return false;
    rulesVersion_ = static_cast<std::uint32_t>(rules);
    if (otherRules()) return false;
    std::uint64_t count = 0;
    const bool depthRecorded = format == kFormat;
    // Two kinds share a byte, so a count above twice the replay's size cannot be real. For example
    // 5 kinds take (5 + 1) / 2 = 3 bytes, and the last byte's high half goes unread.
    ok = in.varint(count) && count <= replay.size() * 2 && in.take((count + 1) / 2, part);
    std::vector<std::uint8_t> kinds;
    if (ok) {
        for (std::uint64_t i = 0; i < count; ++i) {
            // An even index reads the low half of its byte, an odd index the high half. A kind
            // outside 1-8 clears ok, but the loop still runs to the end.
            const std::uint8_t kind = (part[i / 2] >> (i % 2 == 0 ? 0 : 4)) & 0x0f;
            ok = ok && kind >= 1 && kind <= 8;
            kinds.push_back(kind);
        }
    }
    ok = ok && in.varint(count) && count <= replay.size() && in.take(count, part) &&
         readEvents(part, rulesVersion_, events_);
    ok = ok && in.varint(count) && count <= replay.size() && in.take(count, part) &&
         readEvents(part, rulesVersion_, gameOverChanges_);
    // The game-over block may only set registers and cells; a tick or key there makes the replay
    // unreadable.
    for (const Event& change : gameOverChanges_)
        ok = ok && (change.type == Event::Type::setRegister || change.type == Event::Type::setCell);
    std::uint64_t v[6] = {};
    // Formats 1 and 2 carry five summary values, so v[5] (chain depth) stays 0 for them.
    for (int i = 0; i < (depthRecorded ? 6 : 5); ++i) ok = ok && in.varint(v[i]);
    ok = ok && in.take(8, part) && in.atEnd();
    // Every tick takes at least a millisecond of the played time.
    const std::int64_t playedMs = unzigzag(v[4]);
    // Checked against both the played time and kMostTicks before any event runs, so a forged run
    // length cannot make playToEnd loop for long.
    ok = ok && playedMs >= 0 && ticksOf(events_) <= static_cast<std::uint64_t>(playedMs) &&
         ticksOf(events_) <= kMostTicks;
    if (!ok) {
        events_.clear();
        gameOverChanges_.clear();
        return false;
    }
    recorded_ = ReplaySummary{};
    recorded_.score = unzigzag(v[0]);
    recorded_.bursts = unzigzag(v[1]);
    recorded_.pairs = unzigzag(v[2]);
    recorded_.longestChain = unzigzag(v[3]);
    recorded_.playedMs = playedMs;
    recorded_.chainDepth = unzigzag(v[5]);
    depthRecorded_ = depthRecorded;
    // The end fingerprint is stored least significant byte first.
    for (int i = 0; i < 8; ++i) recorded_.endPrint |= static_cast<std::uint64_t>(part[i]) << (8 * i);
    // A fresh core: as the window's core stands after initBoard.
    state_ = GameState{};
    game_.initBoard();
    kinds_.reset(std::move(kinds));
    tally_.begin();
    unreadable_ = false;
    return true;
}

void ReplayPlayer::apply(const Event& e) {
    if (e.type == Event::Type::setRegister) {
        fieldOfRegister(e.which)->set(state_, e.value);
    } else if (e.type == Event::Type::setCell) {
        Cell& c = state_.board[e.which];
        c.kind = e.kind;
        c.dir = e.dir;
        c.done = e.done;
    }
}

// The changes from outside before the next call, checked once they are all
// made: a state that no game reaches ends the replay there. The pair and the
// preview are not held to a game under way: a game of the driver may begin
// before any preview is drawn, and its replay plays as well.
void ReplayPlayer::applyChanges() {
    // Only the set events directly at at_ are applied. The state is checked once, after the last
    // of them, because a half-applied batch may not be a state any game reaches. On a problem at_
    // jumps to the end, so nextStep reports end from then on.
    bool changed = false;
    while (at_ < events_.size()) {
        const Event& e = events_[at_];
        if (e.type != Event::Type::setRegister && e.type != Event::Type::setCell) break;
        apply(e);
        ++at_;
        changed = true;
    }
    if (changed && !stateProblem(state_, false).empty()) {
        unreadable_ = true;
        at_ = events_.size();
    }
}

// Pending outside changes are applied here, before the step is chosen; nextDelayMs and finished go
// through this too. Calling it again does nothing more, because at_ has already moved past those
// changes.
ReplayPlayer::StepKind ReplayPlayer::nextStep() {
    applyChanges();
    if (at_ >= events_.size()) return StepKind::end;
    switch (events_[at_].type) {
    case Event::Type::fallRun: return StepKind::fallTick;
    case Event::Type::settleRun: return StepKind::settleStep;
    default: return StepKind::key;
    }
}

int ReplayPlayer::nextDelayMs() {
    switch (nextStep()) {
    case StepKind::fallTick: return state_.time.interval;
    case StepKind::settleStep: return state_.hant.interval;
    // Only the first press of a key event waits its recorded delay; the later presses came at once
    // and take 0 ms.
    case StepKind::key: return doneInEvent_ == 0 ? events_[at_].delayMs : 0;
    case StepKind::end: break;
    }
    return 0;
}

bool ReplayPlayer::finished() { return nextStep() == StepKind::end; }

void ReplayPlayer::step() {
    const StepKind kind = nextStep();
    if (kind == StepKind::end) return;
    const Event& e = events_[at_];
    if (kind == StepKind::fallTick) {
        game_.fallTick();
    } else if (kind == StepKind::settleStep) {
        game_.settleStep();
    } else if (e.type == Event::Type::hardDrop) {
        game_.hardDrop();
    } else {
        std::int16_t code = static_cast<std::int16_t>(e.value);
        game_.keyDown(code);
    }
    // doneInEvent_ counts the calls made within one event: a fall run of 6 is 6 calls of step
    // before at_ moves on, and a key of 4 presses is pressed 4 times.
    if (++doneInEvent_ >= e.count) {
        ++at_;
        doneInEvent_ = 0;
    }
}

ReplaySummary ReplayPlayer::playToEnd() {
    while (!finished()) step();
    return summary();
}

ReplaySummary ReplayPlayer::summary() const { return tally_.summary(snapshotOf(state_)); }

bool ReplayPlayer::same() const {
    const ReplaySummary played = summary();
    ReplaySummary recorded = recorded_;
    // A replay before format 3 recorded no chain depth, so the played depth is copied in and that
    // field cannot cause a mismatch.
    if (!depthRecorded_) recorded.chainDepth = played.chainDepth;
    return !unreadable_ && played == recorded && !kinds_.ranOut();
}

// Only the call and the state reach the tally; the key code is not used.
void ReplayPlayer::beforeCall(CoreCall call, std::int16_t, const GameState& state, const GameWindow&) {
    tally_.beforeCall(call, state);
}

}  // namespace zuneko
