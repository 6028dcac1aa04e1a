#pragma once
#include <cstdint>

#include "GameState.h"
#include "GameWindow.h"
#include "KindSource.h"

namespace zuneko {

// Virtual-key codes the key handler acts on.
inline constexpr std::int16_t kKeySpace = 32;
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;

// The level the check marks give: 1 advanced (zyou), 2 intermediate (tyuu),
// 3 beginner (syok, or no mark at all). No side effect.
int markedLevel(const GameWindow& window);

// The rules of the game. Holds no state of its own: it works on a GameState
// and reaches timers, labels, marks and drawing through a GameWindow.
class Game {
public:
    Game(GameState& state, GameWindow& window, KindSource& kinds)
        : s_(state), w_(window), kinds_(kinds) {}

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }

    // Board and preview (board.cpp)
    void initBoard();
    void rollNext();

    // Falling pair (FallingPair.cpp)
    void fallTick();  // the Timer handler of Time
    void copnext();
    char levelDigit();  // '1', '2' or '3'; sets the interval of Time to the level's base
    void hanteia(std::int16_t& pura1, std::int16_t& pura2);
    void hanteib(std::int16_t& pura1, std::int16_t& pura2);
    void hanteic(std::int16_t& pura1, std::int16_t& pura2);
    void harituke1(std::int16_t& pura1, std::int16_t& pura2);
    void harituke2(std::int16_t& pura1, std::int16_t& pura2);
    void hantei1();
    void hantei2();

    // Player control (PlayerControl.cpp)
    void keyDown(std::int16_t& code, std::int16_t shift);  // sets code to 0 when consumed
    void mawasi1();
    void mawasi2();

    // Settling (Settle.cpp)
    void settleStep();  // the Timer handler of Hant
    std::uint8_t kesihan();
    void dele(std::uint8_t& kesi);
    std::int16_t tumekomi();

private:
    GameState& s_;
    GameWindow& w_;
    KindSource& kinds_;
};

}  // namespace zuneko
