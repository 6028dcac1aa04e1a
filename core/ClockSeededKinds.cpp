#include "ClockSeededKinds.h"

#include <chrono>

namespace zuneko {

ClockSeededKinds::ClockSeededKinds()
    : generator_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                            std::chrono::system_clock::now().time_since_epoch().count())) {}

std::uint8_t ClockSeededKinds::nextKind() {
    // 32 random bits scaled by 2^-32: exactly uniform over [0, 1), never 1.
    const double r = static_cast<double>(generator_()) * 0x1p-32;
    return kindFromUniform(r);
}

}  // namespace zuneko
