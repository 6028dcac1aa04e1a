// Replays: a recorded game played again in a fresh core comes out the same,
// call for call; the bytes stay small and bad bytes are refused.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "ClockSeededKinds.h"
#include "Replay.h"
#include "../TestWindow.h"
#include "ReplayBytes.h"
#include "RulesVersion.h"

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

// The chain of the settle's own example: B1 bursts under D5 in the first
// step, D6 beside it flies left and strikes B2, which bursts in the fifth.
// Two balloons in two steps; a later landing that bursts two balloons in one
// step leaves the deepest landing as it was.
TEST(Replay, TheChainDepthIsTheStepsThatBurstInTheDeepestLanding) {
    test::Rig rig;
    GameState& s = rig.state;
    test::put(s, {{195, 1}, {185, 5}, {194, 6}, {190, 2}});
    GameTally tally;
    tally.begin();
    const auto settle = [&] {
        s.hant.on = true;
        while (s.hant.on) {
            tally.beforeCall(CoreCall::settleStep, s);
            rig.game.settleStep();
        }
        tally.beforeCall(CoreCall::fallTick, s);
        rig.game.fallTick();  // the spawn
    };
    settle();
    EXPECT_EQ(s.erased, 2);
    EXPECT_EQ(tally.summary(snapshotOf(s)).chainDepth, 2);
    EXPECT_EQ(tally.summary(snapshotOf(s)).longestChain, 2);
    // Two darts on their balloons side by side: both burst in one step.
    for (int i = 0; i < kCellCount; ++i) s.board[i] = Cell{s.board[i].x, s.board[i].y};
    test::put(s, {{196, 3}, {186, 7}, {197, 4}, {187, 8}});
    settle();
    EXPECT_EQ(s.erased, 4);
    EXPECT_EQ(tally.summary(snapshotOf(s)).chainDepth, 2);
}

// A replay of the format before carries no chain depth: it still loads and
// plays, and counts the depth as it plays.
TEST(Replay, AReplayWithoutTheChainDepthStillPlays) {
    RecordedGame played(11, 3, false);
    ASSERT_TRUE(played.finished);
    std::vector<std::uint8_t> bytes = played.finished->replay;
    const ReplaySummary& recorded = played.finished->summary;
    ASSERT_LT(recorded.chainDepth, 64);  // its varint is one byte, the last before the fingerprint
    bytes[3] = replayformat::kRulesFormat;
    bytes.erase(bytes.end() - 9);
    ReplayPlayer player;
    ASSERT_TRUE(player.load(bytes));
    EXPECT_EQ(player.playToEnd(), recorded);
    EXPECT_TRUE(player.same());
    // A newer format is left alone.
    bytes[3] = replayformat::kFormat + 1;
    EXPECT_FALSE(player.load(bytes));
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
    EXPECT_FALSE(player.load(std::vector<std::uint8_t>{'Z', 'R', 'P', replayformat::kFormat + 1, 1, 0, 0}));
}

// A replay put together by hand: four kinds, the events given, no game over
// changes, a summary of nothing but the played time.
std::vector<std::uint8_t> handMade(std::vector<std::uint8_t> events, std::int64_t playedMs = 1000,
                                   std::vector<std::uint8_t> head = {'Z', 'R', 'P', 2, kRulesVersion}) {
    using namespace replayformat;
    std::vector<std::uint8_t> out = std::move(head);
    out.insert(out.end(), {4, 0x21, 0x43});
    putVarint(out, events.size());
    out.insert(out.end(), events.begin(), events.end());
    out.push_back(0);
    for (std::int64_t v : {0, 0, 0, 0}) putVarint(out, zigzag(v));
    putVarint(out, zigzag(playedMs));
    out.insert(out.end(), 8, 0);
    return out;
}

