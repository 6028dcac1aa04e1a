#include "Options.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "ScratchDir.h"

using namespace zuneko::options;

namespace {

// File calls take this rather than throw: a failure shows in the checks that
// follow them.
std::error_code fileError;

class OptionsFile : public ScratchDir {
protected:
    // Reads the options, with what was said on standard error.
    Options load(std::string& said) const {
        testing::internal::CaptureStderr();
        const Options options = loadOptions(dir);
        said = testing::internal::GetCapturedStderr();
        return options;
    }
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(OptionsFile, MissingMeansTheDefaultsAndMakesNoFile) {
    std::string said;
    const Options options = load(said);
    EXPECT_EQ(options, Options{});
    EXPECT_TRUE(options.sound);
    EXPECT_FALSE(options.landingGuide);
    EXPECT_FALSE(options.fullScreen);
    EXPECT_TRUE(options.keepGame);
    EXPECT_TRUE(options.gamepad);
    EXPECT_EQ(options.practiceFloor, 0) << "ranked games unless asked";
    EXPECT_EQ(options.key(KeyAction::left), "Left");
    EXPECT_EQ(options.key(KeyAction::turn), "Space");
    EXPECT_EQ(options.key(KeyAction::drop), "Return");
    EXPECT_EQ(said, "");
    EXPECT_FALSE(std::filesystem::exists(dir / kOptionsFileName, fileError));
}

TEST_F(OptionsFile, WrittenOptionsReadBackTheSameAndKeepWhatIsNotOurs) {
    put(kOptionsFileName,
        "[options]\nsound=true\ncolourBlind=yes\n\n[keys]\nleft=A\nhelp=F1\n\n[network]\nhost=example.org\n");
    Options options;
    options.sound = false;
    options.landingGuide = true;
    options.fullScreen = true;
    options.keepGame = false;
    options.gamepad = false;
    options.practiceFloor = 80;
    options.key(KeyAction::left) = "A";
    options.key(KeyAction::drop) = "Ctrl+,";  // a comma, which the INI format quotes
    options.key(KeyAction::pause) = "P";
    ASSERT_EQ(writeOptions(options, dir), OptionsWrite::Written);

    std::string said;
    EXPECT_EQ(load(said), options);
    EXPECT_EQ(said, "");
    const std::string text = get(kOptionsFileName);
    for (const char* kept : {"colourBlind=yes", "help=F1", "[network]", "host=example.org"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " lost from:\n" << text;
    EXPECT_NE(text.find("sound=false"), std::string::npos) << text;
    EXPECT_NE(text.find("keepGame=false"), std::string::npos) << text;
    // No temporary or lock file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir, fileError)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(OptionsFile, ABadValueIsReadAsItsDefaultWithOneWarning) {
    const struct {
        const char* file;
        const char* warning;  // part of the one line said
    } cases[] = {
        {"[options]\nsound=perhaps\n", "sound=perhaps"},
        {"[options]\nlandingGuide=1\n", "landingGuide=1"},
        {"[options]\nfullScreen=\n", "fullScreen="},
        {"[keys]\nleft=\n", "keys/left"},
        {"[gamepad]\nenabled=on\n", "enabled=on"},
        {"[options]\npracticeFloor=30\n", "practiceFloor=30"},  // below the floors
        {"[options]\npracticeFloor=110\n", "practiceFloor=110"},
        {"[options]\npracticeFloor=75\n", "practiceFloor=75"},  // not a step of 10
        {"[options]\npracticeFloor=-80\n", "practiceFloor=-80"},
        {"[options]\npracticeFloor=80ms\n", "practiceFloor=80ms"},
        {"[options]\npracticeFloor=99999999999999999999\n", "practiceFloor=9999"},
        {"[keys]\nrepeat=fast\n", "keys/repeat=fast"},
        {"[keys]\nrepeat=150\n", "keys/repeat=150"},
        {"[keys]\nrepeat=150,0\n", "keys/repeat=150"},
        {"[keys]\nrepeat=-5,40\n", "keys/repeat=-5"},
        {"[keys]\nrepeat=99999,40\n", "keys/repeat="},
        {"[keys]\nrepeat=1,2,3\n", "keys/repeat="},
        {"[options]\nlanguage=fr\n", "language=fr"},
    };
    for (const auto& c : cases) {
        put(kOptionsFileName, c.file);
        std::string said;
        EXPECT_EQ(load(said), Options{}) << c.file;
        EXPECT_EQ(lines(said), 1) << c.file << said;
        EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        EXPECT_NE(said.find(kOptionsFileName), std::string::npos) << said;
    }
    // Flags are read without regard to case or blanks; the other values stand.
    put(kOptionsFileName,
        "[options]\nsound = FALSE\nlandingGuide=True\nfullScreen=maybe\npracticeFloor= 40 \n[keys]\nturn=X\n");
    std::string said;
    const Options options = load(said);
    EXPECT_EQ(options.practiceFloor, 40);
    EXPECT_FALSE(options.sound);
    EXPECT_TRUE(options.landingGuide);
    EXPECT_FALSE(options.fullScreen);
    EXPECT_EQ(options.key(KeyAction::turn), "X");
    EXPECT_EQ(lines(said), 1) << said;
}

// The key repeat as the file may hold it, unquoted (a list to the INI
// reader), quoted, with blanks, and at the bounds; and the language.
TEST_F(OptionsFile, KeyRepeatAndLanguageReadAsWrittenByHand) {
    using Timing = std::optional<KeyRepeatTiming>;
    const struct {
        const char* file;
        Timing repeat;
        Language language;
    } cases[] = {
        {"[keys]\nrepeat=system\n", std::nullopt, Language::ja},
        {"[keys]\nrepeat=System\n[options]\nlanguage=EN\n", std::nullopt, Language::en},
        {"[keys]\nrepeat=150,40\n", KeyRepeatTiming{150, 40}, Language::ja},
        {"[keys]\nrepeat=\"170, 50\"\n[options]\nlanguage=ja\n", KeyRepeatTiming{170, 50}, Language::ja},
        {"[keys]\nrepeat = 1 , 1\n", KeyRepeatTiming{1, 1}, Language::ja},
        {"[keys]\nrepeat=5000,1000\n[options]\nlanguage= en \n", KeyRepeatTiming{5000, 1000}, Language::en},
    };
    for (const auto& c : cases) {
        put(kOptionsFileName, c.file);
        std::string said;
        const Options options = load(said);
        EXPECT_EQ(options.repeat, c.repeat) << c.file;
        EXPECT_EQ(options.language, c.language) << c.file;
        EXPECT_EQ(said, "") << c.file;
        // Written and read back the same.
        ASSERT_EQ(writeOptions(options, dir), OptionsWrite::Written);
        EXPECT_EQ(load(said), options) << get(kOptionsFileName);
    }
    EXPECT_EQ(repeatText(std::nullopt), "system");
    EXPECT_EQ(repeatText(KeyRepeatTiming{150, 40}), "150,40");
}

TEST_F(OptionsFile, WhatCannotBeReadIsNeitherUsedNorReplaced) {
    std::filesystem::create_directory(dir / kOptionsFileName, fileError);  // a folder where the file should be
    std::string said;
    EXPECT_EQ(load(said), Options{});
    EXPECT_EQ(lines(said), 1) << said;
    Options options;
    options.sound = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(writeOptions(options, dir), OptionsWrite::Unreadable);
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 0) << "said once a run, at the start";
    EXPECT_TRUE(std::filesystem::is_directory(dir / kOptionsFileName, fileError));
}

// A file with bytes that are no INI text (here a NUL) is kept aside whole;
// what could be read of it stays in the new file.
TEST_F(OptionsFile, AFileThatIsNoIniTextIsKeptAsideAndWrittenAnew) {
    const char bytes[] = "[options]\nlandingGuide=true\n[mine]\nkept=yes\n\0\t[s].a.\r\n";
    const std::string old(bytes, sizeof bytes - 1);
    put(kOptionsFileName, old);
    std::string said;
    const Options read = load(said);
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_TRUE(read.landingGuide);
    Options options = read;
    options.sound = false;
    testing::internal::CaptureStderr();
    ASSERT_EQ(writeOptions(options, dir), OptionsWrite::Written);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_EQ(get(std::string(kOptionsFileName) + ".unreadable"), old);
    EXPECT_EQ(load(said), options);
    EXPECT_NE(get(kOptionsFileName).find("kept=yes"), std::string::npos) << get(kOptionsFileName);
}

// A write that cannot be made (a folder the player may not write) leaves the
// old file whole and says so.
TEST_F(OptionsFile, AFailedWriteLeavesTheOldFileAsItWas) {
    const std::string old = "[options]\nsound=false\n";
    put(kOptionsFileName, old);
    ::chmod((dir / kOptionsFileName).c_str(), 0644);
    EXPECT_TRUE(asOrdinaryUser(
        [&] {
            Options options;
            options.landingGuide = true;
            testing::internal::CaptureStderr();
            const OptionsWrite result = writeOptions(options, dir);
            const std::string said = testing::internal::GetCapturedStderr();
            return result == OptionsWrite::Failed && said.find(kOptionsFileName) != std::string::npos;
        },
        0555));
    EXPECT_EQ(get(kOptionsFileName), old);
}

// A change rewrites the line of its key alone: the player's comments, lines
// without "=", other sections and bytes in other encodings stay byte for byte.
TEST_F(OptionsFile, AChangeKeepsEveryOtherByte) {
    const std::string sjis = "\x82\xa0\x82\xa2";
    const std::string head = "; my options\r\n[options]\r\nsound = true\r\n";
    const std::string rest = "just a note\r\nname=" + sjis + "\r\n\r\n[" + sjis + "]\r\nmine=1\r\n";
    put(kOptionsFileName, head + rest);
    const Options before = loadOptions(dir);
    Options after = before;
    after.sound = false;
    after.key(KeyAction::drop) = "Ctrl+,";
    ASSERT_EQ(writeOptionChanges(before, after, dir), OptionsWrite::Written);
    EXPECT_EQ(get(kOptionsFileName),
              "; my options\r\n[options]\r\nsound = false\r\n" + rest + "\r\n[keys]\r\ndrop=Ctrl+,\r\n");
    EXPECT_EQ(loadOptions(dir), after);
}

// Each copy of the game writes only what it changed, after reading the file
// again under its lock: neither undoes the other's change.
TEST_F(OptionsFile, TwoCopiesKeepEachOthersChanges) {
    const Options first = loadOptions(dir);
    const Options second = loadOptions(dir);
    Options firstAfter = first;
    firstAfter.sound = false;
    Options secondAfter = second;
    secondAfter.landingGuide = true;
    secondAfter.key(KeyAction::left) = "A";
    ASSERT_EQ(writeOptionChanges(first, firstAfter, dir), OptionsWrite::Written);
    ASSERT_EQ(writeOptionChanges(second, secondAfter, dir), OptionsWrite::Written);
    const Options both = loadOptions(dir);
    EXPECT_FALSE(both.sound);
    EXPECT_TRUE(both.landingGuide);
    EXPECT_EQ(both.key(KeyAction::left), "A");
}

// What is not INI text is kept aside under a free name: a second such file
// never replaces the first one kept.
TEST_F(OptionsFile, EveryFileKeptAsideKeepsItsOwnName) {
    const std::string first("[options]\nsound=false\n\0first", 29);
    const std::string second("\0second\n[keys]\nleft=A\n", 22);
    Options changed;
    changed.fullScreen = true;
    testing::internal::CaptureStderr();
    put(kOptionsFileName, first);
    EXPECT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::Written);
    put(kOptionsFileName, second);
    EXPECT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::Written);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(get(std::string(kOptionsFileName) + ".unreadable"), first);
    EXPECT_EQ(get(std::string(kOptionsFileName) + ".unreadable.1"), second);
    EXPECT_EQ(lines(said), 2) << said;
    const Options read = loadOptions(dir);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_EQ(read.key(KeyAction::left), "A");
}

// A file too large to be options (here 100 MB, sparse) is read as the
// defaults with one line, and a change leaves it as it is, at once.
TEST_F(OptionsFile, AFileTooLargeIsReadAsTheDefaultsAndNeverRewritten) {
    put(kOptionsFileName, "[options]\nsound=false\n");
    std::filesystem::resize_file(dir / kOptionsFileName, 100'000'000, fileError);
    std::string said;
    EXPECT_EQ(load(said), Options{});
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find("64 KiB"), std::string::npos) << said;
    Options changed;
    changed.sound = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::TooLarge);
    EXPECT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::TooLarge);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 0) << "said once a run, at the start: " << said;
    EXPECT_EQ(std::filesystem::file_size(dir / kOptionsFileName, fileError), 100'000'000u);
    std::string start(22, '\0');
    std::ifstream(dir / kOptionsFileName, std::ios::binary).read(start.data(), 22);
    EXPECT_EQ(start, "[options]\nsound=false\n");
}

