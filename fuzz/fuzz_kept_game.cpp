// Arbitrary bytes as the kept game (zuneko-game.ini): reading never fails,
// a game that reads writes out to text that reads back the same, and it
// plays on from where it stood (fall ticks, settle steps, every key) with no
// read or write past the board: the whole-state check lets through only
// states the core can play.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Game.h"
#include "KeptGame.h"

namespace {

using namespace zuneko;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

struct CountingKinds final : KindSource {
    std::uint8_t nextKind() override { return static_cast<std::uint8_t>(next++ % 8 + 1); }
    unsigned next = 0;
};

GameState placed() {
    GameState s;
    GameWindow window;
    CountingKinds kinds;
    Game(s, window, kinds).initBoard();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GameState places = placed();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto game = storage::keptGameFromText(text, places, why);
    check(game.has_value() || !why.empty(), "a refusal says why");
    if (!game) return 0;
    std::string again;
    const auto back = storage::keptGameFromText(storage::keptGameText(*game), places, again);
    check(back && back->state == game->state && back->play == game->play && back->challenge == game->challenge,
          "round trip");
    GameState s = game->state;
    GameWindow window;
    CountingKinds kinds;
    Game play(s, window, kinds);
    play.resume();
    static constexpr std::int16_t kCodes[] = {kKeyLeft, kKeyRight, kKeyDown, kKeySpace, kKeyUp};
    for (int step = 0; step < 400; ++step) {
        std::int16_t code = kCodes[step % 5];
        if (step % 3 == 0) play.keyDown(code);
        if (s.hant.on)
            play.settleStep();
        else
            play.fallTick();
    }
    return 0;
}
