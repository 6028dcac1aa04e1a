#pragma once
#include <cstdint>
#include <random>

#include "KindSource.h"

namespace zuneko {

// The game's random source of preview kinds. One generator, seeded once from
// the clock when it is made; every kind is a fresh, independent draw of a
// uniform value r in [0, 1), and the kind is the whole part of 8r + 1.
class ClockSeededKinds final : public KindSource {
public:
    ClockSeededKinds();
    explicit ClockSeededKinds(std::uint32_t seed) : generator_(seed) {}

    std::uint8_t nextKind() override;

private:
    std::mt19937 generator_;
};

// The kind that a uniform value r in [0, 1) stands for: the whole part of
// 8r + 1. Scaling by 8 is exact, while adding 1 first could round a value
// just below 1 up to kind 9.
inline std::uint8_t kindFromUniform(double r) { return static_cast<std::uint8_t>(static_cast<int>(8.0 * r) + 1); }

}  // namespace zuneko
