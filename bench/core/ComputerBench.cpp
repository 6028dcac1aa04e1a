// The computer player: how long one decision takes (about 1 ms: every place
// of the pair tried and probed for the chains it leaves ready, the best again
// with the next pair, within a budget of settle steps), and the mean score of
// its whole games at each level beside a plain player's. The figures of 200
// games a level: bench/autoplay_figures.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "AutoGame.h"
#include "ComputerGame.h"
#include "LandingGuide.h"

namespace zuneko {
namespace {

// The state at every spawn of a few whole games of the computer player, as
// it found them: boards of every height and make.
std::vector<GameState> spawnStates() {
    std::vector<GameState> states;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        test::ComputerGame g(2, seed);
        auto& [s, w, kinds, game, computer] = g;
        while (!w.over && states.size() < 3000) {
            if (s.hant.on) {
                game.settleStep();
                continue;
            }
            game.fallTick();
            if (!pairFalling(s) || s.pos1 != kEntryCell1 || s.pos2 != kEntryCell2) continue;
            states.push_back(s);
            for (int press = 0; press < 100 && pairFalling(s); ++press) {
                const GameState before = s;
                computer.play(game, s.time.interval);
                if (pairFalling(s) && s.pos1 == before.pos1 && s.pos2 == before.pos2) game.fallTick();
            }
        }
    }
    return states;
}

double threadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// One decision: every place of the falling pair tried and probed, the best
// again with the next pair. Target: about 1 ms.
void ComputerPlayer_choose(benchmark::State& bench) {
    static const std::vector<GameState> states = spawnStates();
    const ComputerPlayer computer(kAutoKeyIntervalMs);
    std::size_t next = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(computer.choose(states[next], 100));
        next = next + 1 == states.size() ? 0 : next + 1;
    }
    bench.counters["states"] = static_cast<double>(states.size());
    // The slowest of the states, in the thread's own CPU time (a busy
    // machine lengthens the wall-clock time).
    // Each state's best of three, which a moment's disturbance does not lengthen.
    double worst = 0;
    for (const GameState& s : states) {
        double fastest = 1e9;
        for (int run = 0; run < 3; ++run) {
            const double start = threadCpuUs();
            benchmark::DoNotOptimize(computer.choose(s, 100));
            fastest = std::min(fastest, threadCpuUs() - start);
        }
        worst = std::max(worst, fastest);
    }
    bench.counters["worstCpuUs"] = worst;
}
BENCHMARK(ComputerPlayer_choose)->Unit(benchmark::kMicrosecond);

// Whole headless games at a level (the argument), the computer's and the
// plain player's, on the same seeds: their mean scores side by side.
void autoplay_meanScore(benchmark::State& bench) {
    const int level = static_cast<int>(bench.range(0));
    constexpr int kGames = 20;
    double computer = 0;
    double plain = 0;
    double pairs = 0;
    for (auto _ : bench) {
        computer = plain = pairs = 0;
        for (int i = 1; i <= kGames; ++i) {
            const std::uint32_t seed = autoGameSeed(1, i);
            const AutoGameResult c = playAutoGame(level, seed, AutoPlayer::computer);
            computer += static_cast<double>(c.score);
            pairs += static_cast<double>(c.pairs);
            plain += static_cast<double>(playAutoGame(level, seed, AutoPlayer::plain).score);
        }
    }
    bench.counters["computerMean"] = computer / kGames;
    bench.counters["plainMean"] = plain / kGames;
    bench.counters["ratio"] = plain > 0 ? computer / plain : 0;
    bench.counters["computerPairs"] = pairs / kGames;
}
BENCHMARK(autoplay_meanScore)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zuneko
