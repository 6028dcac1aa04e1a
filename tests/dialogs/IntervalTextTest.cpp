// The interval dialog's two conversions, seconds text <-> milliseconds.
#include "IntervalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using zuneko::dialogs::intervalFromText;
using zuneko::dialogs::intervalText;

TEST(IntervalText, ShowsSecondsWithoutLeadingOrTrailingZeros) {
    const struct {
        std::int32_t ms;
        const char* text;
    } cases[] = {
        {30, ".03"},   {100, ".1"},       {1000, "1"},   {1500, "1.5"},
        {0, "0"},      {1, ".001"},       {125, ".125"}, {60000, "60"},
        {-30, "-.03"}, {-1500, "-1.5"},   {2147483647, "2147483.647"},
        {INT32_MIN, "-2147483.648"},
    };
    for (const auto& c : cases) EXPECT_EQ(intervalText(c.ms), c.text) << c.ms;
}

TEST(IntervalText, StoresTheTextTimesAThousandRoundedDown) {
    const struct {
        const char* text;
        std::int32_t ms;
    } cases[] = {
        {".03", 30},
        {"0.03", 30},       // what 標準 puts in the box
        {"0.0299", 29},     // rounded down, not to the nearest
        {"1.5", 1500},
        {".125", 125},
        {" 1 . 5 ", 1500},  // blanks are ignored wherever they stand
        {"2E+2", 200000},
        {"0.5s", 500},      // the number ends at the first letter
        {"", 0},
        {"abc", 0},         // no number
        {"s1.5", 0},        // begins with a letter
        {".", 0},
        {"0.0001", 0},      // below 1 ms, kept as typed
        {"-.03", -30},      // negative, kept as typed
        {"-0.0001", -1},    // rounded down, away from zero
        {"2147483.647", 2147483647},
        {"-2147483.648", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(intervalFromText(c.text), std::optional<std::int32_t>(c.ms)) << c.text;
}

TEST(IntervalText, RefusesWhatA32BitIntervalCannotHold) {
    for (const char* text : {"2147483.648", "-2147483.649", "1e10", "-1e10", "1e400", "-1e400"})
        EXPECT_EQ(intervalFromText(text), std::nullopt) << text;
}

// Opening the dialog and pressing O.K without an edit must never change the
// interval, although decimals such as 1.001 have no exact binary form.
TEST(IntervalText, EveryShownValueIsStoredBackUnchanged) {
    auto roundTrips = [](std::int32_t ms) { return intervalFromText(intervalText(ms)) == ms; };
    for (std::int32_t ms = -20000; ms <= 20000; ++ms) ASSERT_TRUE(roundTrips(ms)) << ms;
    for (std::int64_t ms = INT32_MIN; ms <= INT32_MAX; ms += 999983)
        ASSERT_TRUE(roundTrips(static_cast<std::int32_t>(ms))) << ms;
    for (std::int32_t ms : {INT32_MIN, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX}) ASSERT_TRUE(roundTrips(ms)) << ms;
}
