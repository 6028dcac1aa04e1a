#pragma once
#include <cstdint>

#include "GameState.h"
#include "GameWindow.h"

namespace zuneko {

// The calls that move a game on: the fall timer's tick, the settle timer's
// tick, a key, the hard drop.
enum class CoreCall { fallTick, settleStep, key, hardDrop };

// Watches the game at the core's boundary: each call that comes in from
// outside (before it runs and once it has returned, as the outermost call),
// every kind drawn for the preview, and the events of a game. A recorder of
// replays is one. Every operation is empty by default.
class GameObserver {
public:
    virtual ~GameObserver() = default;

    // beginGame has run: a new game starts in `state`.
    virtual void gameBegun(const GameState&, const GameWindow&) {}
    virtual void beforeCall(CoreCall, std::int16_t /*keyCode*/, const GameState&, const GameWindow&) {}
    virtual void afterCall(const GameState&, const GameWindow&) {}
    virtual void kindDrawn(std::uint8_t /*kind*/) {}
    // The falling pair has come to rest.
    virtual void landed() {}
    // A spawn found an entry cell taken: before the window hears of it, and
    // once the window's game over has returned (the spawn then goes on).
    virtual void gameOver(const GameState&, const GameWindow&) {}
    virtual void gameOverShown(const GameState&, const GameWindow&) {}
};

}  // namespace zuneko
