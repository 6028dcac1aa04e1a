#pragma once
#include <cstdint>
#include <deque>

#include "ClockSeededKinds.h"
#include "KindSource.h"

namespace zuneko::sim {

// Kinds from the script's queue first, then from the game's own generator.
class ScriptedKinds final : public KindSource {
public:
    void append(std::uint8_t kind) { queue_.push_back(kind); }

    std::uint8_t nextKind() override {
        if (queue_.empty()) return random_.nextKind();
        const std::uint8_t kind = queue_.front();
        queue_.pop_front();
        return kind;
    }

private:
    std::deque<std::uint8_t> queue_;
    ClockSeededKinds random_;
};

}  // namespace zuneko::sim
