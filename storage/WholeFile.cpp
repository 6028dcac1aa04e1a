/*
 * Reads and replaces the game's small data files. All reading goes through one routine: it opens
 * without blocking, checks with fstat that the path is a plain file, and reads in 16 KiB pieces up
 * to a limit. Its `whole` flag decides whether a file past the limit is cut or refused. Writing
 * joins lines with CR LF, clears the leftovers of killed writes unless asked to keep them, and
 * hands the bytes to replaceFile, reporting any failure on standard error.
 */
#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileProblem.h"
#include "FileReplacer.h"
#include "SystemReason.h"

namespace zuneko::storage {

namespace {

// Every failed write says so in one line on standard error.
FileWrite failed(const std::filesystem::path& file, std::string why) {
    reportFileProblem(file, "could not be written (" + why + "); the file on disk is unchanged");
    return FileWrite{false, std::move(why)};
}

}  // namespace

namespace {

FileBytes readFile(const std::filesystem::path& file, std::size_t largest, bool whole) {
    FileBytes result;
    // Not blocking: a pipe put in the file's place must not hold the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // Only a missing file is Missing; every other open error, such as no permission, is
        // Unreadable.
        result.outcome = error == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
        result.why = systemReason(error);
        return result;
    }
    // Unreadable until a branch below sets Read, so each failing branch needs only to give its
    // reason.
    result.outcome = ReadOutcome::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.why = systemReason(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.why = systemReason(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        result.why = "not a plain file";
    } else if (whole && static_cast<std::uintmax_t>(st.st_size) > largest) {
        result.outcome = ReadOutcome::Read;
        result.longer = true;
    } else {
        // Read in pieces, so a small file costs a small buffer.
        char piece[16384];
        bool failed = false;
        while (result.bytes.size() < largest) {
            const std::size_t want = std::min(sizeof piece, largest - result.bytes.size());
            const ssize_t n = ::read(fd, piece, want);
            // A read interrupted by a signal is retried, not reported.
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
            // A failed read keeps no partial bytes, and the outcome stays Unreadable.
            result.bytes.clear();
        } else {
            result.outcome = ReadOutcome::Read;
            char more = 0;
            // Filling exactly `largest` bytes leaves open whether more follow, so one more byte is
            // tried: with largest 4, a 4-byte file gives longer false and a 5-byte file gives
            // true.
            result.longer = result.bytes.size() == largest && ::read(fd, &more, 1) == 1;
            // A bounded read already refused oversized files by their fstat size, so this drops
            // only a file that grew past `largest` while it was being read.
            if (whole && result.longer) result.bytes.clear();
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

FileBytes readSmallFile(const std::filesystem::path& file, std::size_t largest) {
    return readFile(file, largest, false);
}

FileBytes readBoundedFile(const std::filesystem::path& file, std::size_t largest) {
    return readFile(file, largest, true);
}

FileBytes readWholeFile(const std::filesystem::path& file) {
    FileBytes result = readSmallFile(file, kLargestRead);
    if (result.longer) reportFileProblem(file, "is longer than 1 MiB; only its first MiB is read");
    return result;
}

std::string wholeFileText(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

FileWrite writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                         Leftovers leftovers) {
    return writeFileBytes(file, wholeFileText(lines), leftovers);
}

FileWrite writeFileBytes(const std::filesystem::path& file, std::string_view content, Leftovers leftovers) {
    if (leftovers == Leftovers::Clear) removeLeftoversOf(file);
    const ReplaceResult written = replaceFile(file, content);
    // The message carries the system's words for the error number that replaceFile reported.
    if (!written.replaced) return failed(file, systemReason(written.error));
    return FileWrite{true, {}};
}

}  // namespace zuneko::storage
