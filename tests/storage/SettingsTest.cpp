/*
 * Tests the settings file by writing it with kiroku and reading it with loadSettings, whose first
 * argument is the interval used when the file's own interval cannot be read. Each test gets a
 * fresh scratch folder from ScratchDir, and summary flattens the read values into one string to
 * compare. The cases cover the exact bytes written, reading by character position after the [s]
 * marker, and files that are empty, foreign, overlong or unreadable. They also check what gets
 * kept aside under a free name, that leftovers of killed writes are cleared, and how the lock
 * beside the file is used. Checks that need a permission to stop someone run in a child process as
 * an ordinary user.
 */
#include "Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "FileLock.h"

#include "ScratchDir.h"

using namespace zuneko::storage;

namespace {

// Every written file begins with this first line byte for byte, so the cases below only vary what
// follows it.
const std::string kHeader = "videvev.tako.toma.zuneko.[1].[t].[set].\r\n";

// Puts all seven values and the missing flag on one line, so a failed comparison shows every field
// at once; the two options print as 1 or 0.
std::string summary(const SettingsValues& s) {
    return "level=" + std::to_string(s.level) + " tsume=" + std::to_string(s.tsume) +
           " fuuse=" + std::to_string(s.fuuse) + " anim=" + std::to_string(s.animInterval) +
           " h=" + std::to_string(s.height) + " l=" + std::to_string(s.left) + " t=" + std::to_string(s.top) +
           (s.missing ? " missing" : "");
}

// Adds nothing to ScratchDir, so each test starts in its own empty folder that is removed
// afterwards.
class Settings : public ScratchDir {};

TEST_F(Settings, KirokuWritesTheTwoLinesByteForByte) {
    SettingsValues v;
    v.level = 2;
    v.tsume = false;
    v.fuuse = true;
    v.animInterval = 30;
    v.height = 7080;
    v.left = 3180;
    v.top = 1275;
    ASSERT_TRUE(kiroku(v, dir));
    // The second line holds level, tsume, fuuse, interval, height, left and top in that order,
    // with false as 0 and true as 1, followed by the same fixed tail every time.
    EXPECT_EQ(get(kSettingsFileName), kHeader + "saru.[s].2.0.1.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
}

TEST_F(Settings, WhatKirokuWritesReadsBackTheSame) {
    const struct {
        SettingsValues written;
        const char* read;
    } cases[] = {
        {{1, true, false, 0, 7080, 3180, 1275}, "level=1 tsume=1 fuuse=0 anim=0 h=7080 l=3180 t=1275"},
        {{2, false, true, 500, 9000, -120, -7}, "level=2 tsume=0 fuuse=1 anim=500 h=9000 l=-120 t=-7"},
        {{3, true, true, -5, 0, 0, 0}, "level=3 tsume=1 fuuse=1 anim=-5 h=0 l=0 t=0"},
        {{0, false, false, 2147483647, -2147483647 - 1, 1, 2},
         "level=3 tsume=0 fuuse=0 anim=2147483647 h=-2147483648 l=1 t=2"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kiroku(c.written, dir));
        // Every written file holds a readable interval, so the 77 passed here never shows up in
        // the expected text.
        EXPECT_EQ(summary(loadSettings(77, dir)), c.read);
    }
}

// What older copies of the program make of the files found on players' disks.
TEST_F(Settings, ReadsEachFileByPosition) {
    const struct {
        const char* what;
        std::string file;
        const char* read;
    } cases[] = {
        {"level 2 and the first option", "saru.[s].2.1.0.40.6000.10.20.5.",
         "level=2 tsume=1 fuuse=0 anim=40 h=6000 l=10 t=20"},
        {"a letter as level", "saru.[s].x.0.1.40.6000.10.20.5.", "level=3 tsume=0 fuuse=1 anim=40 h=6000 l=10 t=20"},
        {"a blank as level, an option other than 1", "saru.[s]. .2.1.40.6000.10.20.5.",
         "level=3 tsume=0 fuuse=1 anim=40 h=6000 l=10 t=20"},
        {"level 0 as written with no mark", "saru.[s].0.0.0.40.6000.10.20.5.",
         "level=3 tsume=0 fuuse=0 anim=40 h=6000 l=10 t=20"},
        {"an empty interval field", "saru.[s].1.0.0..6000.10.20.5.", "level=1 tsume=0 fuuse=0 anim=0 h=6000 l=10 t=20"},
        // Two digits of level: "2" becomes position 1, each later value moves up one character.
        {"a two-digit level shifts every position", "saru.[s].12.1.1.40.6000.10.20.5.",
         "level=1 tsume=0 fuuse=0 anim=0 h=40 l=6000 t=10"},
        {"a double-byte level character is one character", "saru.[s].\x82\x51.1.1.40.6000.10.20.5.",
         "level=3 tsume=1 fuuse=1 anim=40 h=6000 l=10 t=20"},
        {"the file ends among the positions", "saru.[s].2.1.", "level=2 tsume=1 fuuse=0 anim=77 h=0 l=0 t=0"},
        {"the file ends inside the height", "saru.[s].2.0.0.40.60", "level=2 tsume=0 fuuse=0 anim=40 h=60 l=0 t=0"},
        {"the file ends right after the marker", "saru.[s].", "level=3 tsume=0 fuuse=0 anim=77 h=0 l=0 t=0"},
        {"an interval beyond 32 bits keeps the old one", "saru.[s].1.0.0.2147483648.6000.1e10.-20.5.",
         "level=1 tsume=0 fuuse=0 anim=77 h=6000 l=0 t=-20"},
        {"exponents, blanks and fractions rounded half to even", "saru.[s].1.0.0.25E-1.35e-1.2E1.10 5,7.5.",
         "level=1 tsume=0 fuuse=0 anim=2 h=4 l=20 t=105"},
    };
    for (const auto& c : cases) {
        // Each case is only the second line; the header and the closing CRLF are added here.
        put(kSettingsFileName, kHeader + c.file + "\r\n");
        // Stderr is captured only to keep the warnings of the odd cases out of the test output; it
        // is not checked.
        testing::internal::CaptureStderr();
        EXPECT_EQ(summary(loadSettings(77, dir)), c.read) << c.what;
        testing::internal::GetCapturedStderr();
    }
}

// An empty file reads as a file without marker: beginner, no place. A file
// holding other text is someone else's: it is kept aside, not overwritten.
TEST_F(Settings, AnEmptyFileReadsAsBeginnerAndOtherTextIsKeptAside) {
    put(kSettingsFileName, "");
    testing::internal::CaptureStderr();
    // An empty file falls back to the positional defaults and the passed 77, and it is not flagged
    // as missing, unlike a file holding other text.
    EXPECT_EQ(summary(loadSettings(77, dir)), "level=3 tsume=0 fuuse=0 anim=77 h=0 l=0 t=0");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("zuneko0.ini: has no [s] marker"), std::string::npos);

    // This is what the defaults write: level 3, both options 0, interval 30, height 7080, left
    // 3180, top 1275.
    const std::string defaults = kHeader + "saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n";
    // The third text has a byte-order mark before the header and the marker in capitals; neither
    // one counts as the [s] marker.
    const char* const others[] = {"a.b.c\r\n", "zz.1",
                                  "\xEF\xBB\xBFvidevev.tako.toma.zuneko.[1].[t].[set].\r\nsaru.[S].2."};
    for (const char* other : others) {
        put(kSettingsFileName, other);
        testing::internal::CaptureStderr();
        // Foreign text gives the defaults with the missing flag set, not the positional defaults
        // that an empty file gets.
        EXPECT_EQ(summary(loadSettings(77, dir)), "level=3 tsume=0 fuuse=0 anim=30 h=7080 l=3180 t=1275 missing");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, (dir / kSettingsFileName).string() +
                           ": cannot be read (it has no [s] marker); the default settings are used, and it is kept as "
                           "zuneko0.ini.unreadable\n");
        EXPECT_EQ(get("zuneko0.ini.unreadable"), other);
        EXPECT_EQ(get(kSettingsFileName), defaults);
        // The kept-aside copy is removed so that the next case is kept under the same plain name
        // rather than a numbered one.
        std::filesystem::remove(dir / "zuneko0.ini.unreadable");
    }
    // So does a write in the middle of the game, when such a file has come meanwhile.
    put(kSettingsFileName, "notes");
    testing::internal::CaptureStderr();
    // A write alone, with no read before it, also moves the foreign file aside before writing the
    // defaults.
    EXPECT_TRUE(kiroku(SettingsValues{}, dir));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as zuneko0.ini.unreadable"), std::string::npos);
    EXPECT_EQ(get("zuneko0.ini.unreadable"), "notes");
    EXPECT_EQ(get(kSettingsFileName), defaults);
}

