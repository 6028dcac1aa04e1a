#pragma once
#include <cstdint>
#include <limits>

#include "GameObserver.h"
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

// Fall intervals (ms) of the three levels, and the floor of the speed-up.
inline constexpr int kFallIntervalAdvanced = 100;
inline constexpr int kFallIntervalIntermediate = 500;
inline constexpr int kFallIntervalBeginner = 1000;
inline constexpr int kSpeedUpStep = 10;
inline constexpr int kSpawnsPerSpeedUp = 5;

// The largest interval the window's timers take (ms).
inline constexpr int kTimerMaxInterval = std::numeric_limits<std::int32_t>::max();

// The interval the settle timer gets for a given animInterval: animInterval
// itself within [1, kTimerMaxInterval], else the nearer bound.
int settleTimerInterval(std::int32_t animInterval);

// The level played: 1 advanced (zyou), 2 intermediate (tyuu), 3 beginner
// (syok, or no level ticked at all).
int markedLevel(const GameState& state);

// The level code the settings file keeps: as markedLevel, but 0 when no
// level item is ticked at all.
int levelCode(const GameState& state);

// The level's digit, '1' (advanced), '2' or '3' (beginner), which names its
// ranking file.
char levelDigit(const GameState& state);

// The fall interval a game of the marked level begins with (ms).
int levelFallInterval(const GameState& state);

// The rules of the game. Holds no state of its own: it works on a GameState,
// clocks included, and reaches labels and drawing through a GameWindow.
class Game {
public:
    Game(GameState& state, GameWindow& window, KindSource& kinds) : s_(state), w_(window), kinds_(kinds) {}

    GameState& state() { return s_; }
    // The observer of the calls from outside (one at most; none by default).
    void setObserver(GameObserver* observer) { observer_ = observer; }
    const GameState& state() const { return s_; }

    // What the next spawn adds to the score: the square of the balloons
    // burst since the last spawn (FallingPair.cpp).
    std::int64_t pendingScore() const;

    // Board and preview (Board.cpp)
    void initBoard();
    void rollNext();

    // The core's share of a click on the start item that begins a new game
    // (GameStart.cpp): fall interval from the level, score and erased count 0
    // (both shown), prevErased 0, Time enabled, keys unlocked. Menu captions
    // and enabled flags stay with the window.
    void beginGame();
    // A pause stops both clocks and locks the keys, noting what it stopped;
    // the resume brings back exactly that (GameStart.cpp). Neither does
    // anything twice in a row.
    void pause();
    void resume();
    // The game over and the abort: both clocks stopped, the keys locked, no
    // pause to come back from.
    void halt();

    // Falling pair (FallingPair.cpp)
    void fallTick();  // the Timer handler of Time

    // Player control (PlayerControl.cpp)
    void keyDown(std::int16_t& code);  // sets code to 0 when consumed
    // The drop key (HardDrop.cpp): the pair lands at once and the turn ends
    // with the settle it sets off.
    void hardDrop();

    // Settling (Settle.cpp)
    void settleStep();  // the Timer handler of Hant
    // The burst scan and the gravity pass of one step, each 1 when it found
    // work (public for the benchmarks).
    std::uint8_t kesihan();
    std::int16_t tumekomi();

private:
    // The steps of the rules, each called only from within the core.
    void copnext();  // the spawn
    void hanteia(std::int16_t& pura1, std::int16_t& pura2);
    void hanteib(std::int16_t& pura1, std::int16_t& pura2);
    void hanteic(std::int16_t& pura1, std::int16_t& pura2);
    // The tests of a move one row down, by how the pair stands (fall tick and soft drop).
    void testOneRowDown(std::int16_t& pura1, std::int16_t& pura2);
    void harituke1(std::int16_t& pura1, std::int16_t& pura2);
    void harituke2(std::int16_t& pura1, std::int16_t& pura2);
    // Both blocks moved one row down, the lower one first.
    void moveOneRowDown(std::int16_t& pura1, std::int16_t& pura2);
    void hantei1();
    void hantei2();
    void mawasi1();
    void mawasi2();
    void dele(std::uint8_t& kesi);

    void land();                                             // the pair has come to rest: hand over to the settle timer
    void moveBlock(std::int16_t& pos, std::int16_t& pura);   // one block of harituke1/2
    void launchNeighbours(int p);                            // the darts around a bursting balloon
    void stepDart(int p, std::int16_t& a, std::int16_t& b);  // one flight step of the dart in p
    // The key actions of keyDown; each returns false when the handler stops.
    bool shiftKey(std::int16_t& code, std::int16_t pura);  // Left (pura -1) or Right (+1)
    bool softDropPass(std::int16_t& code);                 // one of the two passes of Down
    bool turnKey(std::int16_t& code);                      // Space, and Up
    // Tells the observer of one call from outside, before it runs and once it
    // has returned; calls made within it (the hard drop's keys) are its own.
    class Observed {
    public:
        Observed(Game& game, CoreCall call, std::int16_t code);
        ~Observed();

    private:
        Game& game_;
        bool outermost_;
    };

    GameState& s_;
    GameWindow& w_;
    KindSource& kinds_;
    GameObserver* observer_ = nullptr;
    int callDepth_ = 0;
};

}  // namespace zuneko
