#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuneko::dialogs {

// The settle interval as the interval dialog shows it: seconds per frame,
// with no zero before the point of a value below one second and no trailing
// zeros. 30 ms is ".03", 100 ms ".1", 1500 ms "1.5", 0 ms "0", -30 ms "-.03".
std::string intervalText(std::int32_t milliseconds);

// Why the dialog refuses a text.
enum class IntervalRefusal {
    NotANumber,  // empty, letters, or a number followed by anything else
    Negative,    // a number below 0
    TooLong,     // over kLongestInterval: the board would stand still that long after every landing
};

// The longest interval the dialog takes (ms). Each settle step waits this
// long, and a landing takes several steps, so a longer one freezes the board.
inline constexpr std::int32_t kLongestInterval = 5000;

// What O.K makes of the text of the dialog's box: a number of seconds from 0
// up to 5 (blanks ignored wherever they stand, as in the files; an exponent such
// as "2E+2" allowed) times 1000, rounded down; or why it is refused. Values
// below 1 ms are kept as typed; the settle timer never runs faster than 1 ms.
struct IntervalReading {
    std::int32_t milliseconds = 0;           // 0 when refused
    std::optional<IntervalRefusal> refusal;  // nothing when the text is taken
};
IntervalReading readInterval(std::string_view text);

}  // namespace zuneko::dialogs
