#pragma once
#include <string>

namespace zuneko::storage {

// The system's own words for an error number ("Permission denied", "No space
// left on device"), for the player's messages and standard error.
std::string systemReason(int errorNumber);

}  // namespace zuneko::storage
