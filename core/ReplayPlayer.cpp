// Playing a replay in a core of its own.
#include "Replay.h"
#include "ReplayBytes.h"

namespace zuneko {

using namespace replayformat;

std::uint8_t ReplayKinds::nextKind() {
    if (next_ < kinds_.size()) return kinds_[next_++];
    ranOut_ = true;
    return 1;
}

ReplayPlayer::ReplayPlayer() : game_(state_, window_, kinds_) {
    game_.initBoard();
    game_.setObserver(this);
    window_.onEndgame = [this] {
        for (const Event& change : gameOverChanges_) apply(change);
    };
}

ReplayPlayer::~ReplayPlayer() = default;

namespace {

bool readEvents(std::span<const std::uint8_t> bytes, std::uint8_t rules, std::vector<ReplayPlayer::Event>& events) {
    using Type = ReplayPlayer::Event::Type;
    Reader in(bytes);
    std::uint8_t tag = 0;
    while (in.byte(tag)) {
        ReplayPlayer::Event e{};
        if (tag < kKey) {
            e.type = tag < kSettleRun ? Type::fallRun : Type::settleRun;
            e.count = (tag & kShortRun) + 1;
            if ((tag & kShortRun) == kShortRun) {
                std::uint64_t more = 0;
                if (!in.varint(more)) return false;
                e.count += more;
            }
        } else if (tag < kSetRegister) {
            e.type = Type::key;
            const int which = tag & 7;
            e.count = ((tag >> 3) & 7) + 1;
            std::uint64_t delay = 0;
            if (!in.varint(delay)) return false;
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
            if (!in.byte(e.which) || e.which >= static_cast<int>(Register::count) || !in.varint(v)) return false;
            e.type = Type::setRegister;
            e.value = unzigzag(v);
        } else if (tag == kSetCell) {
            e.type = Type::setCell;
            if (!in.byte(e.which) || !in.byte(e.kind) || !in.byte(e.dir) || !in.byte(e.done)) return false;
            if (e.which >= kCellCount) return false;
        } else {
            return false;
        }
        events.push_back(e);
    }
    return true;
}

}  // namespace

bool ReplayPlayer::load(std::span<const std::uint8_t> replay) {
    events_.clear();
    at_ = 0;
    doneInEvent_ = 0;
    Reader in(replay);
    std::span<const std::uint8_t> part;
    std::uint64_t count = 0;
    // A replay of rules newer than these is left alone: it is no replay here.
    bool ok = in.take(4, part) && std::equal(part.begin(), part.begin() + 3, std::begin(kMagic)) &&
              part[3] >= kEarliestRulesPlayed && part[3] <= kRulesVersion;
    const std::uint8_t rules = ok ? part[3] : 0;
    ok = ok && in.varint(count) && count <= replay.size() * 2 && in.take((count + 1) / 2, part);
    std::vector<std::uint8_t> kinds;
    if (ok) {
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t kind = (part[i / 2] >> (i % 2 == 0 ? 0 : 4)) & 0x0f;
            ok = ok && kind >= 1 && kind <= 8;
            kinds.push_back(kind);
        }
    }
    ok = ok && in.varint(count) && count <= replay.size() && in.take(count, part) && readEvents(part, rules, events_);
    gameOverChanges_.clear();
    ok = ok && in.varint(count) && count <= replay.size() && in.take(count, part) &&
         readEvents(part, rules, gameOverChanges_);
    for (const Event& change : gameOverChanges_)
        ok = ok && (change.type == Event::Type::setRegister || change.type == Event::Type::setCell);
    std::uint64_t v[5] = {};
    for (auto& each : v) ok = ok && in.varint(each);
    ok = ok && in.take(8, part) && in.atEnd();
    if (!ok) {
        events_.clear();
        gameOverChanges_.clear();
        return false;
    }
    recorded_ = {unzigzag(v[0]), unzigzag(v[1]), unzigzag(v[2]), unzigzag(v[3]), unzigzag(v[4]), 0};
    for (int i = 0; i < 8; ++i) recorded_.endPrint |= static_cast<std::uint64_t>(part[i]) << (8 * i);
    // A fresh core: as the window's core stands after initBoard.
    state_ = GameState{};
    game_.initBoard();
    kinds_.reset(std::move(kinds));
    tally_.begin();
    return true;
}

void ReplayPlayer::apply(const Event& e) {
    if (e.type == Event::Type::setRegister) {
        writeRegister(state_, Register(e.which), e.value);
    } else if (e.type == Event::Type::setCell) {
        Cell& c = state_.board[e.which];
        c.kind = e.kind;
        c.dir = e.dir;
        c.done = e.done;
    }
}

void ReplayPlayer::applyChanges() {
    while (at_ < events_.size()) {
        const Event& e = events_[at_];
        if (e.type != Event::Type::setRegister && e.type != Event::Type::setCell) return;
        apply(e);
        ++at_;
    }
}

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

void ReplayPlayer::beforeCall(CoreCall call, std::int16_t, const GameState& state, const GameWindow&) {
    tally_.beforeCall(call, state);
}

}  // namespace zuneko
