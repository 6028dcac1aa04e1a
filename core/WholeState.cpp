// The whole-state check of a state that came from outside.
#include "WholeState.h"

#include "Game.h"
#include "PracticeFloor.h"
#include "StateFields.h"

namespace zuneko {

namespace {

constexpr int kLargestKind = 8;
constexpr int kLargestDir = 8;
// Where block 2 stands beside block 1, by rotation: right, below, left, above.
constexpr int kPartnerOffset[4] = {+1, +kOneRowDown, -1, -kOneRowDown};

// Quotes the key as the kept game writes it, for example "time=on/300".
std::string quoted(std::string_view key, const GameState& s) { return std::string(key) + "=" + keyText(s, key); }

// Reports only the first cell that breaks a rule.
std::string cellProblem(const GameState& s) {
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& c = s.board[i];
        if (c.kind > kLargestKind || c.dir > kLargestDir || c.done > 1)
            return "row" + std::to_string(rowOf(i)) + " column " + std::to_string(columnOf(i)) + " holds kind " +
                   std::to_string(c.kind) + ", dir " + std::to_string(c.dir) + ", mark " + std::to_string(c.done) +
                   ", which no cell can";
        // A settle step clears every done mark after a scan that marked any:
        // between two calls into the core there is none.
        if (c.done != 0)
            return "row" + std::to_string(rowOf(i)) + " column " + std::to_string(columnOf(i)) +
                   " holds a done mark, which no settle step leaves between two steps";
    }
    return {};
}

std::string fieldProblem(const GameState& s) {
    // The first field outside its lo..hi range is reported, with its whole key quoted.
    for (const StateField& f : stateFields()) {
        const std::int64_t v = f.get(s);
        if (v < f.lo || v > f.hi)
            return quoted(f.key, s) + ": " + std::string(f.name) + " is not " + std::to_string(f.lo) + ".." +
                   std::to_string(f.hi);
    }
    return {};
}

// While a settle is running or is paused, pos1 and pos2 point at what the settle last drew, so
// they say nothing about a pair.
bool settlePending(const GameState& s) { return s.hant.on || (s.pause.paused && s.pause.hant); }

std::string pairProblem(const GameState& s) {
    if (s.pairActive == 0 || settlePending(s)) return {};
    const std::string where = "pos1=" + std::to_string(s.pos1) + " pos2=" + std::to_string(s.pos2) +
                              " rotation=" + std::to_string(s.rotation);
    if (s.pos1 == s.pos2) return where + ": both blocks of the falling pair are in one cell";
    if (s.board[s.pos1].kind == 0 || s.board[s.pos2].kind == 0)
        return where + ": a block of the falling pair stands on an empty cell";
    const bool sideBySide = s.rotation == 0 || s.rotation == 2;
    // The row test catches a wrap: pos1 in the last column plus one is the next row's first cell.
    if (s.pos2 != s.pos1 + kPartnerOffset[s.rotation] || (sideBySide && rowOf(s.pos1) != rowOf(s.pos2)))
        return where + ": the blocks of the falling pair are not next to each other as the rotation says";
    return {};
}

int baseInterval(const GameState& s) {
    // Any level not marked intermediate or advanced is treated as beginner.
    switch (markedLevel(s)) {
    case kLevelAdvanced: return kFallIntervalAdvanced;
    case kLevelIntermediate: return kFallIntervalIntermediate;
    default: return kFallIntervalBeginner;
    }
}

std::string gameProblem(const GameState& s) {
    if (std::string why = pairProblem(s); !why.empty()) return why;
    if (s.nextPair[0].kind == 0 || s.nextPair[1].kind == 0) return quoted("next", s) + " is not two kinds of block";
    const int slowest = baseInterval(s);
    // The fastest fall interval is kSpeedUpStep, or the practice floor when that is higher. Every
    // interval must be a multiple of kSpeedUpStep.
    const int fastest = std::max(kSpeedUpStep, s.practiceFloor);
    const std::int32_t interval = s.time.interval;
    if (interval > slowest || interval < fastest || interval % kSpeedUpStep != 0)
        return quoted("time", s) + " is not a fall interval of level " + std::to_string(markedLevel(s)) + " (" +
               std::to_string(fastest) + ".." + std::to_string(slowest) + " in steps of " +
               std::to_string(kSpeedUpStep) + ")";
    return {};
}

}  // namespace

// The checks run in order and the first problem is returned; an empty string accepts the state.
// Fields come first so that pos1, pos2 and rotation are in range before pairProblem indexes with
// them.
std::string stateProblem(const GameState& s, bool gameUnderWay) {
    if (std::string why = fieldProblem(s); !why.empty()) return why;
    if (std::string why = cellProblem(s); !why.empty()) return why;
    if (s.prevErased > s.erased)
        return "prevErased=" + std::to_string(s.prevErased) + " is more than erased=" + std::to_string(s.erased);
    if (!isPracticeFloor(s.practiceFloor))
        return quoted("practiceFloor", s) + " is not 0 or " + std::to_string(kPracticeFloorLowest) + ".." +
               std::to_string(kPracticeFloorHighest) + " in steps of " + std::to_string(kPracticeFloorStep);
    return gameUnderWay ? gameProblem(s) : std::string{};
}

}  // namespace zuneko
