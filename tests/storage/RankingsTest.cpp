#include "Rankings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "FileLock.h"
#include "ScratchDir.h"
#include "Settings.h"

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
        // clang-format off
        {kTen, 101, 1},  {kTen, 100, 2},  // a tie ranks below the score that was there first
        {kTen, 55, 6},   {kTen, 11, 10},  {kTen, 10, 0},  // equal to the tenth: no place
        // clang-format on
        {tableFile({}, {}), 0, 0},  // 0 never places among zeros
        {tableFile({}, {}), 1, 1},
        {"[s],x.5.\r\n", 1, 1},    // fewer rows than ten: missing scores are 0
        {"no marker.500.", 1, 1},  // without marker every row is empty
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
    put("zuneko3.ini",
        tableFile({"Taro", "\x82\xB8\x82\xCB\x8E\x71", "\x81\x60\x87\x40", "", "  x"}, {120, 50, 40, 30, 20}, {15, 5}));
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
        {101, 1,
         tableFile({"new", "a", "b", "c", "d", "e", "f", "g", "h", "i"}, {101, 100, 90, 80, 70, 60, 50, 40, 30, 20},
                   {77, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {55, 6,
         tableFile({"a", "b", "c", "d", "e", "new", "f", "g", "h", "i"}, {100, 90, 80, 70, 60, 55, 50, 40, 30, 20},
                   {1, 2, 3, 4, 5, 77, 6, 7, 8, 9})},
        {11, 10,
         tableFile({"a", "b", "c", "d", "e", "f", "g", "h", "i", "new"}, {100, 90, 80, 70, 60, 50, 40, 30, 20, 11},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 77})},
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

// The new file takes the permissions the player gave the old one, not the
// ones a new file would get.
TEST_F(Rankings, ARewriteKeepsTheFilesPermissions) {
    for (const mode_t mode : {0600, 0664, 0604}) {
        put("zuneko1.ini", kTen);
        ::chmod((dir / "zuneko1.ini").c_str(), mode);
        ASSERT_EQ(enterName('1', "new", 55, 1, dir).outcome, Outcome::Entered);
        struct stat st {};
        ASSERT_EQ(::stat((dir / "zuneko1.ini").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST_F(Rankings, EntryCreatesAMissingFileAndStoresNamesInShiftJis) {
    ASSERT_EQ(enterName('3', "  ずね子～①", 1234567890123LL, 4000000000LL, dir).outcome, Outcome::Entered);
    ASSERT_EQ(enterName('3', " a ", 5, 1, dir).outcome, Outcome::Entered);
    EXPECT_EQ(get("zuneko3.ini"),
              tableFile({"\x82\xB8\x82\xCB\x8E\x71\x81\x60\x87\x40", "a "}, {1234567890123LL, 5}, {4000000000LL, 1}));
    EXPECT_EQ(loadRanking('3', dir)[0].name, " ずね子～①");
}

TEST_F(Rankings, RefusedNamesTouchNothing) {
    put("zuneko2.ini", kTen);
    const struct {
        const char* name;
        EntryProblem problem;
        const char* badChar;
    } cases[] = {
        {"", EntryProblem::EmptyName, ""},
        {"   ", EntryProblem::BlankName, ""},             // the file would keep it as an empty name
        {" \xE3\x80\x80 ", EntryProblem::BlankName, ""},  // ideographic spaces show as nothing
        {"Mr.X", EntryProblem::DotInName, ""},
        {"ok😀", EntryProblem::UncodableChar, "😀"},
        {"caf\xC3", EntryProblem::NotText, ""},  // not UTF-8
    };
    for (const auto& c : cases) {
        const NameEntryResult r = enterName('2', c.name, 500, 1, dir);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(r.problem, c.problem) << c.name;
        EXPECT_EQ(r.badChar, c.badChar) << c.name;
    }
    const NameEntryResult late = enterName('2', "late", 10, 1, dir);  // no longer good enough
    EXPECT_EQ(late.outcome, Outcome::Refused);
    EXPECT_EQ(late.problem, EntryProblem::NoPlaceAnyMore);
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

// A table that is there but cannot be read would be lost by a rewrite: the
// game over still asks for the name, the entry is refused with the file's
// full path and the system's reason, and the file stays as it was.
TEST_F(Rankings, AnUnreadableTableRefusesTheEntryAndStaysAsItIs) {
    std::filesystem::create_directory(dir / "zuneko1.ini");
    put("zuneko2.ini", kTen);
    std::filesystem::permissions(dir / "zuneko2.ini", std::filesystem::perms::none);
    const struct {
        char digit;
        const char* reason;
    } cases[] = {{'1', "Is a directory"}, {'2', "Permission denied"}};
    for (const auto& c : cases) {
        const std::string full = rankingFile(c.digit, dir).string();
        EXPECT_TRUE(asOrdinaryUser([&] {
            testing::internal::CaptureStderr();
            const int place = rankPlace(c.digit, 5, dir);
            const NameEntryResult r = enterName(c.digit, "x", 5, 1, dir);
            const std::string err = testing::internal::GetCapturedStderr();
            std::printf("%d %d %s %s | %s", place, static_cast<int>(r.outcome), r.file.c_str(), r.why.c_str(),
                        err.c_str());
            return place == 1 && r.outcome == Outcome::Refused && r.problem == EntryProblem::TableUnreadable &&
                   r.file == full && r.why == c.reason &&
                   err.find("cannot be read (" + std::string(c.reason) + "); the entry is refused") !=
                       std::string::npos;
        })) << c.digit;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "zuneko1.ini"));
    std::filesystem::permissions(dir / "zuneko2.ini", std::filesystem::perms::owner_read);
    EXPECT_EQ(get("zuneko2.ini"), kTen);
    for (const auto& f : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(f.path().filename() == "zuneko1.ini" || f.path().filename() == "zuneko2.ini") << f.path();
}

// A table with anything before its marker was made or changed by something
// else: it shows as it reads, but an entry would rewrite it from what was
// read, so the entry is refused, saying why, and the file stays byte for byte.
TEST_F(Rankings, ATableNotBeginningWithItsMarkerRefusesTheEntry) {
    const std::string others[] = {
        "\xEF\xBB\xBF" + kTen,  // a byte-order mark
        "\r\n" + kTen,
        " " + kTen,
        "\t" + kTen,
        std::string(1, '\0') + kTen,
        "[S]" + kTen.substr(3),  // the marker in capitals
        "scores:\r\n" + kTen,
        "[s] ." + kTen.substr(4),
        "no marker.500.",
    };
    for (const std::string& file : others) {
        put("zuneko1.ini", file);
        testing::internal::CaptureStderr();
        const int place = rankPlace('1', 5000, dir);
        const NameEntryResult r = enterName('1', "x", 5000, 1, dir);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_GE(place, 1) << file;  // the game over still asks for the name
        EXPECT_EQ(r.outcome, Outcome::Refused) << file;
        EXPECT_EQ(r.problem, EntryProblem::NoMarkerAtStart) << file;
        EXPECT_EQ(r.file, rankingFile('1', dir));
        EXPECT_NE(err.find("does not begin with its marker [s]; the entry is refused"), std::string::npos) << err;
        EXPECT_EQ(get("zuneko1.ini"), file);
    }
    // The marker closed by "," or ending the file is the marker; an empty file is an empty table.
    for (const std::string& file : {std::string("[s],a.\r\n9."), std::string("[s]"), std::string()}) {
        put("zuneko1.ini", file);
        EXPECT_EQ(enterName('1', "x", 50, 1, dir).outcome, Outcome::Entered) << file;
    }
}

// A rewrite by root (one "sudo zuneko" in the player's folder) leaves the
// player's file the player's: owner, group and mode, and the player's next
// entry goes in. A file that root makes anew is the folder owner's.
TEST_F(Rankings, ARewriteByRootKeepsThePlayersOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to write another user's file";
    ::chown(dir.c_str(), 65534, 65534);
    put("zuneko1.ini", kTen);
    ::chown((dir / "zuneko1.ini").c_str(), 65534, 65534);
    ::chmod((dir / "zuneko1.ini").c_str(), 0640);
    ASSERT_EQ(enterName('1', "root", 55, 1, dir).outcome, Outcome::Entered);
    ASSERT_EQ(enterName('2', "root", 55, 1, dir).outcome, Outcome::Entered);  // a new file
    for (const char* name : {"zuneko1.ini", "zuneko2.ini"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << name;
        EXPECT_EQ(st.st_gid, 65534u) << name;
        if (std::string(name) == "zuneko1.ini") {
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
    }
    EXPECT_TRUE(asOrdinaryUser([&] { return enterName('1', "player", 56, 1, dir).outcome == Outcome::Entered; }, 0755));
    EXPECT_EQ(loadRanking('1', dir)[5].name, " player");
    EXPECT_EQ(loadRanking('1', dir)[6].name, " root");
}

// A table kept elsewhere through a link (or a chain of them) is rewritten
// where it lies; the links stay links.
TEST_F(Rankings, ATableBehindALinkIsRewrittenWhereItLies) {
    std::filesystem::create_directory(dir / "elsewhere");
    put("elsewhere/mine.ini", kTen);
    std::filesystem::create_symlink("elsewhere/mine.ini", dir / "middle.ini");  // relative
    std::filesystem::create_symlink(dir / "middle.ini", dir / "zuneko1.ini");   // absolute
    ASSERT_EQ(enterName('1', "new", 55, 9, dir).outcome, Outcome::Entered);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "zuneko1.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "middle.ini"));
    EXPECT_EQ(loadRanking('1', dir)[5].name, " new");
    EXPECT_EQ(get("elsewhere/mine.ini"), get("zuneko1.ini"));
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir / "elsewhere")) names.push_back(f.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"mine.ini"});
}

// Whatever stands at a lock's name that is no plain file (a read-only pipe,
// a link that leads nowhere, a folder) refuses the entry and the settings
// write at once, naming the lock file; nothing is created where a link
// points, and nothing waits.
TEST_F(Rankings, ALockThatIsNoPlainFileRefusesAtOnce) {
    put("zuneko1.ini", kTen);
    const std::filesystem::path locks[] = {rankingLockFile('1', dir), FileLock::beside(dir / kSettingsFileName)};
    for (const std::string kind : {"pipe", "dangling link", "folder"}) {
        for (const auto& lock : locks) {
            if (kind == "pipe") {
                ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0);
            }
            if (kind == "dangling link") std::filesystem::create_symlink(lock.string() + ".target", lock);
            if (kind == "folder") std::filesystem::create_directory(lock);
        }
        EXPECT_TRUE(asOrdinaryUser([&] {
            testing::internal::CaptureStderr();
            const NameEntryResult r = enterName('1', "x", 500, 1, dir);
            const bool settingsWritten = kiroku(SettingsValues{}, dir);
            const std::string err = testing::internal::GetCapturedStderr();
            std::printf("%s %d %s | %s", kind.c_str(), static_cast<int>(r.problem), r.file.c_str(), err.c_str());
            return r.outcome == Outcome::WriteFailed && r.problem == EntryProblem::LockNotPlainFile &&
                   r.file == locks[0] && r.table[0].name == " a" && !settingsWritten &&
                   err.find(locks[0].string() + ": is ") != std::string::npos &&
                   err.find(locks[1].string() + ": is ") != std::string::npos;
        })) << kind;
        EXPECT_EQ(get("zuneko1.ini"), kTen) << kind;
        EXPECT_FALSE(std::filesystem::exists(dir / kSettingsFileName)) << kind;
        for (const auto& lock : locks) {
            EXPECT_FALSE(std::filesystem::exists(lock.string() + ".target")) << kind;
            std::filesystem::remove(lock);
        }
    }
}

// File names are the system's bytes: a folder whose name is no UTF-8 works
// like any other.
TEST_F(Rankings, AFolderNamedInOtherBytesWorks) {
    const std::filesystem::path odd = dir / "caf\xE9";
    std::filesystem::create_directory(odd);
    ASSERT_EQ(enterName('1', "x", 5, 1, odd).outcome, Outcome::Entered);
    EXPECT_EQ(loadRanking('1', odd)[0].name, " x");
    EXPECT_TRUE(kiroku(SettingsValues{}, odd));
    EXPECT_FALSE(loadSettings(0, odd).missing);
}

// A failed write says why, in the message and on standard error, and keeps
// the old file and nothing else.
TEST_F(Rankings, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    // The folder is read-only to the player: no permission, not a lock held
    // by another copy.
    put("zuneko1.ini", kTen);
    EXPECT_TRUE(asOrdinaryUser(
        [&] {
            testing::internal::CaptureStderr();
            const NameEntryResult r = enterName('1', "x", 500, 1, dir);
            const std::string err = testing::internal::GetCapturedStderr();
            std::printf("%s %s | %s", r.file.c_str(), r.why.c_str(), err.c_str());
            return r.outcome == Outcome::WriteFailed && r.problem == EntryProblem::LockFailed &&
                   r.file == rankingFile('1', dir) && r.why == "Permission denied" &&
                   err.find("(Permission denied)") != std::string::npos &&
                   err.find("another copy") == std::string::npos && r.table[0].name == " a";
        },
        0555));
    EXPECT_EQ(get("zuneko1.ini"), kTen);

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
    const NameEntryResult r = enterName('2', longName, 500, 1, dir);
    const std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r.outcome, Outcome::WriteFailed);
    EXPECT_EQ(r.problem, EntryProblem::WriteFailed);
    EXPECT_EQ(r.file, rankingFile('2', dir));
    EXPECT_EQ(r.why, "File too large");
    EXPECT_EQ(r.table[0].name, " a");
    EXPECT_EQ(get("zuneko2.ini"), kTen);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("could not be written (File too large)"), std::string::npos) << err;
    for (const auto& f : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(f.path().filename() == "zuneko1.ini" || f.path().filename() == "zuneko2.ini") << f.path();
}

// The ten rows lie near the start of the file: junk beyond its first MiB is
// ignored, not taken as a reason to read the table as empty.
TEST_F(Rankings, AnOverlongFileKeepsEveryRow) {
    put("zuneko1.ini", kTen + std::string((1 << 20) + 10, 'z'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(rankPlace('1', 55, dir), 6);
    ASSERT_EQ(enterName('1', "n", 55, 9, dir).outcome, Outcome::Entered);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("longer than 1 MiB"), std::string::npos) << err;
    EXPECT_EQ(get("zuneko1.ini"), tableFile({"a", "b", "c", "d", "e", "n", "f", "g", "h", "i"},
                                            {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}, {1, 2, 3, 4, 5, 9, 6, 7, 8, 9}));
}

// A write killed between making its temporary file and renaming it leaves
// the file behind; the next write of the same file clears such leftovers
// away and nothing else: not the player's own copies, whatever their names,
// not the temporary file of a writer that still runs or still holds it.
TEST_F(Rankings, TheNextWriteClearsLeftoversOfKilledWritesAndNothingElse) {
    const std::string gone = std::to_string(goneProcess());
    const std::string leftovers[] = {"zuneko1.ini.zuneko-new." + gone + ".Ab3xYz",
                                     "zuneko1.ini.zuneko-new." + gone + ".QWERTY"};
    const std::string kept[] = {// The player's copies, and the names another program's writes use.
                                "zuneko1.ini.202412", "zuneko1.ini.BACKUP", "zuneko1.ini.Backup", "zuneko1.ini.old001",
                                "zuneko1.ini.save01", "zuneko1.ini.bak001", "zuneko1.ini.v2copy", "zuneko1.ini.backup",
                                "zuneko1.ini.unreadable", "zuneko2.ini.zuneko-new." + gone + ".Ab3xYz",
                                "zuneko1.ini.zuneko-new." + gone + ".Ab3xY", "zuneko1.ini.zuneko-new.x.Ab3xYz",
                                // A writer that runs (this test), and one whose lock is still held.
                                "zuneko1.ini.zuneko-new." + std::to_string(::getpid()) + ".Ab3xYz",
                                "zuneko1.ini.zuneko-new." + gone + ".held00"};
    for (const std::string& name : leftovers) put(name, "[s].half");
    for (const std::string& name : kept) put(name, "mine");
    const int holder = ::open((dir / kept[std::size(kept) - 1]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    put("zuneko1.ini.lock", "");  // and a lock left by a killed copy
    ASSERT_EQ(enterName('1', "n", 5, 1, dir).outcome, Outcome::Entered);
    ::close(holder);
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(get(name), "mine") << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "zuneko1.ini.lock"));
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
                         Outcome::Entered &&
                     ok;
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

// A lock whose holder is gone is taken at once, whatever it holds; one held
// by a running copy is waited for, and given up only after the wait.
TEST_F(Rankings, LocksOfGoneCopiesAreTakenAndLiveOnesWaitedFor) {
    const std::filesystem::path lockFile = FileLock::beside(rankingFile('3', dir));
    for (const char* left : {"", "12345\nzuneko\nhost\n"}) {
        put("zuneko3.ini.lock", left);
        {
            FileLock lock(lockFile);
            EXPECT_EQ(lock.acquire(std::chrono::milliseconds(0)), FileLock::Outcome::Held);
        }
        // Only the empty file the game makes goes with the lock.
        EXPECT_EQ(std::filesystem::exists(lockFile), *left != '\0') << left;
    }
    // The holder below lets go by removing the lock's name: the waiter, a
    // forked child, shares the holder's open lock file.
    std::filesystem::remove(lockFile);

    auto held = std::make_unique<FileLock>(lockFile);
    ASSERT_EQ(held->acquire(), FileLock::Outcome::Held);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        FileLock other(lockFile);
        const bool busy = other.acquire(std::chrono::milliseconds(50)) == FileLock::Outcome::Busy;
        // The holder lets go while this entry waits.
        const NameEntryResult r = enterName('3', "x", 5, 1, dir);
        _exit(busy && r.outcome == Outcome::Entered ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.reset();
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(loadRanking('3', dir)[0].name, " x");
}

}  // namespace
