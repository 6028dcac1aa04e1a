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

// What O.K stores for the text of the dialog's box: the number the text starts
// with (blanks ignored, 0 when there is none) times 1000, rounded down.
// Nothing when the result lies outside the signed 32-bit range. Values below
// 1 ms, negative ones included, are kept as typed; the settle timer itself
// never runs faster than 1 ms.
std::optional<std::int32_t> intervalFromText(std::string_view text);

}  // namespace zuneko::dialogs
