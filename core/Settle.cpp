// The settle step, the burst scan, processing one cell and the
// gravity pass.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Counts.h"
#include "Game.h"

namespace zuneko {

namespace {
constexpr int kFirstScanned = kColumns;  // row 0 is never scanned

// Directions in dele's order of examining a balloon's neighbours, which is
// also their dir code: 1 up, 2 right, 3 down, 4 left, 5 up-left, 6 up-right,
// 7 down-right, 8 down-left.
constexpr std::uint8_t kFirstDir = 1;
constexpr std::uint8_t kLastDir = 8;

// Whether the cell in direction dir of p lies on the board. A burst never
// happens in row 0, so "above" needs no guard there; a dart's step tests it.
bool hasNeighbour(int p, std::uint8_t dir) {
    const int column = columnOf(p);
    const bool up = p >= kColumns;
    const bool down = p < kLastIndex + 1 - kColumns;
    switch (dir) {
    case 1: return up;
    case 2: return column != kLastColumn;
    case 3: return down;
    case 4: return column != 0;
    case 5: return up && column != 0;
    case 6: return up && column != kLastColumn;
    case 7: return column != kLastColumn && down;
    case 8: return column != 0 && down;
    default: return false;
    }
}

// Whether a cell is empty and still (no flight, no strike): kind and dir lie
// side by side, and one load reads both.
static_assert(offsetof(Cell, dir) == offsetof(Cell, kind) + 1);
bool idle(const Cell& cell) {
    std::uint16_t kindAndDir = 0;
    std::memcpy(&kindAndDir, reinterpret_cast<const unsigned char*>(&cell) + offsetof(Cell, kind), sizeof kindAndDir);
    return kindAndDir == 0;
}

// A dart flying up, up-left or up-right vanishes at row 0: it may move into
// an empty cell only from row 2 or lower.
bool mayEnterEmpty(int p, std::uint8_t dir) {
    const bool upward = dir == 1 || dir == 5 || dir == 6;
    return !upward || p >= 2 * kColumns;
}
}  // namespace

// The settle timer takes every animInterval from 1 ms up to its largest
// interval unchanged; below 1 ms it ticks every 1 ms, beyond its range at
// its largest interval.
int settleTimerInterval(std::int32_t animInterval) {
    return std::clamp<std::int32_t>(animInterval, 1, kTimerMaxInterval);
}

void Game::settleStep() {
    const Observed observed(*this, CoreCall::settleStep, 0);
    s_.time.on = false;
    s_.inputLocked = kKeysLocked;
    s_.pairActive = 0;

    bool active = false;
    if (kesihan() == 1) {
        Cell* const board = s_.board.data();
#pragma GCC unroll 8
        for (int index = 0; index < kCellCount; ++index) board[index].done = 0;
        active = true;
    }

    s_.hant = {true, settleTimerInterval(s_.animInterval)};

    if (!active && tumekomi() == 1) {
        active = true;
        if (!s_.tsume) w_.redrawAll();
    }
    if (!active) {
        s_.time.on = true;
        s_.hant.on = false;
        // A hard drop ended the turn: the next pair comes now, not a fall
        // interval later.
        if (s_.hardDropped) {
            s_.hardDropped = false;
            copnext();
        }
    }
}

// Descending order: a dart moves at most one cell a scan (its new cell is
// marked done), a dart set flying at a lower index than its balloon moves in
// the same scan, and a struck balloon bursts one step after the strike.
std::uint8_t Game::kesihan() {
    std::uint8_t result = 0;
    const Cell* const board = s_.board.data();
#pragma GCC unroll 5
    for (int index = kLastIndex; index >= kFirstScanned; --index) {
        // An empty cell with no flight to finish has nothing to do: most of
        // the well is empty, so the scan passes over it at once.
        if (idle(board[index])) continue;
        std::uint8_t kesi = static_cast<std::uint8_t>(index);
        const Cell& cell = s_.board[kesi];
        if (cell.kind != 0 && s_.board[kesi - kColumns].kind == cell.kind + 4) {
            if (cell.done != 1) dele(kesi);
            result = 1;
        }
        if (cell.dir != 0) {
            if (cell.done != 1) dele(kesi);
            result = 1;
        }
    }
    return result;
}

void Game::dele(std::uint8_t& kesi) {
    const int p = kesi;
    Cell& cell = s_.board[p];
    std::int16_t a = 0;  // where the block is afterwards, relative to p
    std::int16_t b = 0;  // which cell gets the done mark, relative to p
    const bool bursts = isBalloon(cell.kind);
    if (cell.kind == 0) {
        cell.dir = 0;
    } else if (bursts) {
        s_.erased = saturatingAdd(s_.erased, 1);
        w_.showErased(s_.erased);
        launchNeighbours(p);
        w_.clap();
    } else {
        stepDart(p, a, b);
        s_.board[p + b].done = 1;
    }
    cell.kind = 0;
    cell.dir = 0;
    if (s_.fuuse) return;
    // The settle leaves pos1 on the last cell it drew (under fuuse, the last
    // dart launched); the turn check (turnKey) and the driver read it there
    // until the next spawn.
    s_.pos1 = static_cast<std::int16_t>(p + a);
    w_.eraseCell(p);
    w_.drawCell(p + a);
    if (bursts) w_.drawBurst(p);
}

// Every resting dart around a bursting balloon flies off away from it, and
// is drawn with its flight picture at once, also under fuuse.
void Game::launchNeighbours(int p) {
    for (std::uint8_t dir = kFirstDir; dir <= kLastDir; ++dir) {
        if (!hasNeighbour(p, dir)) continue;
        const int n = p + kDirectionOffset[dir];
        Cell& neighbour = s_.board[n];
        if (isDart(neighbour.kind) && neighbour.dir == 0) {
            neighbour.dir = dir;
            s_.pos1 = static_cast<std::int16_t>(n);  // the last cell drawn, as in dele
            w_.drawCell(n);
        }
    }
}

// One step of a flying dart: it strikes its matching balloon, moves into an
// empty cell, or is blocked (also at the edge it flies towards). In every
// case the dart leaves p; dele empties it.
void Game::stepDart(int p, std::int16_t& a, std::int16_t& b) {
    const Cell& dart = s_.board[p];
    if (!hasNeighbour(p, dart.dir)) return;  // blocked by the edge
    const int t = p + kDirectionOffset[dart.dir];
    Cell& target = s_.board[t];
    if (target.kind == dart.kind - 4) {
        target.dir = 1;
        b = static_cast<std::int16_t>(t - p);
    } else if (target.kind == 0 && mayEnterEmpty(p, dart.dir)) {
        target.kind = dart.kind;
        target.dir = dart.dir;
        a = static_cast<std::int16_t>(t - p);
        b = a;
    }
}

std::int16_t Game::tumekomi() {
    std::int16_t result = 0;
    Cell* const board = s_.board.data();
#pragma GCC unroll 5
    for (int n = kLastIndex - kColumns; n >= 0; --n) {
        Cell& upper = board[n];
        Cell& lower = board[n + kColumns];
        if (upper.kind != 0 && lower.kind == 0) {
            lower.kind = upper.kind;
            lower.dir = upper.dir;
            upper.kind = 0;
            upper.dir = 0;
            result = 1;
        }
    }
    return result;
}

}  // namespace zuneko