std::vector<std::uint8_t> setRegister(const char* name, std::int64_t value) {
    std::vector<std::uint8_t> out{replayformat::kSetRegister, fieldNamed(name)->reg};
    replayformat::putVarint(out, replayformat::zigzag(value));
    return out;
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Whatever the bytes set, the player reads and writes only the board and
// plays no longer than the replay's own length: every register and cell out
// of its range, and every run longer than its played time, is unreadable.
TEST(Replay, AReplayIsDataThatCanSetNothingOutOfReach) {
    using namespace replayformat;
    const std::vector<std::uint8_t> start = setRegister("time", 1) + setRegister("pairActive", 1);
    const std::vector<std::uint8_t> ticks{0x3F, 0x80, 0x01};  // 64 + 128 fall ticks
    std::vector<std::uint8_t> longRun{0x3F};
    putVarint(longRun, std::uint64_t{1} << 62);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        {"a negative pos1", handMade(setRegister("pos1", -1) + ticks), false},
        {"pos2 past the board", handMade(setRegister("pos2", 200) + ticks), false},
        {"pos1 at the 16-bit end", handMade(setRegister("pos1", 32767) + ticks), false},
        {"a dart of direction 9", handMade({kSetCell, 150, 5, 9, 0, 0x3F, 0x80, 0x01}), false},
        {"a kind 9", handMade({kSetCell, 150, 9, 0, 0}), false},
        {"prevErased at the 64-bit least", handMade(setRegister("prevErased", INT64_MIN) + ticks), false},
        {"a register that does not exist", handMade({kSetRegister, 200, 0}), false},
        {"a run of 2^62 ticks", handMade(start + longRun, INT64_MAX), false},
        {"more ticks than the played time", handMade(start + ticks, 191), false},
        {"a negative played time", handMade(start, -1), false},
        {"as many ticks as the played time", handMade(start + ticks, 192), true},
    };
    for (const Case& c : cases) {
        ReplayPlayer player;
        EXPECT_EQ(player.load(c.bytes), c.loads) << c.what;
        EXPECT_NE(player.unreadable(), c.loads) << c.what;
        if (c.loads) player.playToEnd();
    }
    // Each value in range, the whole out of reach: prevErased past erased.
    ReplayPlayer player;
    ASSERT_TRUE(player.load(handMade(setRegister("prevErased", 5) + ticks)));
    player.playToEnd();
    EXPECT_TRUE(player.unreadable());
    EXPECT_FALSE(player.same());
}

TEST(Replay, AReplayOfOtherRulesIsToldApartFromOneThatDiffers) {
    ReplayPlayer player;
    EXPECT_FALSE(player.load(handMade({}, 0, {'Z', 'R', 'P', 2, kRulesVersion + 1})));
    EXPECT_TRUE(player.otherRules());
    EXPECT_EQ(player.rulesVersion(), kRulesVersion + 1);
    // A replay from before the rules had a version was played under the
    // first, which these rules play the same (it holds no hard drop).
    EXPECT_TRUE(player.load(handMade({}, 0, {'Z', 'R', 'P', 1})));
    EXPECT_EQ(player.rulesVersion(), 1u);
    EXPECT_FALSE(player.otherRules());
    RecordedGame played(8, 1, false);
    ASSERT_TRUE(played.finished);
    ASSERT_TRUE(player.load(played.finished->replay));
    EXPECT_EQ(player.rulesVersion(), kRulesVersion);
    EXPECT_FALSE(player.otherRules());
}

// Rules 2 brought the hard drop as an event of its own: a replay of rules 1
// that holds one is no replay, and one of rules 1 without one plays and ends
// as it was recorded.
TEST(Replay, PlaysTheRulesItWasRecordedUnder) {
    RecordedGame withDrops(31, 3, false);
    ASSERT_TRUE(withDrops.finished);
    std::vector<std::uint8_t> bytes = withDrops.finished->replay;
    ASSERT_EQ(bytes[3], replayformat::kFormat);
    ASSERT_EQ(bytes[4], kRulesVersion);
    ReplayPlayer player;
    bytes[4] = 1;
    EXPECT_FALSE(player.load(bytes)) << "a hard drop under rules 1";
    EXPECT_FALSE(player.otherRules());

    RecordedGame softOnly(32, 3, false, 30, 0);
    ASSERT_TRUE(softOnly.finished);
    bytes = softOnly.finished->replay;
    bytes[4] = 1;
    ASSERT_TRUE(player.load(bytes));
    player.playToEnd();
    EXPECT_TRUE(player.same()) << "a game of rules 1 plays and ends as it was recorded";
}

}  // namespace
}  // namespace zuneko
