#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zuneko::storage {

enum class ReadOutcome { Read, Missing, Unreadable };

struct FileBytes {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string bytes;
    std::string why;      // for Unreadable: the system's reason
    bool longer = false;  // Read: the file goes on past the bytes read
};

// The files hold a few hundred bytes; what lies beyond this is never ours.
inline constexpr std::size_t kLargestRead = std::size_t{1} << 20;

// The content of a small data file: its first MiB, the rest ignored (and
// said so on standard error). A file that is there but cannot be read as a
// plain file (no permission, a folder, an input error) is Unreadable.
FileBytes readWholeFile(const std::filesystem::path& file);

// The same without a word: at most `largest` bytes, and `longer` set when
// the file holds more.
FileBytes readSmallFile(const std::filesystem::path& file, std::size_t largest);

// A file that is either read whole or not at all: one whose size is over
// `largest` is refused before a byte of it is read (Read, `longer` set and
// no bytes); one that grows past it while read is refused the same way.
FileBytes readBoundedFile(const std::filesystem::path& file, std::size_t largest);

struct FileWrite {
    bool written = false;
    std::string why;  // when not written: the system's reason
};

// Whether a write first clears away the temporary files that killed writes
// of the same file left behind (see removeLeftoversOf).
enum class Leftovers { Clear, Keep };

// Replaces the file by `content` through replaceFile (see writeWholeFile).
FileWrite writeFileBytes(const std::filesystem::path& file, std::string_view content,
                         Leftovers leftovers = Leftovers::Clear);

// The file's content for `lines`: each ended by CR LF.
std::string wholeFileText(const std::vector<std::string>& lines);

// Replaces the file by `lines`, each ended by CR LF, through replaceFile: a
// failed or killed write leaves the old file as it was, a link stays a link,
// and the file keeps its owner, group and mode. A failed write says so in one
// line on standard error.
FileWrite writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                         Leftovers leftovers = Leftovers::Clear);

}  // namespace zuneko::storage
