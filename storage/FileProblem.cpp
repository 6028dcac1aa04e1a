#include "FileProblem.h"

#include <cstdio>
#include <string>

namespace zuneko::storage {

// One whole line in one write, so that lines of two problems never mix; plain
// stdio keeps the program free of the iostreams machinery.
void reportFileProblem(const std::filesystem::path& file, std::string_view what) {
    std::string line = file.string() + ": " + std::string(what);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace zuneko::storage
