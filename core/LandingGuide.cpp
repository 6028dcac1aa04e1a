// Where the falling pair would come to rest: the fall tick itself, run on a
// copy of the game with a window that shows nothing.
#include "LandingGuide.h"

#include <cstdlib>

#include "Game.h"
#include "SilentWindow.h"

namespace zuneko {

namespace {

bool onBoard(int index) { return index >= 0 && index < kCellCount; }

bool sideBySideOrStacked(int pos1, int pos2) {
    const int gap = std::abs(pos1 - pos2);
    if (gap == kColumns) return true;
    return gap == 1 && rowOf(pos1) == rowOf(pos2);
}

// The fall ticks of the copy never spawn (the pair is active until it
// lands), so they draw no kind.
class NoKinds final : public KindSource {
public:
    std::uint8_t nextKind() override { return 0; }
};

}  // namespace

bool pairFalling(const GameState& state) { return state.pairActive == 1 && state.inputLocked == kKeysFree; }

LandingSpots landingGuide(const GameState& state) {
    if (!pairFalling(state)) return {};
    const int pos1 = state.pos1;
    const int pos2 = state.pos2;
    if (!onBoard(pos1) || !onBoard(pos2) || state.board[pos1].kind == 0 || state.board[pos2].kind == 0) return {};
    if (!sideBySideOrStacked(pos1, pos2)) return {};
    GameState copy = state;
    copy.time.on = true;
    copy.hant.on = false;
    SilentWindow silent;
    NoKinds kinds;
    Game game(copy, silent, kinds);
    // Each tick lowers the pair a row or lands it; the well's depth bounds
    // the ticks besides.
    for (int tick = 0; tick <= kRows && !copy.hant.on; ++tick) game.fallTick();
    if (!copy.hant.on) return {};
    return {copy.pos1, copy.pos2};
}

}  // namespace zuneko