// Whatever stands at the file's name or its lock's (a link loop, a folder, a
// pipe, a player's file) is neither waited on, followed nor removed.
TEST_F(OptionsFile, NothingAtTheFileOrItsLockHangsOrIsRemoved) {
    const auto fifo = [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); };
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& file, const std::filesystem::path& lock)> make;
        OptionsWrite written;
        int linesAtLoad;
    } cases[] = {
        {"a link loop at the file",
         [](auto& file, auto&) {
             std::filesystem::create_symlink(kOptionsFileName, file.parent_path() / "loop", fileError);
             std::filesystem::create_symlink("loop", file, fileError);
         },
         OptionsWrite::Unreadable, 1},
        {"a pipe at the file", [&](auto& file, auto&) { fifo(file); }, OptionsWrite::Unreadable, 1},
        {"a folder at the lock", [](auto&, auto& lock) { std::filesystem::create_directory(lock, fileError); },
         OptionsWrite::LockNotPlainFile, 0},
        {"a pipe at the lock", [&](auto&, auto& lock) { fifo(lock); }, OptionsWrite::LockNotPlainFile, 0},
        {"a link at the lock", [](auto&, auto& lock) { std::filesystem::create_symlink("elsewhere", lock, fileError); },
         OptionsWrite::LockNotPlainFile, 0},
    };
    int number = 0;
    for (const auto& c : cases) {
        // A folder each: a problem is said once a run for each file.
        const std::filesystem::path folder = dir / std::to_string(++number);
        std::filesystem::create_directory(folder, fileError);
        const std::filesystem::path lock = folder / (std::string(kOptionsFileName) + ".lock");
        c.make(folder / kOptionsFileName, lock);
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadOptions(folder), Options{}) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), c.linesAtLoad) << c.what << said;
        Options changed;
        changed.sound = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(writeOptionChanges(Options{}, changed, folder), c.written) << c.what;
        EXPECT_EQ(writeOptionChanges(Options{}, changed, folder), c.written) << c.what;
        said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), 1 - c.linesAtLoad) << c.what << said;  // one warning in all
        std::error_code ignored;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock, ignored)) ||
                    c.written != OptionsWrite::LockNotPlainFile)
            << c.what;
    }
    // A player's own file at the lock's name, however old, stays.
    const std::filesystem::path lock = dir / (std::string(kOptionsFileName) + ".lock");
    put(std::string(kOptionsFileName) + ".lock", "mine");
    const struct timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimes(lock.c_str(), longAgo);
    Options changed;
    changed.sound = false;
    EXPECT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::Written);
    EXPECT_EQ(get(std::string(kOptionsFileName) + ".lock"), "mine");
    EXPECT_FALSE(loadOptions(dir).sound);
}

