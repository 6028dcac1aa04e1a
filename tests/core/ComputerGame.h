#pragma once
#include <cstdint>

#include "ClockSeededKinds.h"
#include "ComputerPlayer.h"
#include "Game.h"
#include "SilentWindow.h"

namespace zuneko::test {

// A whole game of the computer player with no window, begun on kinds drawn
// from `seed` at `level` and waiting for its first fall tick; the caller
// drives it tick by tick. The core's tests and the benchmarks play on it.
struct ComputerGame {
    GameState s;
    SilentWindow w;
    ClockSeededKinds kinds;
    Game game{s, w, kinds};
    ComputerPlayer computer;

    ComputerGame(int level, std::uint32_t seed) : kinds(seed) {
        s.level = static_cast<std::uint8_t>(level);
        game.initBoard();
        game.rollNext();
        game.beginGame();
    }
    ComputerGame(const ComputerGame&) = delete;
    ComputerGame& operator=(const ComputerGame&) = delete;
};

}  // namespace zuneko::test
