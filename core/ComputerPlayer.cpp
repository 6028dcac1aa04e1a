// The computer player: it tries the places it can reach on copies of the
// game, by the rules, and weighs what each scores and what it leaves ready.
#include "ComputerPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "ChainProbe.h"
#include "LandingGuide.h"
#include "SilentWindow.h"

namespace zuneko {

namespace {

// The most places a pair has: nine columns side by side each way, ten one
// above the other each way.
constexpr int kMostTargets = 2 * (kColumns - 1) + 2 * kColumns;
// How many of the best places are tried again with the next pair (the
// preview) on top.
constexpr int kSecondLook = 4;
// The settle steps a decision may spend on probing for chains: a step takes
// some 0.2 to 0.3 microseconds, and a decision keeps near a millisecond. Once
// they are spent no further place is tried again with the next pair.
// Counted in steps, not time, so that a game plays the same on any machine.
constexpr int kProbeBudget = 3200;
constexpr int kMostPresses = 64;
constexpr int kMostSettleSteps = 100000;

// What a point of score is worth against the look of the stack.
constexpr double kPointWeight = 6.0;
// A chain held ready counts as the points it would score when set off (the
// square of its balloons), as long as there is time to wait for its dart;
// each further column that would set off two balloons or more adds a little.
constexpr double kReadyWorth = 2.0;
// The middle of the well (columns 3 to 6, where every pair comes in) at or
// below this height leaves all the time to wait for a chain's dart; at
// kFullMiddle there is none left and a chain is worth only what it bursts.
constexpr int kCalmMiddle = 5;
constexpr int kFullMiddle = 14;
constexpr int kFirstMiddleColumn = 3;
constexpr int kLastMiddleColumn = 6;
// Over this height the entry columns weigh against a stack, by the square.
constexpr int kCalmEntry = 10;
constexpr double kEntryWeight = 3.0;
// A pair that falls a row in this many ms or more leaves the keys time to
// bring a dart anywhere; at the fastest fall (10 ms) waiting for one is
// worth only kHurriedPatience of that.
constexpr int kUnhurriedFallMs = 60;
constexpr int kFastestFallMs = 10;
constexpr double kHurriedPatience = 0.3;
// A game that ends: worse than any stack, the lower the less bad.
constexpr double kGameOver = -1.0e9;

struct Pace {
    int keyMs;
    int fallMs;
};

// The preview's kinds are copied into the entry cells at a spawn; the kinds
// after them are not known, and not needed.
class UnknownKinds final : public KindSource {
public:
    std::uint8_t nextKind() override { return 1; }
};

// A copy of the game with a silent window, to try a move on.
struct Trial {
    GameState state;
    SilentWindow window;
};

bool landed(const GameState& s) { return keysLocked(s) || s.pairActive == 0; }

// Presses the keys that lead the pair towards `target`, with the fall ticks
// that come between them at `pace`, until it lands. False when a move or turn
// on the way is refused: the place is not reached this way.
bool reach(Game& game, PairTarget target, Pace pace) {
    GameState& s = game.state();
    int elapsed = 0;
    for (int press = 0; press < kMostPresses && !landed(s); ++press) {
        const std::int16_t key = ComputerPlayer::keyTowards(s, target);
        const std::int16_t pos1 = s.pos1;
        const std::int16_t pos2 = s.pos2;
        std::int16_t code = key;
        game.keyDown(code);
        if (landed(s)) break;
        if (s.pos1 == pos1 && s.pos2 == pos2) {
            if (key != kKeyDown) return false;
            game.fallTick();  // a block in the bottom row: the tick lands the pair
            continue;
        }
        if (pace.keyMs <= 0 || pace.fallMs <= 0) continue;
        for (elapsed += pace.keyMs; elapsed >= pace.fallMs && !landed(s); elapsed -= pace.fallMs) game.fallTick();
    }
    for (int tick = 0; tick < kRows + 1 && !landed(s); ++tick) game.fallTick();
    return landed(s);
}

void settle(Trial& t, Game& game) {
    for (int step = 0; step < kMostSettleSteps && t.state.hant.on; ++step) game.settleStep();
}

bool entryTaken(const GameState& s) { return s.board[kEntryCell1].kind != 0 || s.board[kEntryCell2].kind != 0; }

int heightOf(const GameState& s, int column) {
    for (int row = 0; row < kRows; ++row) {
        if (s.board[row * kColumns + column].kind != 0) return kRows - row;
    }
    return 0;
}

// How good the stack of a settled board is. Gravity has packed every column
// down, so a column is its height and what lies on top.
double weighStack(const GameState& s) {
    std::array<int, kColumns> height{};
    for (int column = 0; column < kColumns; ++column) height[column] = heightOf(s, column);
    double value = 0;
    int highest = 0;
    unsigned openKinds = 0;
    for (int column = 0; column < kColumns; ++column) {
        const int h = height[column];
        highest = std::max(highest, h);
        value -= h;
        if (column > 0) value -= 0.7 * std::abs(h - height[column - 1]);
        if (h == 0) continue;
        const std::uint8_t top = s.board[(kRows - h) * kColumns + column].kind;
        if (isBalloon(top)) {
            value += 1.5;  // a balloon in the open, for a dart to come
            openKinds |= 1u << top;
        } else {
            value -= 1.0;  // a dart that covers what lies under it
        }
    }
    value += 2.0 * std::popcount(openKinds);
    if (highest > 10) value -= 1.5 * (highest - 10) * (highest - 10);
    // Every pair comes in through the entry cells and moves off from there.
    const int entry = std::max(height[kEntryCell1], height[kEntryCell2]);
    if (entry > kCalmEntry) value -= kEntryWeight * (entry - kCalmEntry) * (entry - kCalmEntry);
    return value;
}

// How long a chain held ready can wait for its dart: 1 with a low middle
// and a slow fall, less as the middle fills up and the fall speeds up.
double patience(const GameState& s, Pace pace) {
    int middle = 0;
    for (int column = kFirstMiddleColumn; column <= kLastMiddleColumn; ++column)
        middle = std::max(middle, heightOf(s, column));
    const double room = std::clamp(static_cast<double>(kFullMiddle - middle) / (kFullMiddle - kCalmMiddle), 0.0, 1.0);
    const double time =
        std::clamp(static_cast<double>(pace.fallMs - kFastestFallMs) / (kUnhurriedFallMs - kFastestFallMs), 0.0, 1.0);
    return room * (kHurriedPatience + (1 - kHurriedPatience) * time);
}

// Every place the pair may be sent to; with two blocks of one kind, the
// turns 2 and 3 give the places of 0 and 1 again.
int targetsFor(const GameState& s, std::array<PairTarget, kMostTargets>& out) {
    const bool twins = s.board[s.pos1].kind == s.board[s.pos2].kind;
    int n = 0;
    for (int rotation = 0; rotation < 4; ++rotation) {
        if (twins && rotation >= 2) break;
        const int first = rotation == 2 ? 1 : 0;
        const int last = rotation == 0 ? kColumns - 2 : kColumns - 1;
        for (int column = first; column <= last; ++column) out[n++] = {column, rotation};
    }
    return n;
}

struct Outcome {
    bool reached = false;
    double points = 0;     // what the landing scores
    double stack = 0;      // the look of the stack it leaves, the game's end included
    unsigned columns = 0;  // the columns where the pair's blocks came to rest
    int cells = -1;        // the cells where they came to rest (both in one number)
};

// The pair of `t` sent to `target` and the board settled.
Outcome land(Trial& t, PairTarget target, Pace pace) {
    UnknownKinds kinds;
    Game game(t.state, t.window, kinds);
    Outcome o;
    if (!reach(game, target, pace)) return o;
    o.columns = 1u << columnOf(t.state.pos1) | 1u << columnOf(t.state.pos2);
    o.cells = t.state.pos1 * kCellCount + t.state.pos2;
    settle(t, game);
    o.reached = true;
    o.points = static_cast<double>(game.pendingScore());
    o.stack = (entryTaken(t.state) ? kGameOver : 0) + weighStack(t.state);
    return o;
}

// What a settled board is worth: the points that brought it, the chains it
// holds ready while there is time to set them off, and its stack.
double worth(const Outcome& o, const ChainProbe& probe, double patience) {
    const int most = probe.most();
    return kPointWeight * (o.points + patience * (most * most + kReadyWorth * probe.ready())) + o.stack;
}

// The columns whose chains a landing may have changed: next to where the
// pair came to rest, and those whose burst changed the board there or next
// to it; all when the landing burst balloons.
unsigned changedColumns(const Outcome& o, const ChainProbe& under) {
    if (o.points > 0) return kEveryColumn;
    const unsigned near = (o.columns | o.columns << 1 | o.columns >> 1) & kEveryColumn;
    unsigned columns = near;
    for (int column = 0; column < kColumns; ++column) {
        if ((under.touched[column] & near) != 0) columns |= 1u << column;
    }
    return columns;
}

}  // namespace

std::int16_t ComputerPlayer::keyTowards(const GameState& state, PairTarget target) {
    if (state.rotation != target.rotation) return rowOf(state.pos1) == 0 ? kKeyDown : kKeySpace;
    const int column = columnOf(state.pos1);
    if (column < target.column) return kKeyRight;
    if (column > target.column) return kKeyLeft;
    return kKeyDown;
}

PairTarget ComputerPlayer::choose(const GameState& state, int fallIntervalMs) const {
    const Pace pace{keyInterval_, fallIntervalMs};
    struct Option {
        PairTarget target;
        Outcome outcome;
        Trial after;
        ChainProbe probe;
        double value = 0;
    };
    std::array<PairTarget, kMostTargets> targets;
    const int count = targetsFor(state, targets);
    std::array<Option, kMostTargets> options;
    int distinct = 0;
    // Where the pair can come to rest at this pace: the columns a dart can be
    // brought to, and so the only ones whose chains count.
    unsigned reachable = 0;
    for (int i = 0; i < count; ++i) {
        Option& o = options[distinct];
        o.target = targets[i];
        o.after = Trial{state, SilentWindow{}};
        o.outcome = land(o.after, targets[i], pace);
        if (!o.outcome.reached) continue;
        reachable |= o.outcome.columns;
        // A place the keys cannot reach in time lands where another does.
        const bool again = std::any_of(options.begin(), options.begin() + distinct,
                                       [&](const Option& d) { return d.outcome.cells == o.outcome.cells; });
        if (!again) ++distinct;
    }
    if (distinct == 0) return {columnOf(state.pos1), state.rotation};
    // The board as it stands, without the falling pair, probed once; each
    // place probes again the columns it may have changed.
    GameState standing = state;
    standing.board[state.pos1].kind = 0;
    standing.board[state.pos2].kind = 0;
    int steps = 0;
    const ChainProbe now = probeChains(standing, steps, reachable);
    for (int i = 0; i < distinct; ++i) {
        Option& o = options[i];
        o.probe = now;
        reprobeColumns(o.probe, o.after.state, steps, changedColumns(o.outcome, now) & reachable);
        o.value = worth(o.outcome, o.probe, patience(o.after.state, pace));
    }
    std::stable_sort(options.begin(), options.begin() + distinct,
                     [](const Option& a, const Option& b) { return a.value > b.value; });

    // The best places again, with the next pair tried on every place it
    // could go once the first has settled: what the two landings score and
    // what they leave ready.
    PairTarget best = options[0].target;
    double bestValue = kGameOver * 2;
    const int looks = std::min(distinct, kSecondLook);
    for (int i = 0; i < looks && (i == 0 || steps < kProbeBudget); ++i) {
        Option& o = options[i];
        double value = o.value;
        if (!entryTaken(o.after.state)) {
            Trial spawned = o.after;
            UnknownKinds kinds;
            Game spawn(spawned.state, spawned.window, kinds);
            spawn.fallTick();  // the next pair comes in
            std::array<PairTarget, kMostTargets> next;
            const int nextCount = targetsFor(spawned.state, next);
            std::array<int, kMostTargets> seen;
            int seenCount = 0;
            double bestNext = kGameOver * 2;
            for (int j = 0; j < nextCount; ++j) {
                Trial t = spawned;
                const Outcome n = land(t, next[j], pace);
                if (!n.reached) continue;
                if (std::find(seen.begin(), seen.begin() + seenCount, n.cells) != seen.begin() + seenCount) continue;
                seen[seenCount++] = n.cells;
                ChainProbe probe = o.probe;
                reprobeColumns(probe, t.state, steps, changedColumns(n, o.probe) & reachable);
                bestNext = std::max(bestNext, worth(n, probe, patience(t.state, pace)));
            }
            if (seenCount > 0) value = kPointWeight * o.outcome.points + bestNext;
        }
        if (value > bestValue) {
            bestValue = value;
            best = o.target;
        }
    }
    return best;
}

std::int16_t ComputerPlayer::play(Game& game, int fallIntervalMs) {
    const GameState& s = game.state();
    if (!pairFalling(s)) {
        refused_ = true;
        return 0;
    }
    const bool fresh = s.pos1 == kEntryCell1 && s.pos2 == kEntryCell2 && s.rotation == 0;
    if (fresh || refused_) target_ = choose(s, fallIntervalMs);
    const std::int16_t key = keyTowards(s, target_);
    const std::int16_t pos1 = s.pos1;
    const std::int16_t pos2 = s.pos2;
    std::int16_t code = key;
    game.keyDown(code);
    refused_ = pairFalling(s) && s.pos1 == pos1 && s.pos2 == pos2;
    return key;
}

}  // namespace zuneko
