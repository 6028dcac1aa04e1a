// Replay files: a game written to its file reads back and plays as recorded;
// any other bytes are refused for a reason, quickly, and never played wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>

#include "ClockSeededKinds.h"
#include "Replay.h"
#include "ReplayBytes.h"
#include "ReplayFile.h"
#include "RulesVersion.h"
#include "ScratchDir.h"
#include "SilentWindow.h"

namespace zuneko::history {
namespace {

// A game played at random through the core's calls to its game over, and its
// record as the history keeps it.
GameRecord recordedGame(std::uint32_t seed, int level) {
    // The game runs against a silent window and kinds built from `seed`, and the recorder reads
    // its time from the local clockMs, which only the loop below advances. So both the moves and
    // the recorded times come from `seed` alone.
    GameState state;
    SilentWindow window;
    ClockSeededKinds kinds(seed);
    Game game(state, window, kinds);
    std::int64_t clockMs = 0;
    std::optional<ReplayRecorder::Finished> finished;
    ReplayRecorder recorder([&finished](ReplayRecorder::Finished&& f) { finished = std::move(f); },
                            [&clockMs] { return clockMs; });
    std::mt19937 rng(seed);
    game.initBoard();
    game.rollNext();
    // The observer is attached after the board is set up and the next kind is rolled, so only
    // calls from beginGame on reach the recorder.
    game.setObserver(&recorder);
    state.level = static_cast<std::uint8_t>(level);
    game.beginGame();
    // Stops at game over or after 200000 steps. Each step moves the clock 0 to 39 ms. About 30 in
    // 100 steps press one of five key codes, and the rest settle while hant is on or else let the
    // game fall a tick.
    for (int n = 0; n < 200000 && !window.over; ++n) {
        clockMs += rng() % 40;
        if (rng() % 100 < 30) {
            static constexpr std::int16_t kCodes[] = {37, 39, 40, 32, 38};
            std::int16_t code = kCodes[rng() % 5];
            game.keyDown(code);
        } else if (state.hant.on) {
            game.settleStep();
        } else {
            game.fallTick();
        }
    }
    EXPECT_TRUE(finished.has_value());
    GameRecord g;
    g.id = 1;
    g.level = level;
    // This fixed start is what the file's date line shows, and the first test expects that exact
    // text.
    g.startedAt = 1797478512;  // 2026-12-17T03:35:12Z
    g.score = finished->summary.score;
    g.bursts = finished->summary.bursts;
    g.pairs = finished->summary.pairs;
    g.longestChain = finished->summary.longestChain;
    g.rankName = "ずねこ";
    g.rankPlace = 1;
    g.replay = std::move(finished->replay);
    return g;
}

SharedReplay sharedGame() {
    // Built once, on first use, in a function-local static and copied to each caller. Every test
    // therefore compares against the same recorded replay.
    static const SharedReplay shared = [] {
        std::string why;
        const auto r = sharedReplayOf(recordedGame(7, 2), why);
        EXPECT_TRUE(r.has_value()) << why;
        return *r;
    }();
    return shared;
}

// The file text of the shared replay, which the tests below edit and read back.
std::string sharedText() { return replayFileText(sharedGame()); }

// The text with the value of line `key` replaced.
std::string withLine(std::string text, const std::string& key, const std::string& value) {
    // The search includes the leading newline, so a key is matched only at the start of a line and
    // never in the first line. For "\nscore 1234\n" and key "score", from = at + 5 + 2 lands on
    // the "1". If no newline follows, the count passed to replace is larger than what is left, and
    // replace stops at the end of the text.
    const std::size_t at = text.find("\n" + key + " ");
    if (at == std::string::npos) return text;
    const std::size_t from = at + key.size() + 2;
    return text.replace(from, text.find('\n', from) - from, value);
}

using ReplayFiles = ScratchDir;

TEST_F(ReplayFiles, AGameWrittenToItsFileReadsBackAndPlaysAsRecorded) {
    // The name has a blank in it, so writing and reading must take the path as it is.
    const std::filesystem::path file = dir / ("best game" + std::string(kReplayFileExtension));
    ASSERT_TRUE(writeReplayFile(file, sharedGame()).written);
    const ReplayRead read = readReplayFile(file);
    ASSERT_EQ(read.refusal, ReplayRefusal::None) << read.why;
    EXPECT_EQ(read.replay, sharedGame());
    EXPECT_EQ(read.replay.rankName, "ずねこ");
    EXPECT_EQ(read.replay.rules, kRulesVersion);
    EXPECT_GT(read.replay.pairs, 3);
    EXPECT_EQ(playToCheck(read.replay), ReplayRefusal::None);
    // Self-describing: the first line says what the file is, the text before
    // the replay's bytes says what the game was.
    const std::string text = sharedText();
    // The first line is the magic word and the format number, nothing else.
    EXPECT_EQ(text.substr(0, text.find('\n')), "zuneko-replay 1");
    EXPECT_NE(text.find("\nlevel 2\ndate 2026-12-17T03:35:12Z\nname ずねこ\nscore "), std::string::npos);
}

TEST(ReplayFile, BytesThatAreNoReplayOfTheseRulesAreRefusedForTheirReason) {
    using R = ReplayRefusal;
    const std::string good = sharedText();
    std::string crlf;
    for (const char c : good.substr(0, good.find("replay ") + 1))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // In the format cases, offset 14 is the digit right after the 14 characters of "zuneko-replay
    // ", so "format 0" and "format 2" change only the number. Formats above 1, even past any
    // integer, are Newer. Format 0 and negative formats are NotReplay.
    struct Case {
        const char* what;
        std::string bytes;
        ReplayRefusal refusal;
    } cases[] = {
        {"nothing", "", R::NotReplay},
        {"text", "hello\n", R::NotReplay},
        {"a history", std::string("SQLite format 3\0", 16) + std::string(100, '\0'), R::NotReplay},
        {"the magic alone", "zuneko-replay ", R::NotReplay},
        {"format 0", std::string(good).replace(14, 1, "0"), R::NotReplay},
        {"format 2", std::string(good).replace(14, 1, "2"), R::Newer},
        {"format 2, of another layout", "zuneko-replay 2\nwhatever comes next\n", R::Newer},
        {"a format past any number", "zuneko-replay 99999999999999999999999\n", R::Newer},
        {"a negative format", "zuneko-replay -1\n", R::NotReplay},
        {"later rules", withLine(good, "rules", std::to_string(kRulesVersion + 1)), R::OtherRules},
        {"rules 0", withLine(good, "rules", "0"), R::OtherRules},
        {"rules not a number", withLine(good, "rules", "x"), R::OtherRules},
        {"level 4", withLine(good, "level", "4"), R::NotReplay},
        {"a negative score", withLine(good, "score", "-5"), R::NotReplay},
        {"a score past its range", withLine(good, "score", "99999999999999999999"), R::NotReplay},
        {"a score with a sign", withLine(good, "score", "+5"), R::NotReplay},
        {"a short fingerprint", withLine(good, "fingerprint", "123"), R::NotReplay},
        {"a fingerprint in capitals", withLine(good, "fingerprint", "ABCDEF0123456789"), R::NotReplay},
        {"a name with a control character", withLine(good, "name", "a\tb"), R::NotReplay},
        {"a name that is no UTF-8", withLine(good, "name", "\xff\xfe"), R::NotReplay},
        {"a date with a blank", withLine(good, "date", "17 Dec"), R::NotReplay},
        {"a line missing", withLine(good, "pairs", "1\nbiggest"), R::NotReplay},
        {"the replay's count too large", withLine(good, "replay", "99999999"), R::NotReplay},
        {"the replay cut short", good.substr(0, good.size() - 1), R::NotReplay},
        {"a byte past the replay", good + "x", R::NotReplay},
        {"CR LF lines", crlf, R::NotReplay},
        {"a wrong checksum", withLine(good, "checksum", "0123456789abcdef"), R::NotReplay},
    };
    // Besides the expected refusal, every refusal must carry a reason that is not empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayRead read = replayFromBytes(c.bytes);
        EXPECT_EQ(read.refusal, c.refusal) << read.why;
        EXPECT_FALSE(read.why.empty());
    }
}

// Each edit still parses, so the refusal is None. Only playing the replay shows that the header
// claims another game.
TEST(ReplayFile, ALineThatClaimsAnotherGameDoesNotComeOutAsRecorded) {
    const std::string good = sharedText();
    const SharedReplay shared = sharedGame();
    // Pairs goes down by one while the others go up. The first test checks pairs > 3, so pairs - 1
    // stays positive and in range.
    const struct {
        const char* key;
        std::string value;
    } edits[] = {
        {"score", std::to_string(shared.score + 1)}, {"bursts", std::to_string(shared.bursts + 1)},
        {"pairs", std::to_string(shared.pairs - 1)}, {"biggest", std::to_string(shared.biggestLanding + 1)},
        {"fingerprint", "0123456789abcdef"},         {"level", "1"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.key);
        const ReplayRead read = replayFromBytes(withLine(good, edit.key, edit.value));
        ASSERT_EQ(read.refusal, ReplayRefusal::None) << read.why;
        EXPECT_EQ(playToCheck(read.replay), ReplayRefusal::NotAsRecorded);
    }
}

TEST(ReplayFile, EveryByteOfTheReplayChangedIsRefused) {
    const std::string good = sharedText();
    // The replay's bytes end the text, so they start at size minus replay length. For example, a
    // 1000-byte text with a 300-byte replay gives from = 700.
    const std::size_t from = good.size() - sharedGame().replay.size();
    for (std::size_t at = from; at < good.size(); ++at) {
        // Each byte is tried with its lowest bit flipped, its highest bit flipped, and all of its
        // bits flipped.
        for (const std::uint8_t flip : {0x01, 0x80, 0xff}) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ flip);
            const ReplayRead read = replayFromBytes(bad);
            // A change may be caught when the bytes are read or only when the replay is played, so
            // the check takes whichever refusal applies. Neither may be None.
            ASSERT_NE(read.refusal == ReplayRefusal::None ? playToCheck(read.replay) : read.refusal,
                      ReplayRefusal::None)
                << "byte " << at - from << " ^ " << int{flip};
        }
    }
}

