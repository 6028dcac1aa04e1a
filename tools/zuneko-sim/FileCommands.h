#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "GameMenu.h"
#include "GameState.h"

namespace zuneko::sim {

// What the file commands of the driver see of the driven game: the core's
// state (clocks, level and options included), the enabled flag of the interval dialog's menu
// item and settings write, and the window's outer measures.
struct FileCommandContext {
    GameState& state;
    play::MenuWindow& window;
    std::int32_t& height;  // twips
    std::int32_t& left;
    std::int32_t& top;
};

enum class FileCommandResult { NotFileCommand, Done, BadLine };

// Runs `window`, `loadsettings`, `kiroku`, `rankplace`, `enter` and `ranking`
// in the current directory. `rest` is the line after the command word and
// its one separating blank, exactly as written. On BadLine `error` says why.
FileCommandResult runFileCommand(FileCommandContext& ctx, const std::string& command, const std::string& rest,
                                 std::ostream& out, std::string& error);

}  // namespace zuneko::sim
