#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zuneko::storage {

// Tells the player's terminal, in one line naming the file, that something in
// a settings or ranking file was not as it should be and what was made of it.
// Bytes that are no UTF-8, and control characters, come out as \xNN.
void reportFileProblem(const std::filesystem::path& file, std::string_view what);

// `text` as it may go to a terminal: UTF-8 as it is, any other byte and any
// control character as \xNN (a line end as a blank).
std::string terminalText(std::string_view text);

}  // namespace zuneko::storage