// A replay whose bytes are whole but whose run of ticks never ends: played
// to the step limit and refused, not played for ever.
TEST(ReplayFile, AReplayThatWouldPlayForEverIsStoppedAndRefused) {
    using namespace replayformat;
    // Built by hand from the format's parts: magic, format, rules, no kinds, one event, no
    // game-over changes, then a zeroed summary and fingerprint.
    SharedReplay endless = sharedGame();
    std::vector<std::uint8_t>& r = endless.replay;
    r.assign(std::begin(kMagic), std::end(kMagic));
    r.push_back(kFormat);
    putVarint(r, kRulesVersion);
    putVarint(r, 0);  // no kinds
    // The one event is a fall run whose tick count is 2^62.
    std::vector<std::uint8_t> events{static_cast<std::uint8_t>(kFallRun | kShortRun)};
    putVarint(events, std::uint64_t{1} << 62);
    putVarint(r, events.size());
    r.insert(r.end(), events.begin(), events.end());
    putVarint(r, 0);                             // no game over changes
    for (int i = 0; i < 6; ++i) r.push_back(0);  // the summary
    for (int i = 0; i < 8; ++i) r.push_back(0);  // its fingerprint
    // More ticks than its played time (none) holds: refused before it plays.
    const ReplayRead read = replayFromBytes(replayFileText(endless));
    EXPECT_EQ(read.refusal, ReplayRefusal::NotReplay) << read.why;
    EXPECT_EQ(playToCheck(endless), ReplayRefusal::NotAsRecorded);
}