// A folder whose name is no UTF-8: the options are read and written there.
TEST_F(OptionsFile, AFolderNamedInAnyBytesIsUsedAsItIs) {
    const std::filesystem::path odd = dir / "\xff\xfe\x82\xa0";
    std::filesystem::create_directory(odd, fileError);
    std::ofstream(odd / kOptionsFileName, std::ios::binary) << "[options]\nlandingGuide=true\n";
    const Options before = loadOptions(odd);
    EXPECT_TRUE(before.landingGuide);
    Options after = before;
    after.sound = false;
    EXPECT_EQ(writeOptionChanges(before, after, odd), OptionsWrite::Written);
    EXPECT_EQ(loadOptions(odd), after);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir, fileError)) ++entries;
    EXPECT_EQ(entries, 1);
}

// Root changing an option (a game started with sudo) leaves the player's
// file the player's, and a file root makes is the folder owner's.
TEST_F(OptionsFile, RootsChangeKeepsThePlayersOwnership) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const uid_t player = 65534;
    ASSERT_EQ(::chown(dir.c_str(), player, player), 0);
    Options changed;
    changed.sound = false;
    ASSERT_EQ(writeOptionChanges(Options{}, changed, dir), OptionsWrite::Written);
    struct stat st {};
    ASSERT_EQ(::stat((dir / kOptionsFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, player);
    ASSERT_EQ(::chmod((dir / kOptionsFileName).c_str(), 0600), 0);
    Options again = changed;
    again.landingGuide = true;
    ASSERT_EQ(writeOptionChanges(changed, again, dir), OptionsWrite::Written);
    ASSERT_EQ(::stat((dir / kOptionsFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, player);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(asOrdinaryUser([&] { return loadOptions(dir) == again; }));
}

}  // namespace
