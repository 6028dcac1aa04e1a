// Speed of the settle and of a whole game, with a window that does nothing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Game.h"
#include "Replay.h"
#include "SilentWindow.h"

namespace zuneko {
namespace {

class CycleKinds final : public KindSource {
public:
    explicit CycleKinds(std::vector<std::uint8_t> kinds) : kinds_(std::move(kinds)) {}
    std::uint8_t nextKind() override {
        const std::uint8_t k = kinds_[next_];
        next_ = next_ + 1 == kinds_.size() ? 0 : next_ + 1;
        return k;
    }
    void restart() { next_ = 0; }

private:
    std::vector<std::uint8_t> kinds_;
    std::size_t next_ = 0;
};

// Every cell of rows 1-19 filled at random, a quarter of the darts flying:
// bursts, launches, strikes and flights on every busy step.
GameState busyBoard() {
    GameState s;
    std::mt19937 random(2024);
    for (int i = kColumns; i < kCellCount; ++i) {
        Cell& c = s.board[i];
        c.kind = static_cast<std::uint8_t>(1 + random() % 8);
        if (isDart(c.kind) && random() % 4 == 0) c.dir = static_cast<std::uint8_t>(1 + random() % 8);
    }
    return s;
}

// The state before each busy step of the settle that starts from `start`.
std::vector<GameState> busySteps(const GameState& start) {
    std::vector<GameState> steps;
    GameState s = start;
    SilentWindow window;
    CycleKinds kinds({1});
    Game game(s, window, kinds);
    s.hant.on = true;
    while (true) {
        const GameState before = s;
        game.settleStep();
        if (!s.hant.on) break;
        steps.push_back(before);
    }
    return steps;
}

// Runs `work` once per iteration on successive copies of `states`; the
// copies are refreshed outside the timed region once all have been used.
template <typename Work>
void overCopies(benchmark::State& bench, const std::vector<GameState>& states, Work work) {
    constexpr std::size_t kBatch = 128;
    std::vector<GameState> batch(kBatch);
    auto refill = [&] {
        for (std::size_t i = 0; i < kBatch; ++i) batch[i] = states[i % states.size()];
    };
    refill();
    SilentWindow window;
    CycleKinds kinds({1});
    std::size_t next = 0;
    for (auto _ : bench) {
        if (next == kBatch) {
            bench.PauseTiming();
            refill();
            next = 0;
            bench.ResumeTiming();
        }
        Game game(batch[next++], window, kinds);
        work(game);
    }
}

void settleStep_busyBoard(benchmark::State& bench) {
    static const std::vector<GameState> steps = busySteps(busyBoard());
    overCopies(bench, steps, [](Game& game) { game.settleStep(); });
    bench.counters["busySteps"] = static_cast<double>(steps.size());
}
BENCHMARK(settleStep_busyBoard);

// The scan over a full board that holds no work: it reads every cell of
// rows 1-19 and changes nothing.
void kesihan_scan(benchmark::State& bench) {
    GameState s;
    for (int i = 0; i < kCellCount; ++i) s.board[i].kind = static_cast<std::uint8_t>(1 + (i / kColumns) % 4);
    SilentWindow window;
    CycleKinds kinds({1});
    Game game(s, window, kinds);
    for (auto _ : bench) benchmark::DoNotOptimize(game.kesihan());
}
BENCHMARK(kesihan_scan);

// One gravity pass over a board that is half holes.
void tumekomi_pass(benchmark::State& bench) {
    GameState s;
    std::mt19937 random(7);
    for (Cell& c : s.board) c.kind = random() % 2 ? static_cast<std::uint8_t>(1 + random() % 8) : 0;
    overCopies(bench, {s}, [](Game& game) { benchmark::DoNotOptimize(game.tumekomi()); });
}
BENCHMARK(tumekomi_pass);

// A whole game of 200 pairs at the advanced level, played by a script: pairs
// of balloons go down in turn into columns 0, 2, 4, 6 and 8, and the next
// pair brings their matching darts on top, so each landing sets off bursts,
// launches and flights. Every pair falls by the timer and settles fully.
void game_200pairs(benchmark::State& bench) {
    constexpr int kPairs = 200;
    CycleKinds kinds({1, 2, 5, 6, 3, 4, 7, 8, 2, 3, 6, 7, 4, 1, 8, 5});
    long firings = 0;
    std::int64_t erased = 0;
    for (auto _ : bench) {
        GameState s;
        s.level = kLevelAdvanced;
        SilentWindow window;
        kinds.restart();
        Game game(s, window, kinds);
        game.initBoard();
        game.rollNext();
        game.beginGame();
        int pairs = 0;
        while (true) {
            if (s.hant.on) {
                game.settleStep();
            } else if (s.time.on) {
                if (s.pairActive == 0 && pairs == kPairs) break;
                const bool spawning = s.pairActive == 0;
                game.fallTick();
                if (spawning) {
                    const int column = 2 * ((pairs / 2) % 5);
                    ++pairs;
                    for (int c = columnOf(s.pos1); c != column; c += c < column ? 1 : -1) {
                        std::int16_t key = c < column ? kKeyRight : kKeyLeft;
                        game.keyDown(key);
                    }
                }
            } else {
                bench.SkipWithError("the game ended before its 200 pairs");
                break;
            }
            ++firings;
        }
        erased = s.erased;
        benchmark::DoNotOptimize(s);
    }
    bench.counters["firings"] = static_cast<double>(firings) / static_cast<double>(bench.iterations());
    bench.counters["erased"] = static_cast<double>(erased);
}
BENCHMARK(game_200pairs)->Unit(benchmark::kMicrosecond);

// What recording adds to each call of a game (target: <= 1 us per recorded
// event, the time of one iteration): the recorder's look before and after
// the call, on a busy board, the calls themselves left out. Fall ticks, keys
// and settle steps in turn.
void recorder_perEvent(benchmark::State& bench) {
    GameState s = busyBoard();
    SilentWindow window;
    ReplayRecorder recorder;
    recorder.gameBegun(s, window);
    static constexpr CoreCall kCalls[] = {CoreCall::fallTick, CoreCall::key, CoreCall::fallTick, CoreCall::settleStep};
    std::size_t n = 0;
    for (auto _ : bench) {
        const CoreCall call = kCalls[n++ % 4];
        recorder.beforeCall(call, call == CoreCall::key ? kKeyLeft : 0, s, window);
        s.pos1 = static_cast<std::int16_t>(n % 190);  // as a call changes the core
        recorder.afterCall(s, window);
    }
}
BENCHMARK(recorder_perEvent);

}  // namespace
}  // namespace zuneko

BENCHMARK_MAIN();