TEST_F(ReplayFiles, AFileLargerThanAnyReplayIsRefusedUnreadAndOddFilesAreUnreadable) {
    const std::filesystem::path huge = dir / "huge.zuneko-replay";
    { std::ofstream(huge, std::ios::binary) << sharedText(); }
    // Sparse: reading it would take minutes, refusing it takes a stat.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);
    EXPECT_EQ(readReplayFile(huge).refusal, ReplayRefusal::TooLarge);
    // Raw bytes only one past kLargestReplayFile are refused as TooLarge as well.
    EXPECT_EQ(replayFromBytes(std::string(kLargestReplayFile + 1, 'z')).refusal, ReplayRefusal::TooLarge);

    const std::filesystem::path fifo = dir / "pipe.zuneko-replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The cases are a missing file, a FIFO and the scratch folder itself. A read that opened the
    // pipe and waited for a writer would hang here.
    for (const auto& odd : {dir / "missing.zuneko-replay", fifo, dir}) {
        SCOPED_TRACE(odd.string());
        const ReplayRead read = readReplayFile(odd);
        EXPECT_EQ(read.refusal, ReplayRefusal::Unreadable);
        EXPECT_FALSE(read.why.empty());
    }
}

TEST(ReplayFile, AGameWhoseReplayIsDamagedInTheHistoryGivesNoFile) {
    GameRecord g = recordedGame(3, 1);
    // With half of its stored replay gone, the record gives no shared replay, and the reason is
    // set.
    g.replay.resize(g.replay.size() / 2);
    std::string why;
    EXPECT_FALSE(sharedReplayOf(g, why).has_value());
    EXPECT_FALSE(why.empty());
    // A name the file cannot hold is left out rather than written broken.
    g = recordedGame(3, 1);
    // A newline in the name would split its line in the file. The record still converts, and its
    // text reads back with no refusal.
    g.rankName = "a\nb";
    const auto shared = sharedReplayOf(g, why);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(replayFromBytes(replayFileText(*shared)).refusal, ReplayRefusal::None);
}

}  // namespace
}  // namespace zuneko::history
