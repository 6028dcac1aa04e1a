#include "FileProblem.h"

#include <iostream>
#include <string>

namespace zuneko::storage {

void reportFileProblem(const std::filesystem::path& file, std::string_view what) {
    std::string line = file.string() + ": " + std::string(what);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::cerr << line << '\n' << std::flush;
}

}  // namespace zuneko::storage
