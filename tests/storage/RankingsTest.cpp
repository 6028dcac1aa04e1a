#include "Rankings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <QLockFile>
#include <algorithm>
#include <csignal>
#include <vector>

#include "ScratchDir.h"

using namespace zuneko::storage;

namespace {

using Outcome = NameEntryResult::Outcome;

// A ranking file as the game writes it; rows not given are empty with 0 and 0.
std::string tableFile(const std::vector<std::string>& names, const std::vector<long long>& scores,
                      const std::vector<long long>& erased = {}) {
    std::string text = "[s].";
    for (std::size_t j = 0; j < 10; ++j) text += (j < names.size() ? names[j] : "") + ".";
    text += "\r\n";
    for (std::size_t j = 0; j < 10; ++j) text += std::to_string(j < scores.size() ? scores[j] : 0) + ".\r\n";
    for (std::size_t j = 0; j < 10; ++j) text += std::to_string(j < erased.size() ? erased[j] : 0) + ".\r\n";
    return text;
}

const std::string kTen = tableFile({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
                                   {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

class Rankings : public ScratchDir {
protected:
    std::string rows(const RankTable& t) {
        std::string s;
        for (const RankRow& r : t) s += r.name + "/" + r.score + "/" + r.erased + "|";
        return s;
    }
};

TEST_F(Rankings, FileNamesByLevelDigit) {
    EXPECT_EQ(rankingFile('1', "d"), std::filesystem::path("d/zuneko1.ini"));
    EXPECT_EQ(rankingFile('3'), std::filesystem::path("zuneko3.ini"));
}

TEST_F(Rankings, PlaceIsStrictlyAboveTheFirstScoreBeaten) {
    const struct {
        std::string file;
        long long score;
        int place;
    } cases[] = {
        {kTen, 101, 1},  {kTen, 100, 2},  // a tie ranks below the score that was there first
        {kTen, 55, 6},   {kTen, 11, 10},  {kTen, 10, 0},  // equal to the tenth: no place
        {tableFile({}, {}), 0, 0},  // 0 never places among zeros
        {tableFile({}, {}), 1, 1},
        {"[s],x.5.\r\n", 1, 1},     // fewer rows than ten: missing scores are 0
        {"no marker.500.", 1, 1},   // without marker every row is empty
        {"[s].x..........\r\n7e3.", 6999, 2},
    };
    for (const auto& c : cases) {
        put("zuneko2.ini", c.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(rankPlace('2', c.score, dir), c.place) << c.file << " score " << c.score;
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(rankPlace('1', 1, dir), 1);  // no file: an empty table
    EXPECT_EQ(rankPlace('1', 0, dir), 0);
}

TEST_F(Rankings, LoadedNamesCarryTheirLeadingSpaceAndAreShownInUtf8) {
    put("zuneko3.ini", tableFile({"Taro", "\x82\xB8\x82\xCB\x8E\x71", "\x81\x60\x87\x40", "", "  x"},
                                 {120, 50, 40, 30, 20}, {15, 5}) );
    EXPECT_EQ(rows(loadRanking('3', dir)),
              " Taro/120/15| ずね子/50/5| ～①/40/0| /30/0|   x/20/0| /0/0| /0/0| /0/0| /0/0| /0/0|");
    EXPECT_EQ(rows(loadRanking('1', dir)), "/0/0|/0/0|/0/0|/0/0|/0/0|/0/0|/0/0|/0/0|/0/0|/0/0|");  // no file
}

TEST_F(Rankings, OddFilesReadAsFarAsTheyGo) {
    const struct {
        std::string file;
        const char* shown;
    } cases[] = {
        // Commas before the marker, every field shifted by two names and a line break.
        {"x,[s],A.B.\r\n1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20.\r\n",
         " A/9/19| B/10/20| \r\n1/11/0| 2/12/0| 3/13/0| 4/14/0| 5/15/0| 6/16/0| 7/17/0| 8/18/0|"},
        // Bytes that are no character, numbers out of range or with a fraction.
        {"[s].A.\x81.\xFF........\r\n2.\r\n5e1.\r\n1e400.\r\n-3.\r\n25e-1.\r\n",
         " A/2/0| \xEF\xBF\xBD/50/0| \xEF\xBF\xBD/0/0| /-3/0| /2/0| /0/0| /0/0| /0/0| /0/0| /0/0|"},
    };
    for (const auto& c : cases) {
        put("zuneko2.ini", c.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(rows(loadRanking('2', dir)), c.shown) << c.file;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(Rankings, EntryInsertsTheRowAndRewritesTheWholeFile) {
    const struct {
        long long score;
        int place;
        std::string file;
    } cases[] = {
        {101, 1, tableFile({"new", "a", "b", "c", "d", "e", "f", "g", "h", "i"},
                           {101, 100, 90, 80, 70, 60, 50, 40, 30, 20}, {77, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {55, 6, tableFile({"a", "b", "c", "d", "e", "new", "f", "g", "h", "i"},
                          {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}, {1, 2, 3, 4, 5, 77, 6, 7, 8, 9})},
        {11, 10, tableFile({"a", "b", "c", "d", "e", "f", "g", "h", "i", "new"},
                           {100, 90, 80, 70, 60, 50, 40, 30, 20, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 77})},
    };
    for (const auto& c : cases) {
        put("zuneko1.ini", kTen);
        const NameEntryResult r = enterName('1', "new", c.score, 77, dir);
        ASSERT_EQ(r.outcome, Outcome::Entered);
        EXPECT_EQ(r.place, c.place);
        EXPECT_EQ(get("zuneko1.ini"), c.file);
        EXPECT_EQ(r.table[c.place - 1].name, "new");  // as typed, without the space of a read name
        EXPECT_EQ(r.table[c.place - 1].score, std::to_string(c.score));
        EXPECT_EQ(r.table[0].name, c.place == 1 ? "new" : " a");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "zuneko1.ini.lock"));
}

TEST_F(Rankings, EntryCreatesAMissingFileAndStoresNamesInShiftJis) {
    ASSERT_EQ(enterName('3', "  ずね子～①", 1234567890123LL, 4000000000LL, dir).outcome, Outcome::Entered);
    ASSERT_EQ(enterName('3', "   ", 5, 1, dir).outcome, Outcome::Entered);  // spaces only: an empty name
    EXPECT_EQ(get("zuneko3.ini"), tableFile({"\x82\xB8\x82\xCB\x8E\x71\x81\x60\x87\x40", ""},
                                            {1234567890123LL, 5}, {4000000000LL, 1}));
    EXPECT_EQ(loadRanking('3', dir)[0].name, " ずね子～①");
}

TEST_F(Rankings, RefusedNamesTouchNothing) {
    put("zuneko2.ini", kTen);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "名前を入れてください"},
        {"Mr.X", "名前に「.」は使えません"},
        {"ok😀", "名前の「😀」は記録できません"},
        {"caf\xC3", "名前に記録できない文字があります"},  // not UTF-8
    };
    for (const auto& c : cases) {
        const NameEntryResult r = enterName('2', c.name, 500, 1, dir);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(r.message, c.message);
    }
    const NameEntryResult late = enterName('2', "late", 10, 1, dir);  // no longer good enough
    EXPECT_EQ(late.outcome, Outcome::Refused);
    EXPECT_FALSE(late.message.empty());
    EXPECT_EQ(get("zuneko2.ini"), kTen);
}

TEST_F(Rankings, RewriteKeepsOtherNamesByteForByteBarTheirLeadingSpaces) {
    // Bytes that are no Shift-JIS character, a comma and a line break in a name
    // go back exactly as they came, so the file reads back as before.
    put("zuneko1.ini", "[s].\xFF\xA0,z.  b.\r\nq........\r\n9.\r\n8.\r\n7.\r\n");
    ASSERT_EQ(enterName('1', "n", 8, 0, dir).outcome, Outcome::Entered);
    std::string expected = "[s].\xFF\xA0,z.b.n.\r\nq.......\r\n9.\r\n8.\r\n8.\r\n7.\r\n";
    for (int i = 0; i < 16; ++i) expected += "0.\r\n";
    EXPECT_EQ(get("zuneko1.ini"), expected);
}

TEST_F(Rankings, AFailedWriteKeepsTheOldFile) {
    // The file's place is taken by a folder: the new file cannot take it.
    std::filesystem::create_directory(dir / "zuneko1.ini");
    testing::internal::CaptureStderr();
    NameEntryResult r = enterName('1', "x", 5, 1, dir);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.outcome, Outcome::WriteFailed);
    EXPECT_EQ(r.message, "ランキングを保存できませんでした");
    EXPECT_NE(err.find("zuneko1.ini: could not be written"), std::string::npos) << err;

    // The disk fills up while the new file is written (the lock file still fits).
    put("zuneko2.ini", kTen);
    const std::string longName(400, 'x');
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    tiny.rlim_cur = 300;
    setrlimit(RLIMIT_FSIZE, &tiny);
    testing::internal::CaptureStderr();
    r = enterName('2', longName, 500, 1, dir);
    err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.outcome, Outcome::WriteFailed);
    EXPECT_EQ(r.table[0].name, " a");
    EXPECT_EQ(get("zuneko2.ini"), kTen);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(f.path().filename() == "zuneko1.ini" || f.path().filename() == "zuneko2.ini") << f.path();
}

// Two copies of the game that finish together each keep their rows.
TEST_F(Rankings, ConcurrentEntriesAreAllKept) {
    constexpr int kPerCopy = 5;
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kPerCopy; ++i)
                ok = enterName('1', "c" + std::to_string(copy), 100 + 10 * i + copy, i, dir).outcome ==
                         Outcome::Entered && ok;
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RankTable t = loadRanking('1', dir);
    const char* const expected[] = {"141", "140", "131", "130", "121", "120", "111", "110", "101", "100"};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(t[j].score, expected[j]) << j;
    EXPECT_EQ(t[0].name, " c1");
    EXPECT_EQ(t[9].name, " c0");
}

TEST_F(Rankings, AHeldLockMakesTheEntryFailAndTellWhy) {
    QLockFile other(QString::fromStdString((dir / "zuneko3.ini.lock").string()));
    ASSERT_TRUE(other.tryLock(0));
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // A second process sees the lock as held by a running copy.
        const NameEntryResult r = enterName('3', "x", 5, 1, dir);
        _exit(r.outcome == Outcome::WriteFailed && !std::filesystem::exists(dir / "zuneko3.ini") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
