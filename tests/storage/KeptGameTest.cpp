// The kept game's file: the whole state read back as it was written, a
// settle stopped at any step included, and every file that does not hold a
// game set aside without losing an earlier one.
#include <gtest/gtest.h>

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

// The board's places, as the game window makes them.
GameState placed() {
    GameState s;
    GameWindow window;
    OneKinds kinds;
    Game(s, window, kinds).initBoard();
    return s;
}

// A game stopped in the middle of a settle: darts in flight, struck
// balloons, done marks, the settle clock running under a pause, counts and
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
    s.board[133].done = 1;  // as a scan stopped half way would leave it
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

// A file of version 1 (before a hard drop ended the turn) is read as a game
// whose turn did not end by one.
TEST(KeptGame, AVersion1FileIsReadWithoutTheHardDrop) {
    std::string text = keptGameText({midSettle(), "Paused", true});
    text.replace(text.find("zuneko-game 2"), 13, "zuneko-game 1");
    const std::string line = "hardDropped=1\r\n";
    text.erase(text.find(line), line.size());
    std::string why;
    const auto read = keptGameFromText(text, placed(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_FALSE(read->state.hardDropped);
    EXPECT_FALSE(keptGameFromText(text + line, placed(), why)) << "version 1 has no such key";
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
        {"another version", replaced("zuneko-game 2", "zuneko-game 3")},
        {"a key missing", replaced("score=", "scare=")},
        {"the hard drop's key missing", replaced("hardDropped=", "hardDrop=")},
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
        {"no line ends at all", "zuneko-game 2 play=Paused"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(keptGameFromText(b.text, placed(), why)) << b.what;
        EXPECT_FALSE(why.empty()) << b.what;
    }
    std::string why;
    EXPECT_TRUE(keptGameFromText(replaced("\r\n", "\n"), placed(), why)) << "LF line ends: " << why;
}

class KeptGameFile : public ScratchDir {};

TEST_F(KeptGameFile, IsTakenOnceAndWrittenAtomically) {
    const auto file = keptGamePath(dir);
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::None);
    const GameState state = midSettle();
    ASSERT_TRUE(writeKeptGame(file, {state, "Paused", true}));
    EXPECT_EQ(get(kKeptGameFileName).rfind("zuneko-game 2\r\n", 0), 0u);
    const KeptGameTaken taken = takeKeptGame(file, placed());
    ASSERT_EQ(taken.outcome, KeptGameOutcome::Taken);
    EXPECT_TRUE(taken.game.state == state);
    EXPECT_FALSE(std::filesystem::exists(file)) << "one file gives one game back";
    EXPECT_EQ(takeKeptGame(file, placed()).outcome, KeptGameOutcome::None);
    // Nothing of the write is left beside it.
    ASSERT_TRUE(writeKeptGame(file, {state, "Paused", true}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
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
