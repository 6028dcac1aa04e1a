#pragma once
#include <filesystem>

namespace zuneko::storage {

// Moves a file that cannot be read out of the way under a free name beside
// it: "zuneko0.ini.unreadable", or when that is taken "zuneko0.ini.unreadable.1",
// ".2", … Nothing is ever replaced or deleted. Returns the name it now has,
// or nothing with errno set; a file that has gone meanwhile counts as moved.
struct SetAsideResult {
    bool done = false;
    std::filesystem::path keptAs;  // empty when the file was gone already
    int error = 0;
};

SetAsideResult setAside(const std::filesystem::path& file, const char* suffix);

}  // namespace zuneko::storage
