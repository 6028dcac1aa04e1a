#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include "FileProblem.h"
#include "SystemReason.h"

namespace zuneko::storage {

namespace {

constexpr std::size_t kTempTagLength = 6;

bool isAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

QString qtPath(const std::filesystem::path& file) { return QFile::decodeName(QByteArray(file.c_str())); }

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

// Why a step of the write failed: the error number of the system call that
// failed (QSaveFile words an existing file it may not write in its own terms,
// while the system said "Permission denied"), else QSaveFile's own words.
std::string whyNot(const QSaveFile& out, int errorNumber) {
    return errorNumber != 0 ? systemReason(errorNumber) : out.errorString().toStdString();
}

// A sync that finds the data could not be stored fails the write; a file
// system that cannot sync at all is no failure (QSaveFile ignores both).
bool dataReachedDisk(int fd) {
    if (::fdatasync(fd) == 0) return true;
    return errno != EIO && errno != ENOSPC && errno != EDQUOT;
}

// Every failed write says so in one line on standard error.
FileWrite failed(const std::filesystem::path& file, std::string why) {
    reportFileProblem(file, "could not be written (" + why + "); the file on disk is unchanged");
    return FileWrite{false, std::move(why)};
}

}  // namespace

// QSaveFile names its temporary file after the file and six random letters.
// A tag of small letters only is left alone: it may be the player's own
// "zuneko1.ini.backup", so the rare leftover of that kind (one in 64) stays.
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
    QByteArray content;
    for (const std::string& line : lines) {
        content.append(line.data(), static_cast<qsizetype>(line.size()));
        content.append("\r\n");
    }

    // QSaveFile keeps the old file's permissions and replaces it only on
    // commit. Unbuffered, so that a full disk shows in the count written:
    // buffered, the shortfall was lost in the flush and a cut file committed.
    QSaveFile out(qtPath(file));
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed(file, whyNot(out, errno));
    errno = 0;
    const bool allWritten = out.write(content) == content.size();
    if (!allWritten && errno == 0) errno = ENOSPC;  // a short count and no error: the disk took no more
    if (!allWritten || !dataReachedDisk(out.handle())) {
        std::string why = whyNot(out, errno);
        out.cancelWriting();
        return failed(file, std::move(why));
    }
    errno = 0;
    if (!out.commit()) return failed(file, whyNot(out, errno));
    return FileWrite{true, {}};
}

}  // namespace zuneko::storage
