/*
 * Tests the three helpers for number fields: toNumber reads text loosely and falls back to 0,
 * roundTo32 rounds halves to even and refuses results outside 32 bits, and numberText writes
 * digits that toNumber reads back to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NumberText.h"

using namespace zuneko::storage;

TEST(ToNumber, ReadsFieldTextAsOlderCopiesDid) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        // clang-format off
        {" \r\n120", 120},   // a token after a line break
        {" ", 0},            // an empty field
        {"", 0},             // end of file
        {"12ab", 12},        // letters end the number
        {" Taro", 0},        // a name
        {"2E+2", 200},       {"2e2", 200},  {"-1 20", -120},  // blanks are skipped anywhere
        {"+7", 7},           {"-", 0},      {"1.5", 1.5},     {".5", 0.5},
        {"3e", 3},           {"3e+", 3},    {"3x5", 3},       {"\t4\t2", 42},
        {"1e-400", 0},       {"0e999999", 0},
        {"\x82\xA0" "5", 0},  // a double-byte character ends it before any digit
        // clang-format on
    };
    // In every case, blanks are skipped even between digits, the first other character ends the
    // number, and text with no digit gives 0.
    for (const auto& c : cases) EXPECT_EQ(toNumber(c.text), c.expected) << '"' << c.text << '"';
    // An exponent too large gives a signed infinity, while one too small gives 0, as in the table
    // above.
    EXPECT_EQ(toNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(toNumber("-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(RoundTo32, HalvesGoToEvenAndTheRangeIsChecked) {
    EXPECT_EQ(roundTo32(2.5), 2);
    EXPECT_EQ(roundTo32(3.5), 4);
    EXPECT_EQ(roundTo32(-2.5), -2);
    EXPECT_EQ(roundTo32(2147483647.0), 2147483647);
    EXPECT_EQ(roundTo32(2147483647.4), 2147483647);
    EXPECT_EQ(roundTo32(-2147483648.0), -2147483648);
    // Halves go to even, so 2147483647.5 goes to 2147483648, one past the largest 32-bit value.
    EXPECT_EQ(roundTo32(2147483647.5), std::nullopt);  // rounds to 2^31
    EXPECT_EQ(roundTo32(2147483648.0), std::nullopt);
    EXPECT_EQ(roundTo32(-2147483649.0), std::nullopt);
    EXPECT_EQ(roundTo32(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(NumberText, PlainDigitsThatReadBackTheSame) {
    EXPECT_EQ(numberText(0.0), "0");
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(30.0), "30");
    EXPECT_EQ(numberText(-120.0), "-120");
    EXPECT_EQ(numberText(std::int64_t{-120}), "-120");
    EXPECT_EQ(numberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(numberText(12.5), "12");  // a fraction never puts a "." into a field
    // Infinity is written as "0".
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), "0");
    // Past 15 digits the text still has no exponent, so it can only hold a sign and digits, and
    // reading it back must give exactly the same double.
    for (double v : {1e15, 123456789012345678.0, -9.87e40, 1e300}) {
        const std::string text = numberText(v);
        EXPECT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
        EXPECT_EQ(toNumber(text), v) << text;
    }
}
