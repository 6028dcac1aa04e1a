#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace zuneko::storage {

// The lock beside a data file ("zuneko1.ini.lock"), taken before the file is
// read for a rewrite and held until it has been replaced, so that two copies
// of the game never interleave their rewrites. The lock is the kernel's lock
// on the open lock file: it goes with its holder, so a copy that was killed
// never blocks the next one, whatever it left in the folder.
//
// The lock file is opened without following a link and without waiting, so a
// link (even one that leads nowhere), a pipe or a device at the lock's name
// is neither created, followed nor waited on: the lock is refused at once.
class FileLock {
public:
    enum class Outcome {
        Held,          // ours until the FileLock goes
        Busy,          // another copy of the game held it for the whole wait
        NotPlainFile,  // a link, a pipe, a folder or a device stands at the lock's name
        Failed,        // the lock file cannot be made or locked; why() tells the system's reason
    };

    // Long enough for a crowd of copies each rewriting a small file in turn.
    static constexpr std::chrono::milliseconds kLongestWait{10000};

    explicit FileLock(std::filesystem::path lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries at once and then again in short steps of random length, so that
    // copies waiting together do not all come back at the same moment. A
    // wait of 0 tries once and never sleeps.
    Outcome acquire(std::chrono::milliseconds longestWait = kLongestWait);
    bool held() const { return fd_ >= 0; }

    const std::string& why() const { return why_; }

    // The lock file that belongs to a data file.
    static std::filesystem::path beside(const std::filesystem::path& dataFile);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::string why_;
};

}  // namespace zuneko::storage
