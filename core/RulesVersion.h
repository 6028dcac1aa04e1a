#pragma once
#include <cstdint>

namespace zuneko {

// The version of the rules a replay was recorded under; a replay carries it
// and is played only by a core whose rules are that version or later.
//   1  the drop key was the soft drop repeated: the pair that reached the
//      bottom row landed at the next fall tick, and the next pair came a fall
//      interval after the settle.
//   2  the drop key ends the turn: the pair lands at once and the next pair
//      comes as soon as the settle is over. A replay of rules 1 holds no hard
//      drop (its drops are soft drops), so it plays the same under rules 2.
inline constexpr std::uint8_t kRulesVersion = 2;

}  // namespace zuneko
