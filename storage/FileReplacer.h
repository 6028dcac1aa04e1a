#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zuneko::storage {

// Replacing a data file whole, so that a failed or killed write leaves the old
// file as it was, and a completed one leaves the new file on disk.
//
// The new content goes to a temporary file beside the file's real place (the
// target, when the file's name is a link: the link stays a link), named
// "zuneko1.ini.zuneko-new.PID.XXXXXX" with the writer's process number, a name
// no player gives a file. The new file takes the old one's owner, group and
// mode (a player's file rewritten by root stays the player's); a file made
// anew gets the mode the umask gives and, when root makes it, the folder's
// owner and group. The temporary file is synced before it takes the old
// file's name, and the folder after.
//
// While it is written the temporary file carries a kernel lock, so a copy
// that finds one unlocked, whose writer no longer runs, knows it is a
// leftover of a killed write.

struct ReplaceResult {
    bool replaced = false;
    int error = 0;  // when not replaced: the system's error number
};

ReplaceResult replaceFile(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that killed writes of `file` left behind:
// names of our own pattern, plain files of this user, that no writer holds.
// Nothing else is ever removed.
void removeLeftoversOf(const std::filesystem::path& file);

// Whether `name` (in the folder of the file's real place) is one of the
// temporary files that a write of the file at `realPlace` makes.
bool isTemporaryNameOf(const std::filesystem::path& realPlace, std::string_view name);

// Where the file's content really lives: `file` itself, or the end of its
// chain of links (a link that leads nowhere gives the name it leads to).
// Empty when the chain is too long or a link cannot be read.
std::filesystem::path realPlaceOf(const std::filesystem::path& file);

}  // namespace zuneko::storage
