#include "FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "SystemReason.h"

namespace zuneko::storage {

namespace {

constexpr int kShortestStepMs = 2;
constexpr int kLongestStepMs = 20;

// Never through a link, and never waiting for a pipe's other end.
constexpr int kLockOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int openLockFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kLockOpenFlags, 0666);
    if (fd >= 0 || errno != EACCES) return fd;
    // A lock file left by another user can still be locked through a
    // read-only descriptor; where there is none, the folder is what refused.
    const int readOnly = ::open(path.c_str(), O_RDONLY | kLockOpenFlags);
    if (readOnly < 0) errno = EACCES;
    return readOnly;
}

bool isPlainFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The file we locked is still the one at the lock's name: a holder removes
// the name before it lets go, and a waiter that was given the removed file
// must try the new one.
bool stillInPlace(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(std::filesystem::path lockFile) : path_(std::move(lockFile)) {}

// The lock file goes with the lock when it is still the empty file the game
// makes; anything else at that name is left alone.
FileLock::~FileLock() {
    if (fd_ < 0) return;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && stillInPlace(fd_, path_))
        ::unlink(path_.c_str());
    ::close(fd_);
}

std::filesystem::path FileLock::beside(const std::filesystem::path& dataFile) {
    std::filesystem::path lock = dataFile;
    lock += ".lock";
    return lock;
}

FileLock::Outcome FileLock::acquire(std::chrono::milliseconds longestWait) {
    if (fd_ >= 0) return Outcome::Held;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + longestWait;
    std::minstd_rand spread(static_cast<unsigned>(::getpid()) ^
                            static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> stepMs(kShortestStepMs, kLongestStepMs);
    for (;;) {
        const int fd = openLockFile(path_);
        if (fd < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO)) {
            why_ = errno == ELOOP ? "a link, not a plain file" : "not a plain file";
            return Outcome::NotPlainFile;
        }
        if (fd < 0) {
            why_ = systemReason(errno);
            return Outcome::Failed;
        }
        if (!isPlainFile(fd)) {
            ::close(fd);
            why_ = "not a plain file";
            return Outcome::NotPlainFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillInPlace(fd, path_)) {
                fd_ = fd;
                return Outcome::Held;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            why_ = systemReason(error);
            return Outcome::Failed;
        }
        const Clock::time_point now = Clock::now();
        if (now >= giveUp) return Outcome::Busy;
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(stepMs(spread)), giveUp - now));
    }
}

}  // namespace zuneko::storage
