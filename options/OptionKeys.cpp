// The keys of zuneko-options.ini. A new option is one line of the table
// (and its member in Options).
#include <algorithm>
#include <cctype>

#include "Options.h"

namespace zuneko::options {

namespace {

// One instantiation per member pointer gives each table row a plain function pointer.
template <bool Options::*flag>
std::string flagText(const Options& options) {
    return options.*flag ? "true" : "false";
}

// true or false, without regard to case.
template <bool Options::*flag>
bool takeFlag(Options& options, const std::string& text) {
    std::string lower = text;
    // Case-folded only; surrounding blanks are gone already because iniValue trims. "TRUE" is
    // taken, while "yes" or "1" is rejected and leaves the flag as it was.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower != "true" && lower != "false") return false;
    options.*flag = lower == "true";
    return true;
}

template <bool Options::*flag>
constexpr OptionKey flagKey(const char* section, const char* key) {
    return {section, key, &flagText<flag>, &takeFlag<flag>, "is neither true nor false"};
}

template <int action>
std::string keyText(const Options& options) {
    return options.keys[action];
}

// Any text naming something: the window reads it as a key.
template <int action>
bool takeKey(Options& options, const std::string& text) {
    // An empty name is rejected; any other text is stored without a check.
    if (text.empty()) return false;
    options.keys[action] = text;
    return true;
}

template <int action>
constexpr OptionKey keyKey() {
    // The key's name is kKeyActionNames[action], with action 0 to 5 in the table.
    return {"keys", kKeyActionNames[action], &keyText<action>, &takeKey<action>, "names no key"};
}

std::string practiceFloorText(const Options& options) { return std::to_string(options.practiceFloor); }

// 0, or a floor of the practice mode.
bool takePracticeFloor(Options& options, const std::string& text) {
    // At most four digits are checked before stoi, so stoi can neither throw nor overflow; "-10"
    // and "5e1" are rejected here.
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    const int ms = std::stoi(text);
    if (!isPracticeFloor(ms)) return false;
    options.practiceFloor = ms;
    return true;
}

std::string repeatKeyText(const Options& options) { return repeatText(options.repeat); }

bool takeRepeat(Options& options, const std::string& text) {
    const RepeatParse parsed = parseRepeat(text);
    // Invalid text leaves the repeat timing unchanged.
    if (parsed.valid) options.repeat = parsed.repeat;
    return parsed.valid;
}

// Any language other than en is written as ja.
std::string languageText(const Options& options) { return options.language == Language::en ? "en" : "ja"; }

// Rows are read and written in this order; keys that are new to a section are appended in this
// order, because each withIniValue places its line after the one just added.
constexpr OptionKey kOptionKeys[] = {
    flagKey<&Options::sound>("options", "sound"),
    flagKey<&Options::soundCues>("options", "soundCues"),
    flagKey<&Options::landingGuide>("options", "landingGuide"),
    flagKey<&Options::fullScreen>("options", "fullScreen"),
    flagKey<&Options::keepGame>("options", "keepGame"),
    keyKey<0>(),
    keyKey<1>(),
    keyKey<2>(),
    keyKey<3>(),
    keyKey<4>(),
    keyKey<5>(),
    flagKey<&Options::gamepad>("gamepad", "enabled"),
    {"options", "practiceFloor", &practiceFloorText, &takePracticeFloor, "is neither 0 nor 40 to 100 in steps of 10"},
    {"options", "language", &languageText, &takeLanguage, "is neither ja nor en"},
    {"keys", "repeat", &repeatKeyText, &takeRepeat,
     "is neither system nor DELAY,RATE in ms (delay 1-5000, rate 1-1000)"},
};

}  // namespace

// ja or en, without regard to case or blanks.
bool takeLanguage(Options& options, const std::string& text) {
    std::string lower;
    for (const char c : text)
        if (c != ' ' && c != '\t') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "ja" && lower != "en") return false;
    options.language = lower == "en" ? Language::en : Language::ja;
    return true;
}

std::span<const OptionKey> optionKeys() { return kOptionKeys; }

}  // namespace zuneko::options
