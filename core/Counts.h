#pragma once
#include <cstdint>
#include <limits>

namespace zuneko {

inline constexpr std::int64_t kLargestCount = std::numeric_limits<std::int64_t>::max();

// The score and the counts stop at their largest value instead of wrapping
// round to a negative number, however long a game runs.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? kLargestCount : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? kLargestCount : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t saturatingSquare(std::int64_t d) {
    std::int64_t square = 0;
    return __builtin_mul_overflow(d, d, &square) ? kLargestCount : square;
}

}  // namespace zuneko
