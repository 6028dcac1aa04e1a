#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zuneko::storage {

enum class ReadOutcome { Read, Missing, Unreadable };

struct FileBytes {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string bytes;
    std::string why;  // for Unreadable: the system's reason
};

// The files hold a few hundred bytes; what lies beyond this is never ours.
inline constexpr std::size_t kLargestRead = std::size_t{1} << 20;

// The content of a small data file: its first MiB, the rest ignored (and
// said so on standard error). A file that is there but cannot be read as a
// plain file (no permission, a folder, an input error) is Unreadable.
FileBytes readWholeFile(const std::filesystem::path& file);

struct FileWrite {
    bool written = false;
    std::string why;  // when not written: the system's reason
};

// Replaces the file by `lines`, each ended by CR LF, through QSaveFile: the
// lines go to a temporary file beside it that takes the old file's place,
// with the old file's permissions, only once it is complete and synced, so a
// failed or killed write leaves the old file as it was. The temporary file
// has no name, or "zuneko1.ini.nCwapC" where the system cannot make a
// nameless one, and gets that name for the moment of the rename anyway. The
// caller holds the file's lock: the temporary files that earlier, killed
// writes of the same file left behind are removed first. A failed write says
// so in one line on standard error.
FileWrite writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Whether `name` is one of the temporary files that a write of `file` makes.
bool isLeftoverOf(const std::filesystem::path& file, const std::string& name);

}  // namespace zuneko::storage
