// The interval dialog's two conversions, seconds text <-> milliseconds.
#include "IntervalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using zuneko::dialogs::IntervalReading;
using zuneko::dialogs::IntervalRefusal;
using zuneko::dialogs::intervalText;
using zuneko::dialogs::readInterval;

TEST(IntervalText, ShowsSecondsWithoutLeadingOrTrailingZeros) {
    const struct {
        std::int32_t ms;
        const char* text;
    } cases[] = {
        // clang-format off
        {30, ".03"},   {100, ".1"},       {1000, "1"},   {1500, "1.5"},
        {0, "0"},      {1, ".001"},       {125, ".125"}, {60000, "60"},
        {-30, "-.03"}, {-1500, "-1.5"},   {2147483647, "2147483.647"},
        {INT32_MIN, "-2147483.648"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(intervalText(c.ms), c.text) << c.ms;
}

TEST(IntervalText, StoresTheTextTimesAThousandRoundedDown) {
    const struct {
        const char* text;
        std::int32_t ms;
    } cases[] = {
        {".03", 30},      {"0.03", 30},                                  // what 標準 puts in the box
        {"0.0299", 29},                                                  // rounded down, not to the nearest
        {"1.5", 1500},    {".125", 125},  {" 1 . 5 ", 1500},             // blanks are ignored wherever they stand
        {"+2", 2000},     {"2E+0", 2000}, {"0", 0},          {"-0", 0},  // no value below 0
        {"0.0001", 0},                                                   // below 1 ms, kept as typed
        {"5", 5000},                                                     // the longest interval taken
        {"5.0009", 5000},
    };
    for (const auto& c : cases) {
        const IntervalReading reading = readInterval(c.text);
        EXPECT_EQ(reading.refusal, std::nullopt) << c.text;
        EXPECT_EQ(reading.milliseconds, c.ms) << c.text;
    }
}

// Only a number of seconds from 0 up is taken; each refusal says why, and
// nothing negative is ever stored.
TEST(IntervalText, RefusesWhatIsNoIntervalAndSaysWhy) {
    const struct {
        const char* text;
        IntervalRefusal why;
    } cases[] = {
        {"", IntervalRefusal::NotANumber},      {"   ", IntervalRefusal::NotANumber},
        {"abc", IntervalRefusal::NotANumber},   {"s1.5", IntervalRefusal::NotANumber},  // begins with a letter
        {"0.5s", IntervalRefusal::NotANumber},                                          // a number and more
        {".", IntervalRefusal::NotANumber},     {"1.2.3", IntervalRefusal::NotANumber},
        {"1e", IntervalRefusal::NotANumber},    {"--1", IntervalRefusal::NotANumber},
        {"-1", IntervalRefusal::Negative},      {"-.03", IntervalRefusal::Negative},
        {"-0.0001", IntervalRefusal::Negative}, {"-2147483.649", IntervalRefusal::Negative},
        {"-1e400", IntervalRefusal::Negative},  {"5.001", IntervalRefusal::TooLong},  // one millisecond over 5 s
        {"1000", IntervalRefusal::TooLong},  // seconds typed for milliseconds: the board would stand still
        {"1e3", IntervalRefusal::TooLong},      {"2147483.648", IntervalRefusal::TooLong},  // beyond 32 bits
        {"1e400", IntervalRefusal::TooLong},
    };
    for (const auto& c : cases) {
        const IntervalReading reading = readInterval(c.text);
        EXPECT_EQ(reading.refusal, std::optional<IntervalRefusal>(c.why)) << c.text;
        EXPECT_EQ(reading.milliseconds, 0) << c.text;
    }
}

// Opening the dialog and pressing O.K without an edit must never change the
// interval, although decimals such as 1.001 have no exact binary form. (A
// negative interval or one over 5 s from an older settings file shows as it
// is, and O.K refuses it.)
TEST(IntervalText, EveryShownValueIsStoredBackUnchanged) {
    auto roundTrips = [](std::int32_t ms) {
        const IntervalReading reading = readInterval(intervalText(ms));
        return !reading.refusal && reading.milliseconds == ms;
    };
    for (std::int32_t ms = 0; ms <= 5000; ++ms) ASSERT_TRUE(roundTrips(ms)) << ms;
    for (std::int32_t ms : {5001, 60000, INT32_MAX})  // from an older settings file
        EXPECT_EQ(readInterval(intervalText(ms)).refusal, std::optional<IntervalRefusal>(IntervalRefusal::TooLong))
            << ms;
    for (std::int32_t ms : {-1, -30, -1500, INT32_MIN})
        EXPECT_EQ(readInterval(intervalText(ms)).refusal, std::optional<IntervalRefusal>(IntervalRefusal::Negative))
            << ms;
}
