#pragma once
#include "Game.h"

namespace zuneko {

// The drop key: the soft drop (Down, through the key handler) again and again
// at once, until the pair goes no lower. It adds no rule: a taken cell lands
// the pair inside the key handler exactly as after Down, and a pair that has
// reached the bottom row lands with the next fall tick, as after Down.
void hardDrop(Game& game);

}  // namespace zuneko
