// Replays: a recorded game played again in a fresh core comes out the same,
// call for call; the bytes stay small and bad bytes are refused.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "ClockSeededKinds.h"
#include "Replay.h"
#include "../TestWindow.h"

namespace zuneko {
namespace {

using test::TestWindow;

// Passes everything on to the recorder and keeps the core's fingerprint
// after every call.
struct PrintingObserver : GameObserver {
    explicit PrintingObserver(ReplayRecorder& r) : recorder(r) {}
    void gameBegun(const GameState& s, const GameWindow& w) override { recorder.gameBegun(s, w); }
    void beforeCall(CoreCall c, std::int16_t code, const GameState& s, const GameWindow& w) override {
        recorder.beforeCall(c, code, s, w);
    }
    void afterCall(const GameState& s, const GameWindow& w) override {
        recorder.afterCall(s, w);
        prints.push_back(fingerprint(snapshotOf(s)));
    }
    void kindDrawn(std::uint8_t k) override { recorder.kindDrawn(k); }
    void landed() override { recorder.landed(); }
    void gameOver(const GameState& s, const GameWindow& w) override { recorder.gameOver(s, w); }
    void gameOverShown(const GameState& s, const GameWindow& w) override { recorder.gameOverShown(s, w); }
    ReplayRecorder& recorder;
    std::vector<std::uint64_t> prints;
};

// The game window's game over: keys locked, both clocks stopped; and here
// a new fall interval, so that every kind of change is seen.
struct GameOverWindow : TestWindow {
    explicit GameOverWindow(GameState& s) : TestWindow(s), state(s) {}
    void endgame() override {
        TestWindow::endgame();
        state.inputLocked = 1;
        state.time = {false, 777};
        state.hant.on = false;
    }
    GameState& state;
};

// A game played at random through the core's calls, with changes from
// outside between them when asked (a pause's lock, options ticked, the
// settle interval, blocks put), recorded to its end.
struct RecordedGame {
    GameState state;
    GameOverWindow window{state};
    ClockSeededKinds kinds;
    Game game{state, window, kinds};
    std::int64_t clockMs = 0;
    std::optional<ReplayRecorder::Finished> finished;
    ReplayRecorder recorder{[this](ReplayRecorder::Finished&& f) { finished = std::move(f); },
                            [this] { return clockMs; }};
    PrintingObserver observer{recorder};
    std::int64_t ticks = 0;

