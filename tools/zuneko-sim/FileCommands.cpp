// Placeholder until the file commands land.
#include "FileCommands.h"

namespace zuneko::sim {

FileCommandResult runFileCommand(FileCommandContext&, const std::string&, const std::string&, std::ostream&,
                                 std::string&) {
    return FileCommandResult::NotFileCommand;
}

}  // namespace zuneko::sim
