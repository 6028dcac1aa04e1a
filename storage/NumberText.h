#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuneko::storage {

// The number a field's text stands for. Blanks, tabs, CR and LF are skipped
// wherever they stand (a token carries a leading space and maybe a line
// break); then an optional sign, digits, an optional fraction and an optional
// exponent ("E" or "e") are read, and the first character that cannot go on
// ends the number. Text without digits is 0. Out of the range of a double
// the result is an infinity (or 0 for a vanishing exponent).
double toNumber(std::string_view text);

// The nearest 32-bit integer, halves going to the even neighbour; nothing
// when the value lies outside the signed 32-bit range.
std::optional<std::int32_t> roundTo32(double value);

// A number as the files hold it: optional "-" and decimal digits, no blank,
// no separator, no decimal point. A fraction is rounded to the nearest whole
// number (halves to even), so the text never holds a "."; large values are
// written out in full, which reads back to the same double.
std::string numberText(double value);
std::string numberText(std::int64_t value);

}  // namespace zuneko::storage
