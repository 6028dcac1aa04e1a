#include "SetAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// A plain file gets its second name first and loses the first one only when
// the new file takes its place, so that a write killed in between leaves the
// old file where it was. Anything else (a folder, a pipe, a link) moves.
int keepUnder(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return renameWithoutReplacing(from, to);
    if (::link(from.c_str(), to.c_str()) == 0) return 0;
    if (errno == EEXIST || errno == ENOENT) return errno;
    return renameWithoutReplacing(from, to);  // a file system without hard links
}

}  // namespace

SetAsideResult setAside(const std::filesystem::path& file, const char* suffix) {
    for (int number = 0; number <= kMostNumbers; ++number) {
        std::filesystem::path aside = file;
        aside += suffix;
        if (number > 0) aside += "." + std::to_string(number);
        const int error = keepUnder(file, aside);
        if (error == 0) return SetAsideResult{true, aside, 0};
        if (error == ENOENT) return SetAsideResult{true, {}, 0};
        if (error != EEXIST && error != ENOTEMPTY) return SetAsideResult{false, {}, error};
    }
    return SetAsideResult{false, {}, EEXIST};
}

}  // namespace zuneko::storage
