#pragma once
#include <Qt>
#include <cstdint>

#include "Game.h"

namespace zuneko::ui {

// The code the game's key handler takes for a Qt key: the five keys of play
// by their virtual-key codes, every other key as 0 (it only clears hitFlag).
inline std::int16_t keyCodeFor(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Space: return kKeySpace;
    default: return 0;
    }
}

}  // namespace zuneko::ui
