#pragma once
#include <ostream>

#include "GameState.h"

namespace zuneko::sim {

// The driver's `print`: one line of registers, twenty board lines, the dirs.
void printStateBlock(std::ostream& out, const GameState& state);

}  // namespace zuneko::sim
