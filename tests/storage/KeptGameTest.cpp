// The kept game's file: the whole state read back as it was written, a
// settle stopped at any step included, and every file that does not hold a
// game set aside without losing an earlier one.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <unistd.h>
#include <limits>
#include <string>
#include <vector>

#include "Game.h"
#include "KeptGame.h"
#include "ScratchDir.h"

using namespace zuneko;
using namespace zuneko::storage;

namespace {

class OneKinds : public KindSource {
public:
    std::uint8_t nextKind() override { return next_++ % 8 + 1; }

private:
    unsigned next_ = 0;
};

// The board's places and the first preview pair, as the game window makes them.
GameState placed() {
    GameState s;
    GameWindow window;
    OneKinds kinds;
    Game game(s, window, kinds);
    game.initBoard();
    game.rollNext();
    return s;
}

// A pair falling in row 2 over a few blocks, paused.
GameState falling() {
    GameState s = placed();
    GameWindow window;
    OneKinds kinds;
    Game game(s, window, kinds);
    s.level = kLevelIntermediate;
    game.beginGame();
    for (int i = 190; i < kCellCount; ++i) s.board[i].kind = 1;
    for (int tick = 0; tick < 3; ++tick) game.fallTick();
    game.pause();
    return s;
}

// A game stopped in the middle of a settle: darts in flight, struck
// balloons, the settle clock running under a pause, counts and
// the speed-up under way.
GameState midSettle() {
    GameState s = placed();
    GameWindow window;
    OneKinds kinds;
    Game game(s, window, kinds);
    s.level = kLevelAdvanced;
    s.animInterval = 45;
    s.tsume = true;
    game.beginGame();
    const std::uint8_t rubble[] = {1, 5, 2, 6, 3, 7, 4, 8, 1, 5};
    for (int i = 120; i < kCellCount; ++i) s.board[i].kind = rubble[i % 10];
    s.board[110].kind = 5;
    s.spawnCount = 3;
    s.erased = 1234567890123;
    s.prevErased = 17;
    s.score = 987654321987;
    s.pairActive = 1;
    s.pos1 = 14;
    s.pos2 = 15;
    s.board[14].kind = 6;
    s.board[15].kind = 2;
    s.rotation = 0;
    s.time.on = false;
    s.hant = {true, 45};
    s.inputLocked = kKeysLocked;
    s.hardDropped = true;  // the settle's last step spawns the next pair
    for (int step = 0; step < 3 && s.hant.on; ++step) game.settleStep();
    game.pause();
    return s;
}

TEST(KeptGame, TheWholeStateComesBackAsItWasWritten) {
    const GameState places = placed();
    for (const auto& [name, state] : {std::pair{"new board", placed()}, std::pair{"mid settle", midSettle()}}) {
        for (const char* play : {"Idle", "Running", "Paused", "Over"}) {
            const KeptGame written{state, play, std::string(play) != "Over"};
            std::string why;
            const auto read = keptGameFromText(keptGameText(written), places, why);
            ASSERT_TRUE(read) << name << ": " << why;
            EXPECT_TRUE(read->state == state) << name << " " << play;
            EXPECT_EQ(read->play, play);
            EXPECT_EQ(read->aniEnabled, written.aniEnabled);
        }
    }
}

// Read back, the settle goes on step by step exactly as the original would.
TEST(KeptGame, ASettleReadBackGoesOnAsTheOriginal) {
    GameState original = midSettle();
    std::string why;
    auto read = keptGameFromText(keptGameText({original, "Paused", true}), placed(), why);
    ASSERT_TRUE(read) << why;
    GameState& copy = read->state;
    GameWindow window;
    OneKinds kinds1, kinds2;
    Game a(original, window, kinds1), b(copy, window, kinds2);
    a.resume();
    b.resume();
    ASSERT_TRUE(copy.hant.on);
    for (int step = 0; step < 500 && original.hant.on; ++step) {
        a.settleStep();
        b.settleStep();
        ASSERT_TRUE(original == copy) << "step " << step;
    }
    EXPECT_FALSE(original.hant.on) << "the settle never ended";
    EXPECT_EQ(original.pairActive, 1) << "the hard drop's turn ended with the spawn";
}

// A file written before a hard drop could end the turn has no hardDropped
// line: it is read as a game whose turn did not end by one.
TEST(KeptGame, AFileWithoutTheHardDropIsReadAsATurnNotEndedByOne) {
    std::string text = keptGameText({midSettle(), "Paused", true});
    const std::string line = "hardDropped=1\r\n";
    ASSERT_NE(text.find(line), std::string::npos);
    text.erase(text.find(line), line.size());
    std::string why;
    const auto read = keptGameFromText(text, placed(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_FALSE(read->state.hardDropped);
}

// Each fault of a file spoils the game it holds.
TEST(KeptGame, AFileWithAnyFaultHoldsNoGame) {
    const std::string good = keptGameText({midSettle(), "Paused", true});
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Bad {
        const char* what;
        std::string text;
    };
    const std::vector<Bad> bad{
        {"empty", ""},
        {"another version", replaced("zuneko-game 1", "zuneko-game 3")},
        {"a key missing", replaced("score=", "scare=")},
        {"a key twice", good + "level=1\r\n"},
        {"an unknown line", good + "cheat=1\r\n"},
        {"a kind out of range", replaced("row19=", "row19=9")},
        {"a short row", replaced("row3=", "row3=0/")},
        {"a cell off the board", replaced("pos1=", "pos1=2")},
        {"a negative score", replaced("score=", "score=-")},
        {"a count beyond 64 bits", replaced("\nerased=", "\nerased=99999999999999999999")},
        {"a clock without its state", replaced("time=o", "time=x")},
        {"a clock of 0 ms", replaced("hant=off/45", "hant=off/0")},
        {"an unknown state of play", replaced("play=Paused", "play=Stopped")},
        {"junk after a number", replaced("rotation=", "rotation=x")},
        {"no line ends at all", "zuneko-game 1 play=Paused"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(keptGameFromText(b.text, placed(), why)) << b.what;
        EXPECT_FALSE(why.empty()) << b.what;
    }
    std::string why;
    EXPECT_TRUE(keptGameFromText(replaced("\r\n", "\n"), placed(), why)) << "LF line ends: " << why;
}

// Each value may be in range and the whole still no game that play reaches.
TEST(KeptGame, AStateNoGameReachesIsRefusedWithTheKeyAndValue) {
    const GameState pair = falling();
    ASSERT_EQ(pair.pos1, 24);
    std::string why;
    ASSERT_TRUE(keptGameFromText(keptGameText({pair, "Paused", true}), placed(), why)) << why;
    struct Case {
        const char* what;
        std::function<void(GameState&)> change;
        const char* why;
    };
    const Case cases[] = {
        {"both blocks in one cell", [](GameState& s) { s.pos2 = s.pos1; },
         "pos1=24 pos2=24 rotation=0: both blocks of the falling pair are in one cell"},
        {"a pair apart", [](GameState& s) { std::swap(s.board[25], s.board[45]), s.pos2 = 45; },
         "pos1=24 pos2=45 rotation=0: the blocks of the falling pair are not next to each other as the rotation says"},
        {"a rotation that disagrees", [](GameState& s) { s.rotation = 1; },
         "pos1=24 pos2=25 rotation=1: the blocks of the falling pair are not next to each other as the rotation says"},
        {"a pair over empty cells", [](GameState& s) { s.board[24].kind = 0; },
         "pos1=24 pos2=25 rotation=0: a block of the falling pair stands on an empty cell"},
        {"a pair of nothing next", [](GameState& s) { s.nextPair[0].kind = s.nextPair[1].kind = 0; },
         "next=0,0 is not two kinds of block"},
        {"prevErased past erased", [](GameState& s) { s.prevErased = std::numeric_limits<std::int64_t>::max(); },
         "prevErased=9223372036854775807 is more than erased=0"},
        {"a floor the menu has not", [](GameState& s) { s.practiceFloor = 7; },
         "practiceFloor=7 is not 0 or 40..100 in steps of 10"},
        {"a fall interval slower than the level", [](GameState& s) { s.time.interval = 1000; },
         "time=off/1000 is not a fall interval of level 2 (10..500 in steps of 10)"},
        {"a done mark between two settle steps", [](GameState& s) { s.board[133].done = 1; },
         "row13 column 3 holds a done mark, which no settle step leaves between two steps"},
        {"a fall interval under the floor", [](GameState& s) { s.practiceFloor = 100, s.time.interval = 90; },
         "time=off/90 is not a fall interval of level 2 (100..500 in steps of 10)"},
    };
    for (const Case& c : cases) {
        GameState s = pair;
        c.change(s);
        EXPECT_FALSE(keptGameFromText(keptGameText({s, "Paused", true}), placed(), why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    // Between games the pair and the clocks are whatever the last game left.
    GameState idle = pair;
    idle.pos2 = idle.pos1;
    EXPECT_TRUE(keptGameFromText(keptGameText({idle, "Idle", true}), placed(), why)) << why;
}

class KeptGameFile : public ScratchDir {};

TEST_F(KeptGameFile, IsTakenOnceAndWrittenAtomically) {
    const auto file = keptGamePath(dir);
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::None);
    const GameState state = midSettle();
    ASSERT_TRUE(writeKeptGame(file, {state, "Paused", true}));
    EXPECT_EQ(get(kKeptGameFileName).rfind("zuneko-game 1\r\n", 0), 0u);
    const KeptGameTaken taken = takeKeptGame(file, placed());
    ASSERT_EQ(taken.outcome, KeptGameOutcome::Taken);
    EXPECT_TRUE(taken.game.state == state);
    EXPECT_FALSE(std::filesystem::exists(file)) << "one file gives one game back";
    // ... but stays beside it under this process's name until the game is kept anew.
    EXPECT_TRUE(std::filesystem::exists(dir / ("zuneko-game.ini.taken." + std::to_string(::getpid()))));
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::None);
    // Nothing of the write, nor the copy taken, is left beside it.
    ASSERT_TRUE(keepGameForNextStart(file, {state, "Paused", true}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// Two copies of the game that end at once keep both games, and each start
// takes one back, oldest first; a copy that was killed after it took a game
// leaves it to the next start; a file of a newer version is left as it is.
TEST_F(KeptGameFile, NoGameIsDroppedByTwoCopiesOrAKill) {
    const auto file = keptGamePath(dir);
    GameState first = falling(), second = falling();
    second.score = 99;
    ASSERT_TRUE(keepGameForNextStart(file, {first, "Paused", true}));
    ASSERT_TRUE(keepGameForNextStart(file, {second, "Paused", true}));
    EXPECT_TRUE(std::filesystem::exists(dir / "zuneko-game.ini.1"));
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::minutes(1));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(takeKeptGame(file, placed()).game.state == first);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("1 more kept game"), std::string::npos);
    // This process took a game: the next start of another copy takes the second.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(takeKeptGame(file, placed()).game.state == second);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("taken back now"), std::string::npos);
    // Killed before it kept its game again: a copy taken by a process that is
    // gone comes back.
    const auto taken = dir / ("zuneko-game.ini.taken." + std::to_string(::getpid()));
    std::filesystem::rename(taken, dir / "zuneko-game.ini.taken.99999999999999999999");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(takeKeptGame(file, placed()).game.state == second);
    testing::internal::GetCapturedStderr();
    dropTakenGame(file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 0);

    const std::string newer = "zuneko-game 3\r\nwhatever=new\r\n";
    put(kKeptGameFileName, newer);
    testing::internal::CaptureStderr();
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::None);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("newer version"), std::string::npos);
    EXPECT_EQ(get(kKeptGameFileName), newer) << "left untouched";
    // The game under way is kept beside it.
    ASSERT_TRUE(keepGameForNextStart(file, {first, "Paused", true}));
    EXPECT_EQ(get(kKeptGameFileName), newer);
    EXPECT_TRUE(std::filesystem::exists(dir / "zuneko-game.ini.1"));
}

// A kept game of each older version is read, its missing keys as their defaults.
TEST(KeptGame, AFileOfAnOlderVersionIsRead) {
    // Version 1 as written before the practice floor: no practiceFloor line.
    const std::filesystem::path fixture = std::filesystem::path(ZUNEKO_TEST_FIXTURES) / "kept-game-1-no-floor.ini";
    std::string why;
    const auto read = readKeptGame(fixture, placed(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->state.practiceFloor, 0);
    EXPECT_EQ(read->state.score, 25);
    EXPECT_EQ(read->play, "Paused");
    EXPECT_FALSE(read->challenge) << "a file of before the challenge's keys holds an ordinary game";
}

// A game on another game's pairs keeps its mark, the original's score and
// the pairs still to come; it is written as version 2, so that a version
// without the challenge's keys leaves it alone rather than take it back as
// an ordinary game.
TEST(KeptGame, AChallengeComesBackWithItsMarkAndThePairsToCome) {
    const GameState places = placed();
    const KeptChallenge challenges[] = {
        {42, 1234, {3, 7, 1, 8, 2, 2}},
        {-1, 0, {5}},  // a replay file's pairs
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), {}},
    };
    for (const KeptChallenge& challenge : challenges) {
        for (const char* play : {"Running", "Paused"}) {
            KeptGame written{falling(), play, true};
            written.challenge = challenge;
            const std::string text = keptGameText(written);
            EXPECT_EQ(text.rfind(std::string(kKeptChallengeVersionLine) + "\r\n", 0), 0u);
            std::string why;
            const auto read = keptGameFromText(text, places, why);
            ASSERT_TRUE(read) << challenge.original << " " << play << ": " << why;
            EXPECT_TRUE(read->state == written.state);
            ASSERT_TRUE(read->challenge) << challenge.original;
            EXPECT_EQ(*read->challenge, challenge);
        }
    }
    // An ordinary game stays version 1, without the keys.
    const std::string ordinary = keptGameText({falling(), "Paused", true});
    EXPECT_EQ(ordinary.rfind(std::string(kKeptGameVersionLine) + "\r\n", 0), 0u);
    EXPECT_EQ(ordinary.find("challenge"), std::string::npos);
}

// The challenge's keys are read as a whole with the game: each fault is
// refused with the key, the value and what is wrong, and no game comes back
// that would lose its mark.
TEST(KeptGame, AChallengeWithAnyFaultIsRefusedWithAReason) {
    KeptGame game{falling(), "Paused", true};
    game.challenge = KeptChallenge{42, 1234, {3, 7, 1, 8}};
    const std::string good = keptGameText(game);
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const auto without = [&good](const std::string& key) {
        std::string text = good;
        const std::size_t at = text.find(key + "=");
        text.erase(at, text.find('\n', at) + 1 - at);
        return text;
    };
    struct Bad {
        const char* what;
        std::string text;
        const char* why;
    };
    const Bad bad[] = {
        {"the keys in a version 1 file", replaced("zuneko-game 2", "zuneko-game 1"), "is not one of the game's keys"},
        {"no mark", without("challengeOf"), "without challengeOf"},
        {"no original's score", without("challengeScore"), "without challengeScore"},
        {"no pairs to come", without("challengePairs"), "without challengePairs"},
        {"a mark of no game", replaced("challengeOf=42", "challengeOf=0"), "challengeOf=0 is neither"},
        {"a mark below -1", replaced("challengeOf=42", "challengeOf=-2"), "challengeOf=-2 is neither"},
        {"a mark that is no number", replaced("challengeOf=42", "challengeOf=4x"), "challengeOf=4x is not a whole"},
        {"a mark with a blank", replaced("challengeOf=42", "challengeOf= 42"), "challengeOf= 42 is not a whole"},
        {"a mark beyond 64 bits", replaced("challengeOf=42", "challengeOf=99999999999999999999"), "is not a whole"},
        {"a negative score", replaced("challengeScore=1234", "challengeScore=-1"), "challengeScore=-1 is not"},
        {"a score with a leading zero", replaced("challengeScore=1234", "challengeScore=01234"), "is not a whole"},
        {"a kind out of range", replaced("challengePairs=3718", "challengePairs=3719"), "challengePairs holds 9"},
        {"an empty cell among the pairs", replaced("challengePairs=3718", "challengePairs=3018"),
         "challengePairs holds 0"},
        {"a key twice", good + "challengeOf=42\r\n", "challengeOf is given twice"},
        {"a game not under way", replaced("play=Paused", "play=Over"), "not under way (play=Over)"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(keptGameFromText(b.text, placed(), why)) << b.what;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.what << ": " << why;
    }
}

TEST_F(KeptGameFile, ABadFileIsSetAsideBesideTheEarlierOnes) {
    const auto file = keptGamePath(dir);
    put("zuneko-game.ini.unreadable", "the first");
    put(kKeptGameFileName, "the second");
    testing::internal::CaptureStderr();
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::SetAside);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("kept as zuneko-game.ini.unreadable.1"), std::string::npos) << said;
    EXPECT_EQ(get("zuneko-game.ini.unreadable"), "the first");
    EXPECT_EQ(get("zuneko-game.ini.unreadable.1"), "the second");
    EXPECT_FALSE(std::filesystem::exists(file));
    // A folder in its place is moved aside too, and the start goes on.
    std::filesystem::create_directory(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::SetAside);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "zuneko-game.ini.unreadable.2"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(KeptGameFile, AFileThePlayerMayNotReadIsSetAside) {
    put(kKeptGameFileName, keptGameText({midSettle(), "Paused", true}));
    ::chmod((dir / kKeptGameFileName).c_str(), 0);
    EXPECT_TRUE(asOrdinaryUser([this] {
        testing::internal::CaptureStderr();
        const bool aside = takeKeptGame(keptGamePath(dir), placed()).outcome == KeptGameOutcome::SetAside;
        testing::internal::GetCapturedStderr();
        return aside && std::filesystem::exists(dir / "zuneko-game.ini.unreadable") &&
               !std::filesystem::exists(dir / kKeptGameFileName);
    }));
}

}  // namespace
