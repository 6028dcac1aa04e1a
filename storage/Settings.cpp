#include "Settings.h"

#include <string>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileLock.h"
#include "FileProblem.h"
#include "NumberText.h"
#include "SystemReason.h"
#include "TokenReader.h"
#include "WholeFile.h"

namespace zuneko::storage {

namespace {

// The header's fields and the tail after the top value mean nothing; they
// are kept so that every copy of the program reads every other's file.
const std::string kHeader = "videvev.tako.toma.zuneko.[1].[t].[set].";
const std::string kLineTwoStart = "saru.[s].";
const std::string kTail = ".5.[1].2[3].6.[ten].desu.";

std::filesystem::path settingsPath(const std::filesystem::path& dir) { return dir / kSettingsFileName; }

std::vector<std::string> settingsLines(const SettingsValues& values) {
    std::string line = kLineTwoStart;
    for (std::int64_t v : {std::int64_t{values.levelCode}, std::int64_t{values.tsume}, std::int64_t{values.fuuse},
                           std::int64_t{values.animInterval}, std::int64_t{values.height},
                           std::int64_t{values.left}})
        line += numberText(v) + ".";
    line += numberText(std::int64_t{values.top}) + kTail;
    return {kHeader, line};
}

// Whether the file already holds exactly these lines, as a write would leave it.
bool fileHolds(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string want;
    for (const std::string& line : lines) want += line + "\r\n";
    const FileBytes now = readWholeFile(file);
    return now.outcome == ReadOutcome::Read && now.bytes == want;
}

// Puts the file that could not be read aside under the name "zuneko0.ini.unreadable",
// replacing an older one, so that the new file deletes nothing of the player's.
bool keepUnreadable(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += kUnreadableSuffix;
    if (::rename(file.c_str(), aside.c_str()) == 0 || errno == ENOENT) return true;
    std::error_code ignored;
    std::filesystem::remove_all(aside, ignored);
    if (::rename(file.c_str(), aside.c_str()) == 0 || errno == ENOENT) return true;
    reportFileProblem(file, "cannot be kept as " + aside.filename().string() + " (" + systemReason(errno) +
                                "); it is left as it is and not written");
    return false;
}

// Whether something is at the file's name that cannot be opened and read as a
// plain file.
bool presentButUnreadable(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno != ENOENT;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return !plain;
}

// Every write of the file holds its lock, so that no copy of the game clears
// away another's temporary file while that one is being written.
bool writeSettings(const SettingsValues& values, const std::filesystem::path& dir, bool keepOldFile) {
    const std::filesystem::path file = settingsPath(dir);
    FileLock lock(FileLock::beside(file));
    switch (lock.acquire()) {
    case FileLock::Outcome::Held: break;
    case FileLock::Outcome::Busy:
        reportFileProblem(file, "is held by another copy of the game for too long; not written");
        return false;
    case FileLock::Outcome::Failed:
        reportFileProblem(file, "cannot be locked for writing (" + lock.why() + "); not written");
        return false;
    }
    // Any write, not only the one at start-up, keeps a file it could not read.
    if (!keepOldFile && presentButUnreadable(file)) {
        reportFileProblem(file, std::string("cannot be read; it is kept as ") + kSettingsFileName + kUnreadableSuffix);
        keepOldFile = true;
    }
    if (keepOldFile && !keepUnreadable(file)) return false;
    return writeWholeFile(file, settingsLines(values)).written;
}

// The settings of a newly made window, used when there is no file to read.
LoadedSettings createdWindowSettings() {
    LoadedSettings s;
    s.level = kCreatedWindow.levelCode;
    s.tsume = kCreatedWindow.tsume;
    s.fuuse = kCreatedWindow.fuuse;
    s.animInterval = kCreatedWindow.animInterval;
    s.height = kCreatedWindow.height;
    s.left = kCreatedWindow.left;
    s.top = kCreatedWindow.top;
    s.missing = true;
    return s;
}

// Reads one number field whose first character is in `buffer` into `target`.
// A number beyond 32 bits leaves `target` as it was.
void readNumberField(TokenReader& reader, std::int32_t& target, const char* what,
                     const std::filesystem::path& file) {
    const TokenReader::Tail tail = reader.readTail();
    if (tail.cutShort)
        reportFileProblem(file, std::string("the file ends inside the ") + what + "; it is read as far as it goes");
    if (const auto value = roundTo32(toNumber(tail.text)))
        target = *value;
    else
        reportFileProblem(file, std::string("the ") + what + " lies outside the 32-bit range and is ignored");
}

// The level code is the one character right after the marker; from there
// single characters count as positions 1 to 9: the "." after the level and
// after each option are 1, 3 and 5, the option digits 2 and 4, and 6 to 9
// begin the four numbers. A level code of two digits therefore shifts every
// later value by one character, exactly as older copies read it.
LoadedSettings parseSettings(const std::string& bytes, std::int32_t currentAnimInterval,
                             const std::filesystem::path& file) {
    LoadedSettings s;
    s.animInterval = currentAnimInterval;
    TokenReader reader(bytes);
    if (!reader.skipToMarker(ScanForm::Settings))
        reportFileProblem(file, "has no [s] marker; beginner level and no options are used");
    if (!reader.atEnd()) reader.readChar();
    const double level = toNumber(reader.buffer());
    s.level = level == 1 ? 1 : level == 2 ? 2 : 3;
    reader.clearBuffer();
    for (int position = 1; position <= 9; ++position) {
        if (!reader.readOneChar()) break;
        switch (position) {
        case 2: s.tsume = toNumber(reader.buffer()) == 1; break;
        case 4: s.fuuse = toNumber(reader.buffer()) == 1; break;
        case 6: readNumberField(reader, s.animInterval, "animation interval", file); break;
        case 7: readNumberField(reader, s.height, "window height", file); break;
        case 8: readNumberField(reader, s.left, "window left", file); break;
        case 9: readNumberField(reader, s.top, "window top", file); break;
        default: break;  // the "." after the level and the options
        }
    }
    return s;
}

}  // namespace

SettingsValues valuesOf(const LoadedSettings& loaded) {
    SettingsValues v;
    v.levelCode = loaded.level;
    v.tsume = loaded.tsume;
    v.fuuse = loaded.fuuse;
    v.animInterval = loaded.animInterval;
    v.height = loaded.height;
    v.left = loaded.left;
    v.top = loaded.top;
    return v;
}

// The layout and most menu commands write the settings whether or not they
// changed; a write that would change nothing leaves the file alone, with no
// temporary file, rename or sync.
bool kiroku(const SettingsValues& values, const std::filesystem::path& dir) {
    if (fileHolds(settingsPath(dir), settingsLines(values))) return true;
    return writeSettings(values, dir, false);
}

LoadedSettings loadSettings(std::int32_t currentAnimInterval, const std::filesystem::path& dir) {
    const std::filesystem::path file = settingsPath(dir);
    const FileBytes in = readWholeFile(file);
    if (in.outcome == ReadOutcome::Read) return parseSettings(in.bytes, currentAnimInterval, file);

    const bool unreadable = in.outcome == ReadOutcome::Unreadable;
    if (unreadable)
        reportFileProblem(file, "cannot be read (" + in.why + "); the default settings are used, and the file is kept as " +
                                    kSettingsFileName + kUnreadableSuffix);
    writeSettings(kCreatedWindow, dir, unreadable);
    return createdWindowSettings();
}

}  // namespace zuneko::storage
