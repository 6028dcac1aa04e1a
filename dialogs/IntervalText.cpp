#include "IntervalText.h"

#include "NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace zuneko::dialogs {

std::string intervalText(std::int32_t milliseconds) {
    // Whole milliseconds make at most three decimals, so the text is built
    // from the integer and never suffers from binary fractions.
    const std::int64_t ms = milliseconds;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(ms));
    const std::uint64_t seconds = magnitude / 1000;
    std::uint64_t fraction = magnitude % 1000;

    std::string text = ms < 0 ? "-" : "";
    if (seconds != 0 || fraction == 0) text += std::to_string(seconds);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text, blanks aside, is one number and nothing else: an
// optional sign, digits with at most one point, an optional exponent.
bool isWholeNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (!isBlank(c)) s += c;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) digits = true, ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) digits = true, ++i;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

}  // namespace

IntervalReading readInterval(std::string_view text) {
    if (!isWholeNumber(text)) return {0, IntervalRefusal::NotANumber};
    const double seconds = storage::toNumber(text);
    if (seconds < 0) return {0, IntervalRefusal::Negative};
    const double product = seconds * 1000.0;
    if (!std::isfinite(product)) return {0, IntervalRefusal::TooLong};

    // A decimal such as 1.001 has no exact binary form, and its product with
    // 1000 comes out a hair below 1001. Such a product counts as the whole
    // number it stands for, so that every value the dialog shows is stored
    // back unchanged; any other product is rounded down (0.0299 s is 29 ms).
    const double nearest = std::nearbyint(product);
    const bool representationNoise = std::fabs(product - nearest) <= 8 * DBL_EPSILON * std::fabs(product);
    const double whole = representationNoise ? nearest : std::floor(product);

    if (whole > static_cast<double>(kLongestInterval)) return {0, IntervalRefusal::TooLong};
    return {static_cast<std::int32_t>(whole), std::nullopt};
}

}  // namespace zuneko::dialogs
