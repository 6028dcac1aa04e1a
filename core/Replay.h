#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Game.h"
#include "GameObserver.h"
#include "GameState.h"
#include "GameWindow.h"
#include "KindSource.h"

namespace zuneko {

// A replay: everything a fresh core needs to play one game again step for
// step. It holds the kinds drawn for the preview and, in order, the calls
// from outside (fall ticks and settle ticks as run-length counts, keys and
// hard drops with the milliseconds since the event before) and every change that came from
// outside the core between two calls (the game's start, a pause's key lock,
// an option ticked), as the registers and cells that changed. See
// ReplayFormat.cpp for the bytes.

// All of the core that a game depends on: its state, clocks, level and
// options included.
struct CoreSnapshot {
    GameState state{};
};

inline CoreSnapshot snapshotOf(const GameState& state) { return CoreSnapshot{state}; }
bool sameCore(const CoreSnapshot& a, const CoreSnapshot& b);
// Whether the core in `state` is the one `snapshot` took.
bool sameCore(const CoreSnapshot& snapshot, const GameState& state);
// A 64-bit fingerprint of a snapshot (FNV-1a over every field).
std::uint64_t fingerprint(const CoreSnapshot& snapshot);

// What a game came to: kept beside a replay, and compared after playing it.
struct ReplaySummary {
    std::int64_t score = 0;
    std::int64_t bursts = 0;        // erased
    std::int64_t pairs = 0;         // landings
    std::int64_t longestChain = 0;  // most balloons burst between two spawns
    // The most settle steps that burst a balloon, in the landing that had
    // the most: how deep the chains ran.
    std::int64_t chainDepth = 0;
    std::int64_t playedMs = 0;   // the intervals of the ticks that ran
    std::uint64_t endPrint = 0;  // fingerprint of the core at the end
    friend bool operator==(const ReplaySummary&, const ReplaySummary&) = default;
};

// Counts what a game does, from the observer's calls.
class GameTally {
public:
    void begin();
    void beforeCall(CoreCall call, const GameState& now);
    void landed() { ++pairs_; }
    ReplaySummary summary(const CoreSnapshot& end) const;

private:
    // The bursts since the call before: each call is one step, so a count
    // that grew means the step before burst a balloon.
    void noteBursts(const GameState& now);

    std::int64_t pairs_ = 0;
    std::int64_t longestChain_ = 0;
    std::int64_t playedMs_ = 0;
    std::int64_t erasedSeen_ = 0;
    std::int64_t landing_ = -1;  // prevErased of the landing whose steps are counted
    std::int64_t depth_ = 0;     // its settle steps that burst
    std::int64_t deepest_ = 0;
};

// A recorder of the game it observes, from beginGame to the game over (or
// until the game is cleared from outside). Recording costs a copy of the
// core and a comparison per call: well under a microsecond.
class ReplayRecorder final : public GameObserver {
public:
    struct Finished {
        ReplaySummary summary;
        std::vector<std::uint8_t> replay;
        bool gameOver = true;  // false: cleared from outside
        int level = 3;         // 1-3
    };
    using FinishedHandler = std::function<void(Finished&&)>;
    using Clock = std::function<std::int64_t()>;  // milliseconds, steady

    explicit ReplayRecorder(FinishedHandler finished = {}, Clock clock = {});

    bool recording() const { return recording_; }
    std::int64_t landings() const { return landings_; }

    // The game under way is cleared from outside (F2 on a paused game): a game
    // with at least one landing is finished as cleared, any other dropped.
    void clear();
    // Stops without a replay.
    void drop() { recording_ = false; }

    void gameBegun(const GameState&, const GameWindow&) override;
    void beforeCall(CoreCall call, std::int16_t code, const GameState&, const GameWindow&) override;
    void afterCall(const GameState&, const GameWindow&) override;
    void kindDrawn(std::uint8_t kind) override;
    void landed() override;
    void gameOver(const GameState&, const GameWindow&) override;
    void gameOverShown(const GameState&, const GameWindow&) override;

private:
    void finish(bool gameOver);
    void noteChanges(const CoreSnapshot& now);
    void flushRun();
    void flushKey();

    FinishedHandler finished_;
    Clock clock_;
    bool recording_ = false;
    bool overPending_ = false;
    CoreSnapshot last_;
    GameTally tally_;
    std::int64_t landings_ = 0;
    std::vector<std::uint8_t> events_;
    std::vector<std::uint8_t> kinds_;
    // What the window's game over changed in the core, played again at the
    // same moment.
    CoreSnapshot beforeGameOver_;
    std::vector<std::uint8_t> gameOverChanges_;
    std::int64_t lastEventMs_ = 0;
    // The run of ticks, or the key, not yet written.
    CoreCall runCall_ = CoreCall::fallTick;
    std::uint64_t runLength_ = 0;
    CoreCall keyCall_ = CoreCall::key;  // a key, or the hard drop
    std::int16_t keyCode_ = 0;
    int keyRepeat_ = 0;
    std::int64_t keyDelay_ = 0;
};

// The kinds a replay drew, in order; kind 1 and a mark once they run out.
class ReplayKinds final : public KindSource {
public:
    void reset(std::vector<std::uint8_t> kinds) {
        kinds_ = std::move(kinds);
        next_ = 0;
        ranOut_ = false;
    }
    std::uint8_t nextKind() override;
    bool ranOut() const { return ranOut_; }
    const std::vector<std::uint8_t>& all() const { return kinds_; }

private:
    std::vector<std::uint8_t> kinds_;
    std::size_t next_ = 0;
    bool ranOut_ = false;
};

// The window of a replay: drawing, the counts, the clap and the game over go
// to `display` when there is one.
class ReplayWindow final : public GameWindow {
public:
    GameWindow* display = nullptr;
    std::function<void()> onEndgame;  // before the display hears of it

