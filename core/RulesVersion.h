#pragma once

namespace zuneko {

// The number of the rules a replay was played under. A replay plays back
// step for step only in a core whose rules are its own or a later version
// that plays it the same: any change to what a tick, a settle step or a key
// does to the core makes a new number, and a replay of a later number (or of
// an earlier one that these rules would play otherwise) is refused rather
// than played wrong.
//   1  the drop key was the soft drop repeated: the pair that reached the
//      bottom row landed at the next fall tick, and the next pair came a fall
//      interval after the settle.
//   2  the drop key ends the turn: the pair lands at once and the next pair
//      comes as soon as the settle is over. A replay of rules 1 holds no hard
//      drop (its drops were soft drops), so it plays the same under rules 2.
inline constexpr int kRulesVersion = 2;
// The earliest rules whose replays these rules play the same.
inline constexpr int kEarliestRulesPlayed = 1;

}  // namespace zuneko
