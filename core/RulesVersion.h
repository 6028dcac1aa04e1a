#pragma once
#include <cstdint>

namespace zuneko {

// The version of the rules: a replay records the one it was played under and
// is played again only under the same. Any change to what a call into the
// core does (a key, a tick, a settle step) takes the next number.
inline constexpr std::uint32_t kRulesVersion = 1;

}  // namespace zuneko
