// The fall tick, the spawn, the collision tests, the moves and the
// drops to rest.
#include "Counts.h"
#include "Game.h"

namespace zuneko {

namespace {
bool inBottomRow(int index) { return index + kOneRowDown > kLastIndex; }
}  // namespace

int levelCode(const GameState& state) { return state.level <= kLevelBeginner ? state.level : kNoLevel; }

int markedLevel(const GameState& state) {
    const int code = levelCode(state);
    return code == kNoLevel ? kLevelBeginner : code;
}

char levelDigit(const GameState& state) { return static_cast<char>('0' + markedLevel(state)); }

int levelFallInterval(const GameState& state) {
    static constexpr int kFallInterval[4] = {0, kFallIntervalAdvanced, kFallIntervalIntermediate,
                                             kFallIntervalBeginner};
    return kFallInterval[markedLevel(state)];
}

// A landing stops the fall timer and locks the keys at the moment it starts
// the settle timer. So no fall tick ever comes between a landing and the
// first settle step (a tick there would spawn onto an unsettled board), and
// no key can move a block of a pair that the landing has split: the soft
// drop picks its tests as if the blocks were side by side and could put the
// untested one onto a taken cell.
void Game::land() {
    s_.time.on = false;
    s_.inputLocked = kKeysLocked;
    s_.hant.on = true;
    if (observer_ != nullptr) observer_->landed();
}

void Game::fallTick() {
    const Observed observed(*this, CoreCall::fallTick, 0);
    if (s_.pairActive == 0) {
        copnext();
        return;
    }
    std::int16_t pura1 = kOneRowDown;
    std::int16_t pura2 = kOneRowDown;
    // A block in row 19 lands the pair; nothing moves on this tick.
    if (inBottomRow(s_.pos1) || inBottomRow(s_.pos2)) {
        s_.pairActive = 0;
        land();
        return;
    }
    testOneRowDown(pura1, pura2);
    if (s_.hitFlag == 1) {
        hantei1();
        return;
    }
    if (s_.hitFlag == 2) {
        hantei2();
        return;
    }
    moveOneRowDown(pura1, pura2);
    w_.drawPair();
}

// Of a pair one above the other only the lower block's target is tested:
// the upper one's is its partner's own cell.
void Game::testOneRowDown(std::int16_t& pura1, std::int16_t& pura2) {
    const int row1 = rowOf(s_.pos1);
    const int row2 = rowOf(s_.pos2);
    if (row2 > row1) {
        hanteia(pura1, pura2);
    } else if (row2 < row1) {
        hanteib(pura1, pura2);
    } else {
        hanteic(pura1, pura2);
    }
}

void Game::moveOneRowDown(std::int16_t& pura1, std::int16_t& pura2) {
    if (s_.pos1 < s_.pos2) {
        harituke2(pura1, pura2);
    } else {
        harituke1(pura1, pura2);
    }
}

// The spawn. erased, prevErased and score are 64-bit numbers that stop at
// their largest value, so no count wraps however long a game runs; the score
// label is shown anew at every spawn, the erased label at every burst (dele).
std::int64_t Game::pendingScore() const { return saturatingSquare(saturatingSubtract(s_.erased, s_.prevErased)); }

void Game::copnext() {
    ++s_.spawnCount;
    if (s_.spawnCount == kSpawnsPerSpeedUp) {
        int interval = s_.time.interval - kSpeedUpStep;
        // Every level's base is a multiple of 10, so the floor is met at 0
        // exactly; an interval set from outside the levels never goes below 1.
        if (interval <= 0) interval = kSpeedUpStep;
        if (interval < s_.practiceFloor) interval = s_.practiceFloor;
        s_.time.interval = interval;
        s_.time.on = true;
        s_.spawnCount = 0;
    }
    s_.score = saturatingAdd(s_.score, pendingScore());
    w_.showScore(s_.score);
    s_.prevErased = s_.erased;

    s_.pairActive = 1;
    s_.hitFlag = 0;
    s_.inputLocked = kKeysFree;
    if (s_.board[kEntryCell1].kind != 0 || s_.board[kEntryCell2].kind != 0) {
        if (observer_ != nullptr) observer_->gameOver(s_, w_);
        w_.endgame();  // the spawn goes on all the same when it returns
        if (observer_ != nullptr) observer_->gameOverShown(s_, w_);
    }
    s_.rotation = 0;
    s_.pos1 = kEntryCell1;
    s_.pos2 = kEntryCell2;
    s_.board[kEntryCell1].kind = s_.nextPair[0].kind;
    s_.board[kEntryCell2].kind = s_.nextPair[1].kind;
    rollNext();
    w_.redrawAll();
}

// The tests: the caller guarantees that each target lies on the board. They
// only ever set hitFlag.
void Game::hanteia(std::int16_t& /*pura1*/, std::int16_t& pura2) {
    if (s_.board[s_.pos2 + pura2].kind != 0) s_.hitFlag = 2;
}

void Game::hanteib(std::int16_t& pura1, std::int16_t& /*pura2*/) {
    if (s_.board[s_.pos1 + pura1].kind != 0) s_.hitFlag = 1;
}

void Game::hanteic(std::int16_t& pura1, std::int16_t& pura2) {
    hanteib(pura1, pura2);
    hanteia(pura1, pura2);
}

// Only kind travels; dir and done stay with the cell.
void Game::moveBlock(std::int16_t& pos, std::int16_t& pura) {
    if (pura == 0) return;
    s_.board[pos + pura].kind = s_.board[pos].kind;
    s_.board[pos].kind = 0;
    pos = static_cast<std::int16_t>(pos + pura);
    pura = 0;
}

void Game::harituke1(std::int16_t& pura1, std::int16_t& pura2) {
    w_.eraseCell(s_.pos1);
    w_.eraseCell(s_.pos2);
    moveBlock(s_.pos1, pura1);
    moveBlock(s_.pos2, pura2);
}

void Game::harituke2(std::int16_t& pura1, std::int16_t& pura2) {
    w_.eraseCell(s_.pos1);
    w_.eraseCell(s_.pos2);
    moveBlock(s_.pos2, pura2);
    moveBlock(s_.pos1, pura1);
}

// Block 1 is blocked: block 2 drops to rest, row by row within this call.
// Whether it comes to rest on a block or on the floor, the landing stops Time.
void Game::hantei1() {
    while (!inBottomRow(s_.pos2) && s_.board[s_.pos2 + kOneRowDown].kind == 0) {
        std::int16_t pura1 = 0;
        std::int16_t pura2 = kOneRowDown;
        harituke1(pura1, pura2);
        w_.drawPair();
    }
    land();
}

// Block 2 is blocked: block 1 drops to rest, as hantei1 does for block 2.
void Game::hantei2() {
    while (!inBottomRow(s_.pos1) && s_.board[s_.pos1 + kOneRowDown].kind == 0) {
        std::int16_t pura1 = kOneRowDown;
        std::int16_t pura2 = 0;
        harituke1(pura1, pura2);
        w_.drawPair();
    }
    land();
}

}  // namespace zuneko
