#include "SetAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace zuneko::storage {

namespace {

// More numbered names than any player gathers; past them nothing is moved.
constexpr int kMostNumbers = 999;

// Renames without replacing what holds the new name. Where the file system
// cannot do that in one step, a look first leaves only a moment's gap.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

SetAsideResult setAside(const std::filesystem::path& file, const char* suffix) {
    for (int number = 0; number <= kMostNumbers; ++number) {
        std::filesystem::path aside = file;
        aside += suffix;
        if (number > 0) aside += "." + std::to_string(number);
        const int error = renameWithoutReplacing(file, aside);
        if (error == 0) return SetAsideResult{true, aside, 0};
        if (error == ENOENT) return SetAsideResult{true, {}, 0};
        if (error != EEXIST && error != ENOTEMPTY) return SetAsideResult{false, {}, error};
    }
    return SetAsideResult{false, {}, EEXIST};
}

}  // namespace zuneko::storage
