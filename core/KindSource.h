#pragma once
#include <cstdint>

namespace zuneko {

// Where rollNext takes the kinds of the next pair from. Tests and the
// driver inject a scripted source; the game uses ClockSeededKinds.
class KindSource {
public:
    virtual ~KindSource() = default;
    virtual std::uint8_t nextKind() = 0;  // a kind 1-8
};

}  // namespace zuneko
