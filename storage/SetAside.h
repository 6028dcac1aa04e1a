#pragma once
#include <filesystem>

namespace zuneko::storage {

// Keeps a file that cannot be read under a free name beside it, ready to be
// replaced: "zuneko0.ini.unreadable", or when that is taken
// "zuneko0.ini.unreadable.1", ".2", … Nothing is ever replaced or deleted. A
// plain file keeps its own name too until the new file takes it (a second
// name, so a write killed in between loses nothing); anything else is moved.
// A file that has gone meanwhile counts as kept, under no name.
struct SetAsideResult {
    bool done = false;
    std::filesystem::path keptAs;  // empty when the file was gone already
    int error = 0;
};

SetAsideResult setAside(const std::filesystem::path& file, const char* suffix);

}  // namespace zuneko::storage
