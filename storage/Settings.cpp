#include "Settings.h"

#include <string>
#include <vector>

#include "FileProblem.h"
#include "NumberText.h"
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

bool kiroku(const SettingsValues& values, const std::filesystem::path& dir) {
    std::string line = kLineTwoStart;
    for (std::int64_t v : {std::int64_t{values.levelCode}, std::int64_t{values.tsume}, std::int64_t{values.fuuse},
                           std::int64_t{values.animInterval}, std::int64_t{values.height},
                           std::int64_t{values.left}})
        line += numberText(v) + ".";
    line += numberText(std::int64_t{values.top}) + kTail;
    return writeWholeFile(settingsPath(dir), {kHeader, line});
}

LoadedSettings loadSettings(std::int32_t currentAnimInterval, const std::filesystem::path& dir) {
    const std::filesystem::path file = settingsPath(dir);
    const FileBytes in = readWholeFile(file);
    if (in.outcome == ReadOutcome::Read) return parseSettings(in.bytes, currentAnimInterval, file);

    if (in.outcome == ReadOutcome::Unreadable)
        reportFileProblem(file, "cannot be read (" + in.why + "); the default settings are used");
    kiroku(kCreatedWindow, dir);
    return createdWindowSettings();
}

}  // namespace zuneko::storage