    void showScore(std::int64_t v) override {
        if (display) display->showScore(v);
    }
    void showErased(std::int64_t v) override {
        if (display) display->showErased(v);
    }
    void drawPair() override {
        if (display) display->drawPair();
    }
    void drawCell(int index) override {
        if (display) display->drawCell(index);
    }
    void eraseCell(int index) override {
        if (display) display->eraseCell(index);
    }
    void redrawAll() override {
        if (display) display->redrawAll();
    }
    void drawBurst(int index) override {
        if (display) display->drawBurst(index);
    }
    void endgame() override {
        if (onEndgame) onEndgame();
        if (display) display->endgame();
    }
    void clap() override {
        if (display) display->clap();
    }
};

// Plays a replay in a core of its own, one step at a time (the window's
// pace) or all at once (the driver's check).
class ReplayPlayer final : private GameObserver {
public:
    enum class StepKind { fallTick, settleStep, key, end };

    ReplayPlayer();
    ~ReplayPlayer() override;
    // False, and nothing to play, for bytes that are no replay, or one of
    // other rules (otherRules() tells them apart). Every value a replay sets
    // is checked against its range, and its ticks against the length its
    // summary records.
    bool load(std::span<const std::uint8_t> replay);
    // The rules version the replay was played under (0 when unreadable).
    std::uint32_t rulesVersion() const { return rulesVersion_; }
    bool otherRules() const;
    // The bytes were no replay, or what they set from outside while playing
    // made a state that no game reaches (playing stops there).
    bool unreadable() const { return unreadable_; }
    // Where drawing goes (state() is what it draws).
    void setDisplay(GameWindow* display) { window_.display = display; }

    // The next step and how long after the one before it comes at ×1.
    StepKind nextStep();
    int nextDelayMs();
    // Runs the next step (and the changes from outside that come before it).
    void step();
    bool finished();
    // Plays to the end; the summary of what came out.
    ReplaySummary playToEnd();
    ReplaySummary summary() const;
    // The summary the replay itself carries, of the game as it was played.
    const ReplaySummary& recorded() const { return recorded_; }
    // The game came out as it was played: same summary, no kind missing.
    bool same() const;

    const GameState& state() const { return state_; }
    // Every kind the game drew, in order.
    const std::vector<std::uint8_t>& kindsDrawn() const { return kinds_.all(); }
    CoreSnapshot snapshot() const { return snapshotOf(state_); }
    Game& game() { return game_; }

    // One element of a replay's event bytes.
    struct Event {
        enum class Type : std::uint8_t { fallRun, settleRun, key, hardDrop, setRegister, setCell } type;
        std::uint64_t count = 1;   // ticks of a run, presses of a key
        std::int64_t value = 0;    // key code, or the register's value
        std::int32_t delayMs = 0;  // a key's, before its first press
        std::uint8_t which = 0;    // register number, or cell index
        std::uint8_t kind = 0, dir = 0, done = 0;
    };

private:
    void applyChanges();
    void apply(const Event& change);
    void beforeCall(CoreCall call, std::int16_t code, const GameState&, const GameWindow&) override;
    void landed() override { tally_.landed(); }

    GameState state_;
    ReplayWindow window_;
    ReplayKinds kinds_;
    Game game_;
    GameTally tally_;
    std::vector<Event> events_;
    std::vector<Event> gameOverChanges_;
    std::size_t at_ = 0;
    std::uint64_t doneInEvent_ = 0;
    ReplaySummary recorded_;
    std::uint32_t rulesVersion_ = 0;
    bool unreadable_ = true;
    bool depthRecorded_ = true;  // a replay before format 3 does not carry the chain depth
};

// The bytes of a replay, for the recorder and the player.
namespace replayformat {
inline constexpr std::uint8_t kMagic[3] = {'Z', 'R', 'P'};
// 1: no rules version (the rules of version 1); 2: the rules version follows;
// 3: the summary carries the chain depth too.
inline constexpr std::uint8_t kFirstFormat = 1;
inline constexpr std::uint8_t kRulesFormat = 2;
inline constexpr std::uint8_t kFormat = 3;
}  // namespace replayformat

}  // namespace zuneko
