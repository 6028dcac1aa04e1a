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

// The kind that a uniform value r in [0, 1) stands for: the whole part of 8r + 1.
inline std::uint8_t kindFromUniform(double r) { return static_cast<std::uint8_t>(8.0 * r + 1.0); }

}  // namespace zuneko
