/*
 * Replaces a file's contents whole. The content is written to a new temporary file in the folder
 * of the target, with links followed, then flushed to disk and renamed over the target, so readers
 * find either the old file or the new one. A temporary name carries the target's name, a tag, the
 * writer's process number and six random letters. isTemporaryNameOf recognises that shape, and
 * removeLeftoversOf uses it, with the process number and the temporary file's lock, to remove only
 * files whose writer has gone. A writer holds an exclusive flock on its temporary file from
 * creation until close, after the rename.
 */
#include "FileReplacer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuneko::storage {

namespace {

constexpr std::string_view kTemporaryTag = ".zuneko-new.";
constexpr std::size_t kRandomLength = 6;
constexpr int kMostLinks = 40;  // as the system itself follows at most
// After this many names already in use, openTemporary gives up with EEXIST.
constexpr int kNameTries = 100;

bool isAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string temporaryPrefix(const std::filesystem::path& realPlace) {
    return realPlace.filename().string() + std::string(kTemporaryTag);
}

std::string randomLetters(std::size_t count) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator for the process, seeded once from the process id and the clock; the process id
    // also goes into the name, so two processes drawing the same letters still get different
    // names.
    static std::minstd_rand draw(static_cast<unsigned>(::getpid()) ^
                                 static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // sizeof kLetters counts the terminating zero, so the indexes run from 0 to sizeof - 2 and
    // cover all 62 letters and digits.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (std::size_t i = 0; i < count; ++i) letters += kLetters[pick(draw)];
    return letters;
}

// A new temporary file beside `realPlace`, locked before anything is written
// to it; -1 with errno set when none can be made.
int openTemporary(const std::filesystem::path& realPlace, std::filesystem::path& temporary) {
    // For settings.ini in process 4321, a name looks like settings.ini.zuneko-new.4321.aB3xQ9.
    const std::string prefix = temporaryPrefix(realPlace) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        temporary = folderOf(realPlace) / (prefix + randomLetters(kRandomLength));
        // O_EXCL fails with EEXIST on a name already taken, which the loop retries with new
        // letters; O_NOFOLLOW keeps a link at that name from being followed.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// The old file's owner, group and mode; root's new file is the folder owner's.
void takeOwnerAndMode(int fd, const struct stat* old, const std::filesystem::path& folder) {
    if (old) {
        // Owner and group first: a change of owner clears the set-id bits.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        (void)::fchmod(fd, old->st_mode & 07777);
        return;
    }
    struct stat owner {};
    // Without an old file, only root hands the new file to the folder's owner; anyone else keeps
    // the file as created, 0666 less the umask.
    if (::geteuid() == 0 && ::stat(folder.c_str(), &owner) == 0) (void)::fchown(fd, owner.st_uid, owner.st_gid);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;  // a write that takes nothing: the disk is full
            return false;
        }
        // A short write leaves the rest for the next round.
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A sync that finds the data could not be stored fails the write; a file
// system that cannot sync at all is no failure.
bool reachedDisk(int fd) {
    if (::fsync(fd) == 0) return true;
    // EIO, ENOSPC and EDQUOT mean the data was not stored; other errors, such as EINVAL from a
    // file system that cannot sync, count as success.
    return errno != EIO && errno != ENOSPC && errno != EDQUOT;
}

void syncFolder(const std::filesystem::path& folder) {
    // Syncing the folder makes the rename itself last; a failure here is ignored because the new
    // file is already in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

ReplaceResult failedWith(int error) { return ReplaceResult{false, error}; }

// The process number a temporary name carries, or 0.
pid_t writerOf(std::string_view name, std::size_t prefixLength) {
    long long pid = 0;
    // Reads the digits after the prefix: settings.ini.zuneko-new.4321.aB3xQ9 gives 4321, and a
    // name with no digits gives 0.
    for (std::size_t i = prefixLength; i < name.size() && isDigit(name[i]); ++i) {
        pid = pid * 10 + (name[i] - '0');
        if (pid > 0x7fffffff) return 0;  // no process has such a number
    }
    return static_cast<pid_t>(pid);
}

// Signal 0 only tests for the process; EPERM means it exists under another user. A process number
// of 0 counts as not running.
bool writerRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::filesystem::path realPlaceOf(const std::filesystem::path& file) {
    std::filesystem::path place = file;
    // Follows links one at a time, so the temporary file is made beside the real file and the
    // rename replaces that file rather than the link. A relative target is taken from the link's
    // folder; after 40 steps, an empty path stands for a loop.
    for (int step = 0; step < kMostLinks; ++step) {
        struct stat st {};
        if (::lstat(place.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return place;
        // A link's st_size is its target's length. One extra byte shows whether readlink cut the
        // target, and a size of 0 falls back to 255.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(place.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(target);
        place = next.is_absolute() ? next : folderOf(place) / next;
    }
    return {};
}

bool isTemporaryNameOf(const std::filesystem::path& realPlace, std::string_view name) {
    const std::string prefix = temporaryPrefix(realPlace);
    // Expects the prefix, one or more digits, a dot and exactly six ASCII letters or digits:
    // "a.ini.zuneko-new.12.Xy9zQ1" matches, and "a.ini.zuneko-new..Xy9zQ1" does not.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    std::size_t i = prefix.size();
    const std::size_t digitsStart = i;
    while (i < name.size() && isDigit(name[i])) ++i;
    if (i == digitsStart || i >= name.size() || name[i] != '.') return false;
    const std::string_view letters = name.substr(i + 1);
    if (letters.size() != kRandomLength) return false;
    for (char c : letters)
        if (!isAsciiAlnum(c)) return false;
    return true;
}

ReplaceResult replaceFile(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path realPlace = realPlaceOf(file);
    // Links past the limit, or one that cannot be read, fail with ELOOP.
    if (realPlace.empty()) return failedWith(ELOOP);
    const std::filesystem::path folder = folderOf(realPlace);

    struct stat old {};
    const bool hadOld = ::stat(realPlace.c_str(), &old) == 0;

    std::filesystem::path temporary;
    const int fd = openTemporary(realPlace, temporary);
    if (fd < 0) return failedWith(errno);
    takeOwnerAndMode(fd, hadOld ? &old : nullptr, folder);

    // The lock on the temporary file is held until it carries the file's name.
    if (!writeAll(fd, content) || !reachedDisk(fd) || ::rename(temporary.c_str(), realPlace.c_str()) != 0) {
        // errno is kept before unlink and close can change it; whichever step failed, the
        // temporary file is removed and the target stays as it was.
        const int error = errno;
        ::unlink(temporary.c_str());
        ::close(fd);
        return failedWith(error);
    }
    ::close(fd);
    syncFolder(folder);
    return ReplaceResult{true, 0};
}

void removeLeftoversOf(const std::filesystem::path& file) {
    const std::filesystem::path realPlace = realPlaceOf(file);
    if (realPlace.empty()) return;
    const std::filesystem::path folder = folderOf(realPlace);
    const std::size_t prefixLength = temporaryPrefix(realPlace).size();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Other files, and temporary files whose writer still runs, are skipped.
        if (!isTemporaryNameOf(realPlace, name) || writerRuns(writerOf(name, prefixLength))) continue;
        const std::filesystem::path leftover = folder / entry->d_name;
        // O_NOFOLLOW and O_NONBLOCK keep a link or pipe under a matching name from leading the
        // sweep elsewhere or stalling it.
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A leftover goes only when it is a regular file owned by this user, its writer's lock can
        // be taken, and the name still leads to the file that was locked; a file renamed into
        // place meanwhile fails the lstat.
        struct stat opened {};
        struct stat named {};
        // A writer holds its file's lock until the file has its final name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(leftover.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlink(leftover.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace zuneko::storage
