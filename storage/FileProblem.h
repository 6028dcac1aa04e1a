#pragma once
#include <filesystem>
#include <string_view>

namespace zuneko::storage {

// Tells the player's terminal, in one line naming the file, that something in
// a settings or ranking file was not as it should be and what was made of it.
void reportFileProblem(const std::filesystem::path& file, std::string_view what);

}  // namespace zuneko::storage