// A file whose settings can be read but that holds more than the two lines
// the game writes is read as it is, and kept aside whole before the first
// rewrite; the fields alone, or a file cut short, are the game's to rewrite.
TEST_F(Settings, AFileHoldingMoreThanTheSettingsIsKeptAsideBeforeARewrite) {
    const std::string line2 = "saru.[s].2.0.1.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n";
    const struct {
        const char* what;
        std::string file;
        bool keptAside;
    } cases[] = {
        {"a ranking table in its place", "[s].a.b.c.d.e.f.g.h.i.j.\r\n100.\r\n", true},
        {"a note before the header", "my note [s]\r\n" + kHeader + line2, true},
        {"a line after the settings", kHeader + line2 + "more\r\n", true},
        {"text after the tail", kHeader + line2.substr(0, line2.size() - 2) + "x\r\n", true},
        {"line ends of LF", "videvev.tako.toma.zuneko.[1].[t].[set].\nsaru.[s].2.0.1.30.7080.3180.1275.\n", true},
        {"other fields", kHeader + "saru.[s].12.7.x.1e3.0.0.0.5.[1].2[3].6.[ten].desu.\r\n", false},
        {"cut short in the tail", kHeader + "saru.[s].2.0.1.30.7080.3180.1275.5.[1].2", false},
        {"cut short in a field", kHeader + "saru.[s].2.0.1.30.70", false},
    };
    // Only the level differs from the defaults, so the expected rewrite below carries the default
    // values for every other field.
    SettingsValues values;
    values.level = 1;
    for (const auto& c : cases) {
        // Any earlier kept-aside copy is cleared, so one exists afterwards only if this case made
        // it.
        std::filesystem::remove(dir / "zuneko0.ini.unreadable");
        put(kSettingsFileName, c.file);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(kiroku(values, dir)) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(get(kSettingsFileName), kHeader + "saru.[s].1.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
        if (c.keptAside) {
            EXPECT_EQ(get("zuneko0.ini.unreadable"), c.file) << c.what;
            EXPECT_NE(said.find("holds more than the settings"), std::string::npos) << c.what << said;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "zuneko0.ini.unreadable")) << c.what;
            // When the file is only the game's own fields, even odd or cut short, the rewrite
            // happens silently.
            EXPECT_EQ(said, "") << c.what;
        }
    }
}

