#pragma once
#include <ostream>

#include "GameState.h"
#include "SimWindow.h"

namespace zuneko::sim {

// The driver's `print`: one line of registers, twenty board lines, the dirs.
void printStateBlock(std::ostream& out, const GameState& state, const SimWindow& window);

}  // namespace zuneko::sim
