#include "Settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ScratchDir.h"

using namespace zuneko::storage;

namespace {

const std::string kHeader = "videvev.tako.toma.zuneko.[1].[t].[set].\r\n";

std::string summary(const LoadedSettings& s) {
    return "level=" + std::to_string(s.level) + " tsume=" + std::to_string(s.tsume) +
           " fuuse=" + std::to_string(s.fuuse) + " anim=" + std::to_string(s.animInterval) +
           " h=" + std::to_string(s.height) + " l=" + std::to_string(s.left) + " t=" + std::to_string(s.top) +
           (s.missing ? " missing" : "");
}

class Settings : public ScratchDir {};

TEST_F(Settings, KirokuWritesTheTwoLinesByteForByte) {
    SettingsValues v;
    v.levelCode = 2;
    v.tsume = false;
    v.fuuse = true;
    v.animInterval = 30;
    v.height = 7080;
    v.left = 3180;
    v.top = 1275;
    ASSERT_TRUE(kiroku(v, dir));
    EXPECT_EQ(get(kSettingsFileName),
              kHeader + "saru.[s].2.0.1.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
}

TEST_F(Settings, WhatKirokuWritesReadsBackTheSame) {
    const struct {
        SettingsValues written;
        const char* read;
    } cases[] = {
        {{1, true, false, 0, 7080, 3180, 1275}, "level=1 tsume=1 fuuse=0 anim=0 h=7080 l=3180 t=1275"},
        {{2, false, true, 500, 9000, -120, -7}, "level=2 tsume=0 fuuse=1 anim=500 h=9000 l=-120 t=-7"},
        {{3, true, true, -5, 0, 0, 0}, "level=3 tsume=1 fuuse=1 anim=-5 h=0 l=0 t=0"},
        {{0, false, false, 2147483647, -2147483647 - 1, 1, 2}, "level=3 tsume=0 fuuse=0 anim=2147483647 h=-2147483648 l=1 t=2"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kiroku(c.written, dir));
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
        {"level 2 and the first option", "saru.[s].2.1.0.40.6000.10.20.5.", "level=2 tsume=1 fuuse=0 anim=40 h=6000 l=10 t=20"},
        {"a letter as level", "saru.[s].x.0.1.40.6000.10.20.5.", "level=3 tsume=0 fuuse=1 anim=40 h=6000 l=10 t=20"},
        {"a blank as level, an option other than 1", "saru.[s]. .2.1.40.6000.10.20.5.", "level=3 tsume=0 fuuse=1 anim=40 h=6000 l=10 t=20"},
        {"level 0 as written with no mark", "saru.[s].0.0.0.40.6000.10.20.5.", "level=3 tsume=0 fuuse=0 anim=40 h=6000 l=10 t=20"},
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
        put(kSettingsFileName, kHeader + c.file + "\r\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(summary(loadSettings(77, dir)), c.read) << c.what;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(Settings, WithoutMarkerTheLevelComesFromTheLastCharacter) {
    const struct {
        const char* file;
        const char* read;
    } cases[] = {
        {"", "level=3 tsume=0 fuuse=0 anim=77 h=0 l=0 t=0"},
        {"a.b.c\r\n", "level=3 tsume=0 fuuse=0 anim=77 h=0 l=0 t=0"},
        {"zz.1", "level=1 tsume=0 fuuse=0 anim=77 h=0 l=0 t=0"},
    };
    for (const auto& c : cases) {
        put(kSettingsFileName, c.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(summary(loadSettings(77, dir)), c.read) << c.file;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("zuneko0.ini: has no [s] marker"), std::string::npos);
    }
}

TEST_F(Settings, ProblemsAreNamedOnOneLineEach) {
    put(kSettingsFileName, kHeader + "saru.[s].1.0.0.9e99.6000.1.-99999999999");
    testing::internal::CaptureStderr();
    EXPECT_EQ(summary(loadSettings(5, dir)), "level=1 tsume=0 fuuse=0 anim=5 h=6000 l=1 t=0");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;  // interval, top cut short, top too large
    EXPECT_EQ(err.rfind((dir / kSettingsFileName).string() + ": ", 0), 0u) << err;
}

TEST_F(Settings, AMissingFileGivesTheNewWindowAndIsWritten) {
    EXPECT_EQ(summary(loadSettings(77, dir)), "level=3 tsume=0 fuuse=0 anim=30 h=7080 l=3180 t=1275 missing");
    EXPECT_EQ(get(kSettingsFileName), kHeader + "saru.[s].3.0.0.30.7080.3180.1275.5.[1].2[3].6.[ten].desu.\r\n");
}

TEST_F(Settings, AFileThatCannotBeReadOrWrittenIsReportedAndTheGameGoesOn) {
    std::filesystem::create_directory(dir / kSettingsFileName);
    testing::internal::CaptureStderr();
    EXPECT_EQ(summary(loadSettings(77, dir)), "level=3 tsume=0 fuuse=0 anim=30 h=7080 l=3180 t=1275 missing");
    EXPECT_FALSE(kiroku(SettingsValues{}, dir));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;  // unreadable, default not written, kiroku
    EXPECT_TRUE(std::filesystem::is_directory(dir / kSettingsFileName));
}

}  // namespace
