/*
 * Reads numbers out of loose text and writes them back as whole-number text. toNumber never fails
 * and gives 0 when it finds no digits; roundTo32 narrows a double to int32 or gives none;
 * numberText writes a rounded double as plain digits, with no exponent and no "-0".
 */
#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace zuneko::storage {

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text with blanks and line breaks taken out.
std::string squeezed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!isSkipped(c)) out += c;
    return out;
}

}  // namespace

// Blanks are removed first, even inside the number, so "1 000" reads as 1000. The sign is handled
// here and from_chars starts after it; anything after the number is ignored, so "12abc" gives 12.
double toNumber(std::string_view text) {
    const std::string s = squeezed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    bool anyDigit = false;
    bool nonZero = false;
    while (i < s.size() && isDigit(s[i])) {
        anyDigit = true;
        nonZero = nonZero || s[i] != '0';
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            anyDigit = true;
            nonZero = nonZero || s[i] != '0';
            ++i;
        }
    }
    if (!anyDigit) return 0.0;
    std::size_t end = i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            end = j;
        } else {
            negativeExponent = false;  // "12e" or "12e+": the exponent is not part of the number
        }
    }
    double value = 0.0;
    const char* first = s.data() + mantissaStart;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value, std::chars_format::general);
    // On a range error from_chars leaves value unset, so it is chosen here: "1e400" gives infinity
    // and "1e-400" gives 0.
    if (ec == std::errc::result_out_of_range) {
        value = (!nonZero || negativeExponent) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{}) {
        value = 0.0;
    }
    (void)ptr;
    return negative ? -value : value;
}

std::optional<std::int32_t> roundTo32(double value) {
    // NaN fails both comparisons and gives none; 2.5 gives 2, and 2147483647.5 rounds to
    // 2147483648, which is out of range.
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::string numberText(double value) {
    if (!std::isfinite(value)) return "0";
    const double whole = std::nearbyint(value);
    if (whole == 0.0) return "0";  // never "-0"
    // Below 1e15 the int64 path is exact. Larger values print every digit, so 1e20 gives
    // "100000000000000000000", and 400 characters are enough for any finite double.
    if (std::fabs(whole) < 1e15) return numberText(static_cast<std::int64_t>(whole));
    std::array<char, 400> text{};
    const auto [ptr, ec] = std::to_chars(text.data(), text.data() + text.size(), whole, std::chars_format::fixed, 0);
    if (ec != std::errc{}) return "0";
    return std::string(text.data(), ptr);
}

std::string numberText(std::int64_t value) { return std::to_string(value); }

}  // namespace zuneko::storage
