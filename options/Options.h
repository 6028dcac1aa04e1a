#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "PracticeFloor.h"

namespace zuneko::options {

// The player's options beyond the settings file: sound, the landing guide,
// full screen, the game kept when the program ends, the keys of play and
// the gamepad. An INI file beside the settings; missing, it means the
// defaults (and is not made until an option changes).
inline constexpr const char* kOptionsFileName = "zuneko-options.ini";

// A file larger than this is no options file: it is read as the defaults and
// never rewritten.
inline constexpr std::size_t kLargestOptionsFile = 64 * 1024;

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
// The game's repeat when the file says nothing: quick, and the same on every
// desktop. "system" leaves held keys to the desktop's repeat.
inline constexpr KeyRepeatTiming kQuickRepeat{170, 50};
inline constexpr int kLeastRepeatMs = 1;
inline constexpr int kMostRepeatDelayMs = 5000;
inline constexpr int kMostRepeatRateMs = 1000;

// The language of the texts: Japanese, the source text, or English.
enum class Language { ja, en };

// "system" for none (the desktop's repeat), else "DELAY,RATE".
std::string repeatText(const std::optional<KeyRepeatTiming>& repeat);
// The timing a text names: "system" gives none; a text that is neither
// "system" nor two numbers within the bounds is not `valid`.
struct RepeatParse {
    bool valid = false;
    std::optional<KeyRepeatTiming> repeat;
};
RepeatParse parseRepeat(const std::string& text);

struct Options {
    bool sound = true;          // [options] sound
    bool soundCues = false;     // [options] soundCues: a short sound for each move, landing, burst step...
    bool landingGuide = false;  // [options] landingGuide
    bool fullScreen = false;    // [options] fullScreen
    bool keepGame = true;       // [options] keepGame: a game under way is kept when the program ends
    int practiceFloor = 0;      // [options] practiceFloor: 0 (ranked games) or a floor (core/PracticeFloor.h)
    std::array<std::string, kKeyActionCount> keys{kDefaultKeyTexts[0], kDefaultKeyTexts[1], kDefaultKeyTexts[2],
                                                  kDefaultKeyTexts[3], kDefaultKeyTexts[4], kDefaultKeyTexts[5]};
    bool gamepad = true;  // [gamepad] enabled
    // [keys] repeat: the game's own, quick by default; none is "system", the
    // desktop's key repeat.
    std::optional<KeyRepeatTiming> repeat = kQuickRepeat;
    Language language = Language::ja;  // [options] language

    std::string& key(KeyAction a) { return keys[static_cast<std::size_t>(a)]; }
    const std::string& key(KeyAction a) const { return keys[static_cast<std::size_t>(a)]; }
    friend bool operator==(const Options&, const Options&) = default;
};

// One key of the file: where it stands, its value as text, and how a text
// read from the file is taken (false: not a value the option takes, which
// leaves the option as it was; `why` then says what was wrong).
struct OptionKey {
    const char* section;
    const char* key;
    std::string (*text)(const Options&);
    bool (*take)(Options&, const std::string& text);
    const char* why;
};

// Every key of the file, in the order they are read (OptionKeys.cpp: one line
// a key).
std::span<const OptionKey> optionKeys();

// Takes "ja" or "en" (without regard to case or blanks) as the language; false for any other text.
bool takeLanguage(Options& options, const std::string& text);

// The file's path in `dir` (the current directory when empty).
std::filesystem::path optionsPath(const std::filesystem::path& dir = {});

// Reads the options. A missing file gives the defaults silently; a value that
// is not one the option takes (a flag other than true or false, an empty
// key, a practice floor that is not 0 or one of the floors) is read as its
// default, with one line on standard error. A file that
// cannot be read (a folder, a link loop, no permission), or is larger than
// kLargestOptionsFile, gives the defaults with one line. The key texts are
// not parsed here: the window knows keys, and says when one names none.
Options loadOptions(const std::filesystem::path& dir = {});

// The language alone, read before the first window is made (the texts are
// put in place as the windows are), saying nothing: the whole read that
// follows says what is wrong with the file.
Language loadLanguage(const std::filesystem::path& dir = {});

enum class OptionsWrite {
    Written,
    Unreadable,        // a file is there that cannot be read; left as it is
    TooLarge,          // the file is larger than kLargestOptionsFile; left as it is
    Busy,              // another copy held the lock for the whole (short) wait
    LockNotPlainFile,  // a folder, a pipe or a link stands at the lock's name
    Failed,            // the lock or the new file could not be made
};

// Writes the change from `before` to `after`: under the file's lock (waited
// for a moment at most), the file is read again and only the lines of the
// keys whose values differ are rewritten (or added, with their section when
// it is missing); every other byte stays as it was, so two copies of the
// game each keep the other's changes. The new file goes through the same
// writer as the settings (a temporary file, synced, renamed; owner and mode
// kept, a link written where it leads). A file there that cannot be read is
// left as it is; one that is not INI text at all (control characters) is
// kept aside under a free name ("zuneko-options.ini.unreadable", ".1", ...)
// and written anew with its lines that are text. Every problem is said in
// one line on standard error, once a run.
OptionsWrite writeOptionChanges(const Options& before, const Options& after, const std::filesystem::path& dir = {});

// Writes every option (the change from the options the file holds now).
OptionsWrite writeOptions(const Options& options, const std::filesystem::path& dir = {});

}  // namespace zuneko::options
