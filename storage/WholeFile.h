#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zuneko::storage {

enum class ReadOutcome { Read, Missing, Unreadable };

struct FileBytes {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string bytes;
    std::string why;  // for Unreadable
};

// The whole content of a small data file. Anything that cannot be read as a
// plain file of reasonable size is Unreadable, with the reason.
FileBytes readWholeFile(const std::filesystem::path& file);

// Replaces the file by `lines`, each ended by CR LF. The lines go to a
// temporary file in the same folder that takes the old file's place only once
// it is complete, so a failed write leaves the old file as it was. On failure
// one line on standard error says so, and the result is false.
bool writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace zuneko::storage
