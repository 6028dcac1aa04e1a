#pragma once

namespace zuneko {

// The number of the rules a replay was played under. A replay plays back
// step for step only in a core whose rules are the same: any change to what
// a tick, a settle step or a key does to the core makes a new number, and a
// replay of another number is refused rather than played wrong.
inline constexpr int kRulesVersion = 1;

}  // namespace zuneko
