#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "PracticeFloor.h"

namespace zuneko::options {

// The player's options beyond the settings file: sound, the landing guide,
// full screen, the game kept when the program ends, the keys of play and the
// gamepad. A file of Qt's INI format,
// beside the settings; missing, it means the defaults (and is not made until
// an option changes).
inline constexpr const char* kOptionsFileName = "zuneko-options.ini";

// The keys of play in the [keys] group, in this order.
enum class KeyAction { left, right, down, turn, pause, drop };
inline constexpr int kKeyActionCount = 6;
inline constexpr std::array<const char*, kKeyActionCount> kKeyActionNames{"left", "right", "down",
                                                                          "turn", "pause", "drop"};
// Qt key sequence texts: the keys of play as they have always been, and
// Return for the drop.
inline constexpr std::array<const char*, kKeyActionCount> kDefaultKeyTexts{"Left",  "Right", "Down",
                                                                           "Space", "F3",    "Return"};

struct Options {
    bool sound = true;          // [options] sound
    bool landingGuide = false;  // [options] landingGuide
    bool fullScreen = false;    // [options] fullScreen
    bool keepGame = true;       // [options] keepGame: a game under way is kept when the program ends
    int practiceFloor = 0;      // [options] practiceFloor: 0 (ranked games) or a floor (core/PracticeFloor.h)
    std::array<std::string, kKeyActionCount> keys{kDefaultKeyTexts[0], kDefaultKeyTexts[1], kDefaultKeyTexts[2],
                                                  kDefaultKeyTexts[3], kDefaultKeyTexts[4], kDefaultKeyTexts[5]};
    bool gamepad = true;  // [gamepad] enabled

    std::string& key(KeyAction a) { return keys[static_cast<std::size_t>(a)]; }
    const std::string& key(KeyAction a) const { return keys[static_cast<std::size_t>(a)]; }
    friend bool operator==(const Options&, const Options&) = default;
};

// The file's path in `dir` (the current directory when empty).
std::filesystem::path optionsPath(const std::filesystem::path& dir = {});

// Reads the options. A missing file gives the defaults silently; a value that
// is not one the option takes (a flag other than true or false, an empty
// key, a practice floor that is not 0 or one of the floors) is read as its default, with one line on standard error.
// The key texts are not parsed here: the window knows keys, and says when one names none.
Options loadOptions(const std::filesystem::path& dir = {});

enum class OptionsWrite { Written, Unreadable, Failed };

// Writes every option into the file, whole and at once through a temporary
// file, keeping every group and key of the file that is not an option of
// ours. A file that is there but cannot be read is left as it is
// (Unreadable), so that nothing of the player's is lost; one that is not in
// the INI format is kept aside as "zuneko-options.ini.unreadable", and what
// could be read of it goes into the new file. Failures are also said in one
// line on standard error.
OptionsWrite writeOptions(const Options& options, const std::filesystem::path& dir = {});

}  // namespace zuneko::options
