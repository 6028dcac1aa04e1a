#include "Options.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"

using namespace zuneko::options;

namespace {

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
    EXPECT_FALSE(std::filesystem::exists(dir / kOptionsFileName));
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
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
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

TEST_F(OptionsFile, WhatCannotBeReadIsNeitherUsedNorReplaced) {
    std::filesystem::create_directory(dir / kOptionsFileName);  // a folder where the file should be
    std::string said;
    EXPECT_EQ(load(said), Options{});
    EXPECT_EQ(lines(said), 1) << said;
    Options options;
    options.sound = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(writeOptions(options, dir), OptionsWrite::Unreadable);
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / kOptionsFileName));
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

}  // namespace
