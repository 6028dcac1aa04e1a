#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "PracticeFloor.h"

namespace zuneko::options {

// The player's options beyond the settings file: sound, the landing guide,
// full screen, the keys of play and the gamepad. A file of Qt's INI format,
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

// The game's own key repeat: the first repeat `delayMs` after the press,
// then one every `rateMs`.
struct KeyRepeatTiming {
    int delayMs = 0;
    int rateMs = 0;
    friend bool operator==(const KeyRepeatTiming&, const KeyRepeatTiming&) = default;
};
// The bounds a [keys] repeat value is kept in (ms): a rate of 0 would be a
// loop that never rests, and a delay past some seconds no repeat at all.
inline constexpr int kLeastRepeatMs = 1;
inline constexpr int kMostRepeatDelayMs = 5000;
inline constexpr int kMostRepeatRateMs = 1000;

// The language of the texts: Japanese, the source text, or English.
enum class Language { ja, en };

// "system" for none (the desktop's repeat), else "DELAY,RATE".
std::string repeatText(const std::optional<KeyRepeatTiming>& repeat);
// The timing a text names: "system" gives none; a text that is neither
// "system" nor two numbers within the bounds gives std::nullopt in `valid`.
struct RepeatParse {
    bool valid = false;
    std::optional<KeyRepeatTiming> repeat;
};
RepeatParse parseRepeat(const std::string& text);

struct Options {
    bool sound = true;          // [options] sound
    bool landingGuide = false;  // [options] landingGuide
    bool fullScreen = false;    // [options] fullScreen
    int practiceFloor = 0;      // [options] practiceFloor: 0 (ranked games) or a floor (core/PracticeFloor.h)
    std::array<std::string, kKeyActionCount> keys{kDefaultKeyTexts[0], kDefaultKeyTexts[1], kDefaultKeyTexts[2],
                                                  kDefaultKeyTexts[3], kDefaultKeyTexts[4], kDefaultKeyTexts[5]};
    bool gamepad = true;  // [gamepad] enabled
    // [keys] repeat: none is "system", the desktop's key repeat.
    std::optional<KeyRepeatTiming> repeat;
    Language language = Language::ja;  // [options] language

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

// The language alone, read before the first window is made (the texts are
// put in place as the windows are), saying nothing: the whole read that
// follows says what is wrong with the file.
Language loadLanguage(const std::filesystem::path& dir = {});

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
