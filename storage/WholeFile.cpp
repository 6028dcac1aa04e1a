#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "FileProblem.h"
#include "SystemReason.h"

namespace zuneko::storage {

namespace {

constexpr std::size_t kTempTagLength = 6;
constexpr const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char kAlnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

// The tag of a temporary file starts with a capital letter, so that a
// player's own "zuneko1.ini.backup" is never taken for one.
std::string newTempTag() {
    static std::minstd_rand random(static_cast<unsigned>(::getpid()) * 2654435761u ^
                                   static_cast<unsigned>(::time(nullptr)));
    std::string tag(1, kUpper[random() % (sizeof kUpper - 1)]);
    while (tag.size() < kTempTagLength) tag += kAlnum[random() % (sizeof kAlnum - 1)];
    return tag;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Leftovers of killed writes of `file` that belong to this user.
void removeLeftovers(const std::filesystem::path& file) {
    const std::filesystem::path folder = folderOf(file);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isLeftoverOf(file, entry->d_name)) continue;
        const std::filesystem::path leftover = folder / entry->d_name;
        struct stat st {};
        if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(leftover.c_str());
    }
    ::closedir(dir);
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool isLeftoverOf(const std::filesystem::path& file, const std::string& name) {
    const std::string stem = file.filename().string() + ".";
    if (name.size() != stem.size() + kTempTagLength || name.compare(0, stem.size(), stem) != 0) return false;
    bool allLower = true;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        if (!isAsciiAlnum(name[i])) return false;
        allLower = allLower && isAsciiLower(name[i]);
    }
    return !allLower;
}

FileBytes readWholeFile(const std::filesystem::path& file) {
    FileBytes result;
    // Not blocking: a pipe put in the file's place must not hold the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        result.outcome = error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
        result.why = systemReason(error);
        return result;
    }
    result.outcome = ReadOutcome::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.why = systemReason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.why = systemReason(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        result.why = "not a plain file";
    } else {
        // Read in pieces, so a small file costs a small buffer.
        char piece[16384];
        bool failed = false;
        while (result.bytes.size() < kLargestRead) {
            const std::size_t want = std::min(sizeof piece, kLargestRead - result.bytes.size());
            const ssize_t n = ::read(fd, piece, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.why = systemReason(errno);
                failed = true;
                break;
            }
            if (n == 0) break;
            result.bytes.append(piece, static_cast<std::size_t>(n));
        }
        if (failed) {
            result.bytes.clear();
        } else {
            result.outcome = ReadOutcome::Read;
            char more = 0;
            if (result.bytes.size() == kLargestRead && ::read(fd, &more, 1) == 1)
                reportFileProblem(file, "is longer than 1 MiB; only its first MiB is read");
        }
    }
    ::close(fd);
    return result;
}

FileWrite writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    removeLeftovers(file);
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";

    FileWrite result;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = file;
        temp += "." + newTempTag();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.why = systemReason(errno);
        return result;
    }
    // The new file keeps the permissions that the player gave the old one.
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    bool ok = writeAll(fd, content) && ::fdatasync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        result.why = systemReason(error);
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace zuneko::storage
