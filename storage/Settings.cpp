#include "Settings.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "FileLock.h"
#include "FileProblem.h"
#include "NumberText.h"
#include "SetAside.h"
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
    for (std::int64_t v : {std::int64_t{values.level}, std::int64_t{values.tsume}, std::int64_t{values.fuuse},
                           std::int64_t{values.animInterval}, std::int64_t{values.height}, std::int64_t{values.left}})
        line += numberText(v) + ".";
    line += numberText(std::int64_t{values.top}) + kTail;
    return {kHeader, line};
}

// Why a settings file that is there cannot be taken as one, or "" when it
// can: it cannot be read as a plain file, or it holds text without the
// marker (any other file put in its place), which a rewrite would lose. An
// empty file reads as the defaults, as ever.
std::string whyUnreadable(const FileBytes& in) {
    if (in.outcome == ReadOutcome::Unreadable) return in.why;
    if (in.outcome == ReadOutcome::Read && !in.bytes.empty() && !TokenReader(in.bytes).skipToMarker(ScanForm::Settings))
        return "it has no [s] marker";
    return {};
}

// Why a settings file is kept aside although its settings were read: it
// holds bytes that the game's rewrite would drop (lines of its own, text
// before the header, a ranking table in its place, other line ends).
const std::string kHoldsMore = "holds more than the settings the game writes";

// What is said of a file that cannot be taken as settings (`why` from
// whyUnreadable), or "" when it can.
std::string cannotBeRead(const std::string& why) { return why.empty() ? why : "cannot be read (" + why + ")"; }

// Whether the file holds more than the two lines the game writes, whatever
// their seven fields hold and however far the file goes before it is cut
// short: then a rewrite would lose something of the player's.
bool holdsMoreThanSettings(const FileBytes& in) {
    if (in.outcome != ReadOutcome::Read || in.bytes.empty()) return false;
    const std::string start = kHeader + "\r\n" + kLineTwoStart;
    if (in.bytes.compare(0, start.size(), start) != 0) return true;
    const std::string_view rest = std::string_view(in.bytes).substr(start.size());
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, lineEnd);
    const std::string_view after = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd);
    if (!after.empty() && after != "\r\n" && after != "\r") return true;
    // Six fields end with a dot; the seventh, the top, ends where the tail begins.
    std::size_t at = 0;
    for (int field = 0; field < 7; ++field) {
        const std::size_t dot = line.find('.', at);
        if (dot == std::string_view::npos) return false;  // cut short among the fields
        at = field < 6 ? dot + 1 : dot;
    }
    const std::string_view tail = line.substr(at);
    return tail.size() > kTail.size() || kTail.compare(0, tail.size(), tail) != 0;
}

// Puts the file that could not be read aside under a free name beside it, so
// that the new file deletes nothing of the player's, and says so in one line
// that begins with `what` (cannotBeRead or kHoldsMore).
bool keepUnreadable(const std::filesystem::path& file, const std::string& what, const std::string& whatIsUsed) {
    const SetAsideResult aside = setAside(file, kUnreadableSuffix);
    if (!aside.done) {
        reportFileProblem(file, what + " and cannot be kept aside (" + systemReason(aside.error) +
                                    "); it is left as it is and not written");
        return false;
    }
    if (!aside.keptAs.empty())
        reportFileProblem(file, what + ";" + whatIsUsed + " it is kept as " + aside.keptAs.filename().string());
    return true;
}

// A settings write never waits for the lock: the settings are written whole
// and the last write wins. The lock only guards clearing away what killed
// writes left, which is skipped while another copy holds it. A lock that is
// not a plain file, or cannot be made, stops the write. A file there that
// is not to be rewritten (`asideWhat`, what the read before the write found
// wrong with it) is kept aside first, its line saying `whatIsUsed` in its place.
bool writeSettings(const SettingsValues& values, const std::filesystem::path& dir, const std::string& asideWhat,
                   const char* whatIsUsed) {
    const std::filesystem::path file = settingsPath(dir);
    FileLock lock(FileLock::beside(file));
    Leftovers leftovers = Leftovers::Clear;
    switch (lock.acquire(std::chrono::milliseconds(0))) {
    case FileLock::Outcome::Held: break;
    case FileLock::Outcome::Busy: leftovers = Leftovers::Keep; break;
    case FileLock::Outcome::NotPlainFile:
        reportFileProblem(lock.path(), "is " + lock.why() + ", so the settings cannot be locked; not written");
        return false;
    case FileLock::Outcome::Failed:
        reportFileProblem(file, "cannot be locked for writing (" + lock.why() + "); not written");
        return false;
    }
    if (!asideWhat.empty() && !keepUnreadable(file, asideWhat, whatIsUsed)) return false;
    return writeWholeFile(file, settingsLines(values), leftovers).written;
}

// The settings of a newly made window, used when there is no file to read.
SettingsValues createdWindowSettings() {
    SettingsValues s = kCreatedWindow;
    s.missing = true;
    return s;
}

// Reads one number field whose first character is in `buffer` into `target`.
// A number beyond 32 bits leaves `target` as it was.
void readNumberField(TokenReader& reader, std::int32_t& target, const char* what, const std::filesystem::path& file) {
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
SettingsValues parseSettings(const std::string& bytes, std::int32_t currentAnimInterval,
                             const std::filesystem::path& file) {
    SettingsValues s;
    s.animInterval = currentAnimInterval;
    s.height = s.left = s.top = 0;  // a measure the file does not give reads as 0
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

// The layout and most menu commands write the settings whether or not they
// changed; a write that would change nothing leaves the file alone, with no
// temporary file, rename or sync. Any write, not only the one at start-up,
// keeps a file it could not read.
bool kiroku(const SettingsValues& values, const std::filesystem::path& dir) {
    const FileBytes in = readWholeFile(settingsPath(dir));
    if (in.outcome == ReadOutcome::Read && in.bytes == wholeFileText(settingsLines(values))) return true;
    const std::string why = whyUnreadable(in);
    if (why.empty() && holdsMoreThanSettings(in)) return writeSettings(values, dir, kHoldsMore, "");
    return writeSettings(values, dir, cannotBeRead(why), "");
}

SettingsValues loadSettings(std::int32_t currentAnimInterval, const std::filesystem::path& dir) {
    const std::filesystem::path file = settingsPath(dir);
    const FileBytes in = readWholeFile(file);
    const std::string why = whyUnreadable(in);
    if (in.outcome == ReadOutcome::Read && why.empty()) return parseSettings(in.bytes, currentAnimInterval, file);
    writeSettings(kCreatedWindow, dir, cannotBeRead(why), " the default settings are used, and");
    return createdWindowSettings();
}

}  // namespace zuneko::storage
