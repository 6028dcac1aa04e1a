// The computer player: it tries the places it can reach on copies of the
// game, by the rules, and weighs what each leaves.
#include "ComputerPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "LandingGuide.h"
#include "SilentWindow.h"

namespace zuneko {

namespace {

// The most places a pair has: nine columns side by side each way, ten one
// above the other each way.
constexpr int kMostTargets = 2 * (kColumns - 1) + 2 * kColumns;
// How many of the best places are tried again with the next pair on top,
// while the settle steps of the decision so far stay within a budget: a
// look costs up to some 800 steps, a step half a microsecond, and a decision
// keeps within a millisecond. Counted in steps, not time, so that a game
// plays the same on any machine.
constexpr int kSecondLook = 4;
constexpr int kSecondLookBudget = 900;
constexpr int kMostPresses = 64;
constexpr int kMostSettleSteps = 100000;

// What a point of score is worth against the look of the stack.
constexpr double kPointWeight = 6.0;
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

// Settles the board of `t`; counts the steps into `steps`.
void settle(Trial& t, Game& game, int& steps) {
    for (int step = 0; step < kMostSettleSteps && t.state.hant.on; ++step, ++steps) game.settleStep();
}

bool entryTaken(const GameState& s) { return s.board[kEntryCell1].kind != 0 || s.board[kEntryCell2].kind != 0; }

// How good the stack of a settled board is. Gravity has packed every column
// down, so a column is its height and what lies on top.
double weighStack(const GameState& s) {
    std::array<int, kColumns> height{};
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            if (s.board[row * kColumns + column].kind != 0) {
                height[column] = kRows - row;
                break;
            }
        }
    }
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
    if (entry > 12) value -= 8.0 * (entry - 12) * (entry - 12);
    return value;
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
    double points = 0;  // what the landing scores
    double value = 0;   // the points' worth and the stack's
};

// The pair of `from` sent to `target` on `t`, a copy of `from`.
Outcome tryTarget(Trial& t, PairTarget target, Pace pace, int& steps) {
    UnknownKinds kinds;
    Game game(t.state, t.window, kinds);
    Outcome o;
    if (!reach(game, target, pace)) return o;
    settle(t, game, steps);
    o.reached = true;
    o.points = static_cast<double>(game.pendingScore());
    o.value = kPointWeight * o.points + (entryTaken(t.state) ? kGameOver : 0) + weighStack(t.state);
    return o;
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
    };
    std::array<PairTarget, kMostTargets> targets;
    const int count = targetsFor(state, targets);
    std::array<Option, kMostTargets> options;
    int reached = 0;
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        Option& o = options[reached];
        o.target = targets[i];
        o.after = Trial{state, SilentWindow{}};
        o.outcome = tryTarget(o.after, targets[i], pace, steps);
        if (o.outcome.reached) ++reached;
    }
    if (reached == 0) return {columnOf(state.pos1), state.rotation};
    std::stable_sort(options.begin(), options.begin() + reached,
                     [](const Option& a, const Option& b) { return a.outcome.value > b.outcome.value; });

    // The best places again, with the next pair tried on every place it
    // could go once the first has settled.
    PairTarget best = options[0].target;
    double bestValue = kGameOver * 2;
    const int looks = std::min(reached, kSecondLook);
    for (int i = 0; i < looks && steps < kSecondLookBudget; ++i) {
        Option& o = options[i];
        double value = o.outcome.value;
        if (!entryTaken(o.after.state)) {
            UnknownKinds kinds;
            Game spawn(o.after.state, o.after.window, kinds);
            spawn.fallTick();  // the next pair comes in
            std::array<PairTarget, kMostTargets> next;
            const int nextCount = targetsFor(o.after.state, next);
            double bestNext = kGameOver;
            for (int j = 0; j < nextCount; ++j) {
                Trial t = o.after;
                const Outcome n = tryTarget(t, next[j], pace, steps);
                if (n.reached) bestNext = std::max(bestNext, n.value);
            }
            value = kPointWeight * o.outcome.points + bestNext;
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
