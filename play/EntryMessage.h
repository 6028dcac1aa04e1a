#pragma once
#include <string>

#include "Rankings.h"

namespace zuneko::play {

// What the player is told when a name entry recorded nothing (UTF-8): the
// name's problem, or that the table could not be read or saved, naming the
// file in full and saying why. Empty for an entry that was recorded.
std::string entryMessage(const storage::NameEntryResult& result);

}  // namespace zuneko::play
