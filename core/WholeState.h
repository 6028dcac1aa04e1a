#pragma once
#include <string>

#include "GameState.h"

namespace zuneko {

// What is wrong with a state that came from outside (a kept game, a
// replay's changes), checked as a whole: every field in its range, every
// cell a kind and dir that exist and no done mark (a settle step leaves
// none between two steps), the counts as play leaves them
// (prevErased never past erased), a practice floor that the menu offers,
// and, while a game is under way, a falling pair whose two blocks stand on
// the board next to each other as the rotation says (a settle moves them
// apart, so not while one is pending), a next pair of two kinds and a fall
// interval that the level and the floor allow. Empty when nothing is: the
// reason otherwise quotes the key and the value, as the kept game writes
// them.
std::string stateProblem(const GameState& state, bool gameUnderWay);

}  // namespace zuneko
