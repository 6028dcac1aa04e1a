// Where the falling pair would come to rest: the fall tick's rules, run on
// two positions without touching the board.
#include "LandingGuide.h"

#include <cstdlib>

namespace zuneko {

namespace {

constexpr int kOneRowDown = kColumns;

bool onBoard(int index) { return index >= 0 && index < kCellCount; }
bool inBottomRow(int index) { return index + kOneRowDown >= kCellCount; }

bool sideBySideOrStacked(int pos1, int pos2) {
    const int gap = std::abs(pos1 - pos2);
    if (gap == kOneRowDown) return true;
    return gap == 1 && rowOf(pos1) == rowOf(pos2);
}

// Whether the cell below `pos` takes a block. The partner's own cell counts
// as free: in a stacked pair it moves out of the way in the same step.
bool freeBelow(const std::array<Cell, kCellCount>& board, int pos, int partner) {
    if (inBottomRow(pos)) return false;
    const int below = pos + kOneRowDown;
    return below == partner || board[below].kind == 0;
}

}  // namespace

LandingSpots landingSpots(const std::array<Cell, kCellCount>& board, int pos1, int pos2) {
    if (!onBoard(pos1) || !onBoard(pos2) || !sideBySideOrStacked(pos1, pos2)) return {};
    // Together while both can go on.
    while (freeBelow(board, pos1, pos2) && freeBelow(board, pos2, pos1)) {
        pos1 += kOneRowDown;
        pos2 += kOneRowDown;
    }
    // Then the free one alone; the blocked one has become its partner's floor
    // only when it lies beneath it, which freeBelow sees as a taken cell.
    const auto dropAlone = [&board](int pos) {
        while (!inBottomRow(pos) && board[pos + kOneRowDown].kind == 0) pos += kOneRowDown;
        return pos;
    };
    if (rowOf(pos1) == rowOf(pos2)) {
        if (freeBelow(board, pos1, pos2)) pos1 = dropAlone(pos1);
        if (freeBelow(board, pos2, pos1)) pos2 = dropAlone(pos2);
    }
    return {pos1, pos2};
}

bool pairFalling(const GameState& state) { return state.pairActive == 1 && state.inputLocked == kKeysFree; }

LandingSpots landingGuide(const GameState& state) {
    if (!pairFalling(state)) return {};
    const int pos1 = state.pos1;
    const int pos2 = state.pos2;
    if (!onBoard(pos1) || !onBoard(pos2) || state.board[pos1].kind == 0 || state.board[pos2].kind == 0) return {};
    return landingSpots(state.board, pos1, pos2);
}

}  // namespace zuneko
