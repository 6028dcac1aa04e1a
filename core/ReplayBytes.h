#pragma once
// The pieces of the replay's bytes shared by the recorder and the player.
#include <cstdint>
#include <span>
#include <vector>

#include "Replay.h"
#include "StateFields.h"

namespace zuneko::replayformat {

// The registers a replay sets are the state's fields, by their number
// (StateFields.h).

inline constexpr std::uint8_t kFallRun = 0x00;
inline constexpr std::uint8_t kSettleRun = 0x40;
inline constexpr std::uint8_t kKey = 0x80;
inline constexpr std::uint8_t kSetRegister = 0xC0;
inline constexpr std::uint8_t kSetCell = 0xC1;
inline constexpr std::uint64_t kShortRun = 0x3F;  // a run this long or longer takes a varint
inline constexpr int kMostPresses = 8;
inline constexpr std::int16_t kKeyCodes[5] = {kKeyLeft, kKeyRight, kKeyDown, kKeySpace, kKeyUp};
inline constexpr int kOtherKey = 5;
inline constexpr int kHardDropKey = 6;  // rules 2 on: the drop key, one core call

// The set events that take the core from `was` to `now`.
void putChanges(std::vector<std::uint8_t>& out, const CoreSnapshot& was, const CoreSnapshot& now);
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value);
inline std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Reads bytes in order; every read says whether the bytes held it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool byte(std::uint8_t& b) {
        if (at_ >= bytes_.size()) return false;
        b = bytes_[at_++];
        return true;
    }
    bool varint(std::uint64_t& value);
    bool take(std::size_t n, std::span<const std::uint8_t>& part) {
        if (bytes_.size() - at_ < n) return false;
        part = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace zuneko::replayformat
