// Probing a settled board for the chains it holds ready, by the settle's own
// steps on copies of it.
#include "ChainProbe.h"

#include <algorithm>

#include "Game.h"
#include "SilentWindow.h"

namespace zuneko {

namespace {

// A probe's settle never spawns, so it draws no kind.
class NoKinds final : public KindSource {
public:
    std::uint8_t nextKind() override { return 1; }
};

// A chain of every balloon on the board ends well within this many steps;
// the guard only keeps a probe from running on.
constexpr int kMostProbeSteps = 400;

// The top block of a column below row 0 (a balloon struck in row 0 would
// wait for the packing, and a column that reaches row 0 ends the game at
// the entry anyway); -1 for an empty column.
int topOf(const GameState& s, int column) {
    for (int row = 1; row < kRows; ++row) {
        const int index = row * kColumns + column;
        if (s.board[index].kind != 0) return index;
    }
    return -1;
}

// The columns where two boards differ.
unsigned columnsChanged(const GameState& a, const GameState& b) {
    unsigned columns = 0;
    for (int row = 0; row < kRows; ++row) {
        const int first = row * kColumns;
#pragma GCC unroll 10
        for (int column = 0; column < kColumns; ++column) {
            if (a.board[first + column].kind != b.board[first + column].kind) columns |= 1u << column;
        }
    }
    return columns;
}

// The balloons that the burst of the balloon in `index` sets off, itself
// included; the columns it changed go to `touched`.
int burstsFrom(const GameState& settled, int index, int& steps, unsigned& touched) {
    GameState copy = settled;
    SilentWindow window;
    NoKinds kinds;
    Game game(copy, window, kinds);
    copy.fuuse = true;  // nothing to draw cell by cell
    copy.board[index].dir = 1;
    copy.hant.on = true;
    for (int step = 0; step < kMostProbeSteps && copy.hant.on; ++step, ++steps) game.settleStep();
    touched = columnsChanged(settled, copy);
    return static_cast<int>(copy.erased - settled.erased);
}

int probeColumn(const GameState& settled, int column, int& steps, unsigned& touched) {
    touched = 0;
    const int top = topOf(settled, column);
    if (top < 0 || !isBalloon(settled.board[top].kind)) return 0;
    return burstsFrom(settled, top, steps, touched);
}

}  // namespace

int ChainProbe::most() const { return *std::max_element(bursts.begin(), bursts.end()); }

int ChainProbe::ready() const {
    return static_cast<int>(std::count_if(bursts.begin(), bursts.end(), [](int b) { return b >= 2; }));
}

ChainProbe probeChains(const GameState& settled, int& steps, unsigned columns) {
    ChainProbe probe;
    reprobeColumns(probe, settled, steps, columns);
    return probe;
}

void reprobeColumns(ChainProbe& probe, const GameState& settled, int& steps, unsigned columns) {
    for (int column = 0; column < kColumns; ++column) {
        if ((columns >> column & 1u) != 0)
            probe.bursts[column] = probeColumn(settled, column, steps, probe.touched[column]);
    }
}

}  // namespace zuneko