    RecordedGame(std::uint32_t seed, int level, bool outsideChanges, int keyPercent = 30, int dropPercent = 3)
        : kinds(seed) {
        std::mt19937 rng(seed);
        game.initBoard();
        game.rollNext();
        game.setObserver(&observer);
        state.level = static_cast<std::uint8_t>(level);
        state.animInterval = static_cast<std::int32_t>(rng() % 50);
        game.beginGame();
        window.log.clear();  // the replay begins with the game as it was begun
        for (int n = 0; n < 200000 && !finished; ++n) {
            clockMs += rng() % 40;
            const int r = static_cast<int>(rng() % 100);
            if (r < keyPercent) {
                static constexpr std::int16_t kCodes[] = {37, 39, 40, 32, 38, 65};
                std::int16_t code = kCodes[rng() % 6];
                game.keyDown(code);
            } else if (r < keyPercent + dropPercent) {
                game.hardDrop();
            } else if (outsideChanges && r < keyPercent + dropPercent + 3) {
                switch (rng() % 5) {
                case 0: state.inputLocked = static_cast<std::int16_t>(rng() % 2); break;
                case 4:
                    if (state.pause.paused)
                        game.resume();
                    else
                        game.pause();
                    break;
                case 1: state.fuuse = !state.fuuse; break;
                case 2:
                    state.animInterval = static_cast<std::int32_t>(rng() % 30);
                    state.practiceFloor = static_cast<std::int32_t>(rng() % 2 * 50);
                    break;
                case 3: state.board[100 + rng() % 100].kind = static_cast<std::uint8_t>(1 + rng() % 8); break;
                }
            } else {
                ++ticks;
                if (state.hant.on)
                    game.settleStep();
                else
                    game.fallTick();
            }
        }
    }
};

TEST(Replay, AGamePlayedAgainComesOutTheSameCallForCall) {
    struct Case {
        std::uint32_t seed;
        int level;
        bool outside;
    };
    for (const Case c : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, true}, Case{4, 1, true}, Case{5, 2, true},
                         Case{6, 3, false}, Case{7, 1, true}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        RecordedGame played(c.seed, c.level, c.outside);
        ASSERT_TRUE(played.finished) << "the game ended";
        EXPECT_TRUE(played.finished->gameOver);
        EXPECT_EQ(played.finished->level, c.level);
        const ReplaySummary& recorded = played.finished->summary;
        EXPECT_EQ(recorded.score, played.state.score);
        EXPECT_EQ(recorded.bursts, played.state.erased);
        EXPECT_GT(recorded.pairs, 0);
        EXPECT_EQ(recorded.pairs, played.recorder.landings());

        ReplayPlayer player;
        ASSERT_TRUE(player.load(played.finished->replay));
        TestWindow display(player.state());
        player.setDisplay(&display);
        EXPECT_EQ(player.recorded(), recorded);
        std::vector<std::uint64_t> prints;
        while (!player.finished()) {
            player.step();
            prints.push_back(fingerprint(player.snapshot()));
        }
        // The last call's print is the end: the game over comes inside it.
        EXPECT_EQ(prints, played.observer.prints);
        // and its display is drawn as the game's window was, cell for cell.
        EXPECT_EQ(display.log, played.window.log);
        EXPECT_TRUE(player.same());
        EXPECT_EQ(player.summary(), recorded);
    }
}

TEST(Replay, TheLongestChainIsTheMostBalloonsOfOneLanding) {
    GameState state;
    TestWindow window{state};
    test::CycleKinds kinds{1, 5};  // a balloon with its dart above it
    Game game{state, window, kinds};
    std::optional<ReplayRecorder::Finished> finished;
    ReplayRecorder recorder([&](ReplayRecorder::Finished&& f) { finished = std::move(f); });
    game.initBoard();
    game.rollNext();
    game.setObserver(&recorder);
    game.beginGame();
    for (int n = 0; n < 100000 && !finished; ++n) {
        if (state.hant.on)
            game.settleStep();
        else
            game.fallTick();
    }
    ASSERT_TRUE(finished);
    // Every pair falls side by side and never bursts: no chain at all.
    EXPECT_EQ(finished->summary.longestChain, 0);
    EXPECT_EQ(finished->summary.bursts, 0);
}

TEST(Replay, AGameClearedFromOutsideIsKeptOnlyAfterALanding) {
    for (const bool landed : {false, true}) {
        SCOPED_TRACE(landed ? "after a landing" : "before any landing");
        GameState state;
        TestWindow window{state};
        ClockSeededKinds kinds(9);
        Game game{state, window, kinds};
        std::optional<ReplayRecorder::Finished> finished;
        ReplayRecorder recorder([&](ReplayRecorder::Finished&& f) { finished = std::move(f); });
        game.initBoard();
        game.setObserver(&recorder);
        game.beginGame();
        game.fallTick();  // the spawn
        if (landed) game.hardDrop();
        for (int n = 0; landed && n < 5; ++n) game.fallTick();
        recorder.clear();
        EXPECT_FALSE(recorder.recording());
        ASSERT_EQ(finished.has_value(), landed);
        if (!landed) continue;
        EXPECT_FALSE(finished->gameOver);
        ReplayPlayer player;
        ASSERT_TRUE(player.load(finished->replay));
        player.playToEnd();
        EXPECT_TRUE(player.same());
    }
}

TEST(Replay, TenMinutesOfPlayTakeWellUnder64KB) {
    // Keys about three a second and the fastest fall: more calls in ten
    // minutes than any player makes.
    std::int64_t longestMs = 0;
    std::size_t bytesPerTenMinutes = 0;
    for (std::uint32_t seed = 10; seed < 16; ++seed) {
        RecordedGame played(seed, 1, false, 8);
        ASSERT_TRUE(played.finished);
        const auto& f = *played.finished;
        longestMs = std::max(longestMs, f.summary.playedMs);
        const double tenMinutes = 600000.0 / static_cast<double>(std::max<std::int64_t>(1, f.summary.playedMs));
        bytesPerTenMinutes = std::max(bytesPerTenMinutes, static_cast<std::size_t>(f.replay.size() * tenMinutes));
    }
    EXPECT_GT(longestMs, 10000);
    EXPECT_LT(bytesPerTenMinutes, 64u * 1024u / 2);
}

TEST(Replay, BytesThatAreNoReplayAreRefused) {
    RecordedGame played(21, 2, true);
    ASSERT_TRUE(played.finished);
    const std::vector<std::uint8_t>& good = played.finished->replay;
    ReplayPlayer player;
    // Every cut of a good replay, and every single byte changed in its head.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_FALSE(player.load(std::span(good.data(), size))) << "cut at " << size;
        EXPECT_TRUE(player.finished());
    }
    std::mt19937 rng(5);
    for (int n = 0; n < 2000; ++n) {
        std::vector<std::uint8_t> bad = good;
        bad[rng() % bad.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        if (player.load(bad)) player.playToEnd();  // plays or is refused, never crashes
    }
    EXPECT_FALSE(player.load(std::vector<std::uint8_t>{'Z', 'R', 'P', kRulesVersion, 0, 0}));
}

// A replay carries the version of the rules it was recorded under. One of
// rules 1 (its drops were soft drops) plays the same under these rules; one
// of later rules, or a rules-1 replay that holds a hard drop, is refused.
TEST(Replay, PlaysTheRulesItWasRecordedUnder) {
    RecordedGame withDrops(31, 3, false);
    ASSERT_TRUE(withDrops.finished);
    std::vector<std::uint8_t> bytes = withDrops.finished->replay;
    ASSERT_EQ(bytes[3], kRulesVersion);
    ReplayPlayer player;
    bytes[3] = kRulesVersion + 1;
    EXPECT_FALSE(player.load(bytes)) << "newer rules";
    bytes[3] = 1;
    EXPECT_FALSE(player.load(bytes)) << "a hard drop under rules 1";

    RecordedGame softOnly(32, 3, false, 30, 0);
    ASSERT_TRUE(softOnly.finished);
    bytes = softOnly.finished->replay;
    bytes[3] = 1;
    ASSERT_TRUE(player.load(bytes));
    player.playToEnd();
    EXPECT_TRUE(player.same()) << "a game of rules 1 plays and ends as it was recorded";
}

}  // namespace
}  // namespace zuneko
