/*
 * Test doubles and a fixture that drive the game core without a real window. TestWindow turns each
 * GameWindow call into a line of text in `log` and reads the pair's positions from the same
 * GameState the game changes. CycleKinds hands out kinds from a fixed list in a loop, and put and
 * Rig::pair write cells and pair fields straight into the state. Rig declares its members so that
 * the state exists before the window and the game are built on it, and its constructor calls
 * initBoard before any test edits the board.
 */
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "Game.h"

namespace zuneko::test {

// A window that logs every call the core makes of it.
class TestWindow : public GameWindow {
public:
    explicit TestWindow(const GameState& state) : state_(state) {}

    void showScore(std::int64_t v) override { log.push_back("score " + std::to_string(v)); }
    void showErased(std::int64_t v) override { log.push_back("erased " + std::to_string(v)); }
    void drawPair() override {
        // Positions are read when the call is made, so the entry shows where the pair stands at
        // the moment the core draws it.
        log.push_back("draw " + std::to_string(state_.pos1) + " " + std::to_string(state_.pos2));
    }
    void drawCell(int index) override { log.push_back("cell " + std::to_string(index)); }
    void eraseCell(int index) override { log.push_back("erase " + std::to_string(index)); }
    void redrawAll() override { log.push_back("redraw"); }
    void drawBurst(int index) override { log.push_back("burst " + std::to_string(index)); }
    void endgame() override { log.push_back("endgame"); }
    void clap() override { log.push_back("clap"); }

    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }

    std::vector<std::string> log;

private:
    const GameState& state_;
};

// Kinds from a fixed list, over and over.
class CycleKinds : public KindSource {
public:
    CycleKinds(std::initializer_list<std::uint8_t> kinds) : kinds_(kinds) {}
    std::uint8_t nextKind() override {
        const std::uint8_t kind = kinds_[next_];
        // Wraps to the first kind after the last one, so the eight kinds of Rig repeat every eight
        // calls.
        next_ = (next_ + 1) % kinds_.size();
        return kind;
    }

private:
    std::vector<std::uint8_t> kinds_;
    std::size_t next_ = 0;
};

struct Block {
    int index;
    std::uint8_t kind;
    std::uint8_t dir = 0;
};

inline void put(GameState& s, std::initializer_list<Block> blocks) {
    for (const Block& b : blocks) {
        s.board[b.index].kind = b.kind;
        s.board[b.index].dir = b.dir;
    }
}

// A game with a logging window and a fixed kind cycle, board placed.
struct Rig {
    GameState state;
    TestWindow window{state};
    CycleKinds kinds{1, 5, 2, 6, 3, 7, 4, 8};
    Game game{state, window, kinds};

    Rig() { game.initBoard(); }

    // The pair as the spawn would leave it, anywhere on the board.
    void pair(int pos1, int pos2, std::uint8_t rotation, std::uint8_t kind1 = 1, std::uint8_t kind2 = 2) {
        state.pos1 = static_cast<std::int16_t>(pos1);
        state.pos2 = static_cast<std::int16_t>(pos2);
        state.rotation = rotation;
        state.pairActive = 1;
        state.board[pos1].kind = kind1;
        state.board[pos2].kind = kind2;
        state.time.on = true;
    }

    // Steps only while hant.on stays set, capped at `limit` so that a settling which never ends
    // cannot hang a test. It returns the steps taken, which equals limit when the cap stopped it.
    int settle(int limit = 1000) {
        int steps = 0;
        while (state.hant.on && steps < limit) {
            game.settleStep();
            ++steps;
        }
        return steps;
    }
};

}  // namespace zuneko::test
