#pragma once
#include <cstdint>
#include <filesystem>

namespace zuneko::storage {

inline constexpr const char* kSettingsFileName = "zuneko0.ini";
// A settings file that cannot be read is kept aside under its name with this
// added (and a number after it when that name is taken).
inline constexpr const char* kUnreadableSuffix = ".unreadable";

// What kiroku writes and loadSettings reads: the marks, the settle interval
// and the main window's outer measures in twips. Read, it is ready to apply:
// tick exactly the level `level`, tsume/fuuse when set (ani is enabled
// exactly when fuuse is not), then move the window to left/top with the
// height read.
struct SettingsValues {
    // Written from the marks: 1 zyou ticked, else 2 tyuu, else 3 syok, else 0.
    // Read: 1, 2 or 3.
    int level = 3;
    bool tsume = false;
    bool fuuse = false;
    std::int32_t animInterval = 30;
    std::int32_t height = 7080;
    std::int32_t left = 3180;
    std::int32_t top = 1275;
    bool missing = false;  // read: no readable file, the created window's values were used; kiroku ignores it
};

// The main window as it is created: beginner, no options, 30 ms, and its
// outer height, left and top. The game starts with these when no settings
// file can be read.
inline constexpr SettingsValues kCreatedWindow{};

// Rewrites "zuneko0.ini" in `dir` (the current directory when empty) through a
// temporary file, never waiting for another copy of the game: the last write
// wins. A file that already holds exactly these bytes is left untouched. A
// file there that cannot be read, or holds no [s] marker, is first kept aside
// (see loadSettings). Returns false, with one line on standard error, when
// the file could not be written; the old file is then left as it was.
bool kiroku(const SettingsValues& values, const std::filesystem::path& dir = {});

// Reads "zuneko0.ini" in `dir`. `currentAnimInterval` is kept when the file
// gives none. A missing or unreadable file, or one that holds text without
// the [s] marker, yields the created window's defaults (missing = true) and
// the default file is written; an unreadable one is first kept aside as
// "zuneko0.ini.unreadable", or ".unreadable.1", ".2", … when that is taken.
SettingsValues loadSettings(std::int32_t currentAnimInterval, const std::filesystem::path& dir = {});

}  // namespace zuneko::storage