TEST_F(Settings, ProblemsAreNamedOnOneLineEach) {
    // The interval 9e99 is out of range, and top has no closing dot and does not fit in 32 bits,
    // so the interval falls back to the passed 5 and top reads as 0.
    put(kSettingsFileName, kHeader + "saru.[s].1.0.0.9e99.6000.1.-99999999999");
    testing::internal::CaptureStderr();
    EXPECT_EQ(summary(loadSettings(5, dir)), "level=1 tsume=0 fuuse=0 anim=5 h=6000 l=1 t=0");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;  // interval, top cut short, top too large
    // rfind with position 0 checks that the message starts with the file's full path.
    EXPECT_EQ(err.rfind((dir / kSettingsFileName).string() + ": ", 0), 0u) << err;
}

TEST_F(Settings, AMissingFileGivesTheNewWindowAndIsWritten) {
    EXPECT_EQ(summary(loadSettings(77, dir)), "level=3 tsume=0 fuuse=0 anim=30 h=7080 l=3180 t=1275 missing");
    // The read alone creates the file with the defaults.
    EXPECT_EQ(get(kSettingsFileName), kHeader + "saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
}

// A file that is there but cannot be read gives the defaults with one
// warning; the write that follows keeps it aside under a free name beside
// it, and nothing that already holds such a name is touched.
TEST_F(Settings, AnUnreadableFileIsKeptAsideAndTheDefaultsWritten) {
    // Each kept-aside copy stays, so the next case finds the plain name taken and gets .1, then
    // .2.
    const std::string defaults = kHeader + "saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n";
    const struct {
        const char* kind;
        const char* reason;
        const char* keptAs;
    } cases[] = {
        {"no permission", "(Permission denied)", "zuneko0.ini.unreadable"},
        {"folder", "(Is a directory)", "zuneko0.ini.unreadable.1"},
        {"pipe", "(not a plain file)", "zuneko0.ini.unreadable.2"},
    };
    for (const auto& c : cases) {
        const std::string kind = c.kind;
        if (kind == "folder") {
            std::filesystem::create_directory(dir / kSettingsFileName);
            // The file inside shows that the folder is moved aside whole, with its contents.
            put("zuneko0.ini/inside", "kept");
        } else if (kind == "pipe") {
            ASSERT_EQ(::mkfifo((dir / kSettingsFileName).c_str(), 0444), 0);
        } else {
            put(kSettingsFileName, "mine");
            std::filesystem::permissions(dir / kSettingsFileName, std::filesystem::perms::none);
        }
        // This runs as an ordinary user because root would read a file with no permissions at all.
        EXPECT_TRUE(asOrdinaryUser([&] {
            testing::internal::CaptureStderr();
            const std::string got = summary(loadSettings(77, dir));
            const std::string err = testing::internal::GetCapturedStderr();
            std::printf("%s | %s", got.c_str(), err.c_str());
            return got == "level=3 tsume=0 fuuse=0 anim=30 h=7080 l=3180 t=1275 missing" &&
                   std::count(err.begin(), err.end(), '\n') == 1 && err.find(c.reason) != std::string::npos &&
                   err.find(std::string("kept as ") + c.keptAs + "\n") != std::string::npos;
        })) << kind;
        EXPECT_EQ(get(kSettingsFileName), defaults) << kind;
        // The freshly written defaults are removed so that the next case can put its own kind of
        // unreadable file there.
        std::filesystem::remove(dir / kSettingsFileName);
    }
    // Read permission is restored so the kept copy can be compared.
    std::filesystem::permissions(dir / "zuneko0.ini.unreadable", std::filesystem::perms::owner_read);
    EXPECT_EQ(get("zuneko0.ini.unreadable"), "mine");
    EXPECT_EQ(get("zuneko0.ini.unreadable.1/inside"), "kept");
    // The pipe is renamed aside as a pipe, never opened for reading.
    EXPECT_EQ(std::filesystem::status(dir / "zuneko0.ini.unreadable.2").type(), std::filesystem::file_type::fifo);
}

TEST_F(Settings, AFileThatCannotBeWrittenSaysWhyAndTheGameGoesOn) {
    put(kSettingsFileName, "old");
    EXPECT_TRUE(asOrdinaryUser(
        [&] {
            testing::internal::CaptureStderr();
            const bool written = kiroku(SettingsValues{}, dir);
            const std::string err = testing::internal::GetCapturedStderr();
            std::printf("%s", err.c_str());
            return !written && std::count(err.begin(), err.end(), '\n') == 1 &&
                   err.find("(Permission denied)") != std::string::npos;
        },
        0555));
    EXPECT_EQ(get(kSettingsFileName), "old");
}

// Junk after the settings line is ignored however long the file, and the
// write clears away what killed writes left, and nothing of the player's.
TEST_F(Settings, AnOverlongFileIsReadAndLeftoversAreCleared) {
    // The junk after the settings line is just over 1 MiB, enough to trigger the overlong warning
    // while the settings themselves still read.
    put(kSettingsFileName, kHeader + "saru.[s].2.1.0.45.6000.10.20.\r\n" + std::string((1 << 20) + 1, 'z'));
    // The leftover name is made of the file name, "zuneko-new", the number of a process that has
    // ended, and six characters.
    const std::string leftover = "zuneko0.ini.zuneko-new." + std::to_string(goneProcess()) + ".Zq81mA";
    put(leftover, kHeader);
    // A player's copy with a similar name that the clearing must leave alone.
    put("zuneko0.ini.202412", "mine");
    testing::internal::CaptureStderr();
    EXPECT_EQ(summary(loadSettings(5, dir)), "level=2 tsume=1 fuuse=0 anim=45 h=6000 l=10 t=20");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than 1 MiB"), std::string::npos);
    EXPECT_TRUE(kiroku(SettingsValues{}, dir));
    EXPECT_FALSE(std::filesystem::exists(dir / leftover));
    EXPECT_EQ(get("zuneko0.ini.202412"), "mine");
    // The lock file beside the settings file is gone once the write ends.
    EXPECT_FALSE(std::filesystem::exists(dir / "zuneko0.ini.lock"));
}

// Another copy holding the lock does not hold the write up: the settings are
// written whole, the last write wins, and only the clearing away waits.
TEST_F(Settings, AWriteDoesNotWaitForAnotherCopy) {
    const std::string leftover = "zuneko0.ini.zuneko-new." + std::to_string(goneProcess()) + ".Zq81mA";
    put(leftover, kHeader);
    // The lock is held by this test itself, standing in for another running copy of the game.
    FileLock other(FileLock::beside(dir / kSettingsFileName));
    ASSERT_EQ(other.acquire(), FileLock::Outcome::Held);
    SettingsValues v;
    v.left = -15;
    // The write is not blocked by the held lock, and the read right after it sees the new value.
    EXPECT_TRUE(kiroku(v, dir));
    EXPECT_EQ(loadSettings(0, dir).left, -15);
    // The leftover survives because clearing leftovers needs the lock that the other holder still
    // has.
    EXPECT_TRUE(std::filesystem::exists(dir / leftover));
}

}  // namespace
