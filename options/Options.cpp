/*
 * Loads and writes zuneko-options.ini in a given folder, using the key table from optionKeys.
 * loadOptions starts from defaults and applies each key the file gives, reporting unreadable,
 * oversized or rejected input but never failing. Every write goes through writeKeys: it takes the
 * lock beside the file, reads the file again under that lock, sets aside a file that is not INI
 * text, applies each key with withIniValue, and replaces the file only when the text changed.
 * writeOptionChanges passes only the keys whose text differs, so values written meanwhile by
 * another copy for other keys survive.
 */
#include "Options.h"

#include <chrono>
#include <set>
#include <vector>

#include "FileLock.h"
#include "FileProblem.h"
#include "FileReplacer.h"
#include "IniText.h"
#include "SetAside.h"
#include "SystemReason.h"
#include "WholeFile.h"

namespace zuneko::options {

namespace {

// Long enough for another copy's write of a small file, short enough that
// the window never seems to stop.
constexpr std::chrono::milliseconds kLongestLockWait{200};

constexpr const char* kUnreadableSuffix = ".unreadable";

// A problem of the file is said once a run, by the first read or write that
// meets it: every option change meets it again, and the player needs to hear
// it once. `kind` names the problem, whatever the words.
void sayOnce(const std::filesystem::path& file, const char* kind, const std::string& what) {
    static std::set<std::string> said;
    // The NUL keeps path and kind apart, so no two pairs can join into the same string.
    if (said.insert(file.string() + '\0' + kind).second) storage::reportFileProblem(file, what);
}

// Integer division rounds a limit that is not a multiple of 1024 down.
std::string sizeText() { return std::to_string(kLargestOptionsFile / 1024) + " KiB"; }

OptionsWrite writeKeys(const Options& after, const std::vector<const OptionKey*>& keys,
                       const std::filesystem::path& dir) {
    // With no changed keys there is no lock, no read and no write.
    if (keys.empty()) return OptionsWrite::Written;
    const std::filesystem::path file = optionsPath(dir);
    storage::FileLock lock(storage::FileLock::beside(file));
    switch (lock.acquire(kLongestLockWait)) {
    case storage::FileLock::Outcome::Held: break;
    case storage::FileLock::Outcome::Busy:
        sayOnce(file, "busy", "is held by another copy of the game; the change is not written");
        return OptionsWrite::Busy;
    case storage::FileLock::Outcome::NotPlainFile:
        sayOnce(lock.path(), "lock", "is " + lock.why() + ", so the options cannot be locked; they are not written");
        return OptionsWrite::LockNotPlainFile;
    case storage::FileLock::Outcome::Failed:
        sayOnce(file, "lock", "cannot be locked for writing (" + lock.why() + "); the options are not written");
        return OptionsWrite::Failed;
    }
    // Read again under the lock: another copy may have changed other keys.
    const storage::FileBytes in = storage::readSmallFile(file, kLargestOptionsFile);
    if (in.outcome == storage::ReadOutcome::Unreadable) {
        sayOnce(file, "unreadable",
                "cannot be read (" + in.why + "); it is left as it is and the options are not written");
        return OptionsWrite::Unreadable;
    }
    if (in.longer) {
        sayOnce(file, "large",
                "is larger than " + sizeText() + "; it is left as it is and the options are not written");
        return OptionsWrite::TooLarge;
    }
    std::string text = in.bytes;
    if (!isIniText(text)) {
        const storage::SetAsideResult aside = storage::setAside(file, kUnreadableSuffix);
        if (!aside.done) {
            sayOnce(file, "aside",
                    "is not INI text and cannot be kept aside (" + storage::systemReason(aside.error) +
                        "); it is left as it is and the options are not written");
            return OptionsWrite::Unreadable;
        }
        // Only the lines without control characters are kept, so the options readable in them
        // survive the rewrite.
        text = iniLinesOnly(text);
        if (!aside.keptAs.empty())
            storage::reportFileProblem(file, "is not INI text; it is kept as " + aside.keptAs.filename().string() +
                                                 " and written anew with its lines of text");
    }
    // Each key is applied to the result of the one before.
    for (const OptionKey* key : keys) text = withIniValue(text, key->section, key->key, key->text(after));
    // A missing file is always written; an existing one whose text comes out unchanged, for
    // example because another copy already wrote the same values, is not rewritten.
    if (in.outcome == storage::ReadOutcome::Read && text == in.bytes) return OptionsWrite::Written;
    storage::removeLeftoversOf(file);
    const storage::ReplaceResult written = storage::replaceFile(file, text);
    if (!written.replaced) {
        sayOnce(file, "write",
                "could not be written (" + storage::systemReason(written.error) + "); the file on disk is unchanged");
        return OptionsWrite::Failed;
    }
    return OptionsWrite::Written;
}

}  // namespace

std::string repeatText(const std::optional<KeyRepeatTiming>& repeat) {
    // No timing means "system"; {300, 30} gives "300,30".
    if (!repeat) return "system";
    return std::to_string(repeat->delayMs) + "," + std::to_string(repeat->rateMs);
}

namespace {

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// A whole number of at most four digits, or -1.
int smallNumber(const std::string& text) {
    if (text.empty() || text.size() > 4) return -1;
    for (const char c : text)
        if (c < '0' || c > '9') return -1;
    return std::stoi(text);
}

}  // namespace

RepeatParse parseRepeat(const std::string& text) {
    std::string lower = trimmed(text);
    // Only ASCII letters are lowered.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "system") return {true, std::nullopt};
    const std::size_t comma = lower.find(',');
    // Text that is neither "system" nor has a comma is rejected.
    if (comma == std::string::npos) return {};
    // Blanks around each number are allowed, so " 250 , 30 " gives 250 and 30; smallNumber rejects
    // signs and more than four digits.
    const int delay = smallNumber(trimmed(std::string_view(lower).substr(0, comma)));
    const int rate = smallNumber(trimmed(std::string_view(lower).substr(comma + 1)));
    if (delay < kLeastRepeatMs || delay > kMostRepeatDelayMs || rate < kLeastRepeatMs || rate > kMostRepeatRateMs)
        return {};
    return {true, KeyRepeatTiming{delay, rate}};
}

std::filesystem::path optionsPath(const std::filesystem::path& dir) { return dir / kOptionsFileName; }

Language loadLanguage(const std::filesystem::path& dir) {
    const storage::FileBytes in = storage::readSmallFile(optionsPath(dir), kLargestOptionsFile);
    // Any read problem or an oversized file gives ja, and nothing is reported here.
    if (in.outcome != storage::ReadOutcome::Read || in.longer) return Language::ja;
    const std::optional<std::string> value = iniValue(iniLinesOnly(in.bytes), "options", "language");
    Options options;
    // takeLanguage writes into a scratch Options, so only the language is taken from the file.
    return value && takeLanguage(options, *value) ? options.language : Language::ja;
}

Options loadOptions(const std::filesystem::path& dir) {
    Options options;
    const std::filesystem::path file = optionsPath(dir);
    const storage::FileBytes in = storage::readSmallFile(file, kLargestOptionsFile);
    switch (in.outcome) {
    case storage::ReadOutcome::Missing: return options;
    case storage::ReadOutcome::Unreadable:
        sayOnce(file, "unreadable", "cannot be read (" + in.why + "); the default options are used");
        return options;
    case storage::ReadOutcome::Read: break;
    }
    if (in.longer) {
        sayOnce(file, "large",
                "is larger than " + sizeText() +
                    ", too large to be options; the default options are used and the file "
                    "is never rewritten");
        return options;
    }
    // This report is not made through sayOnce, so it is made at every load.
    if (!isIniText(in.bytes)) storage::reportFileProblem(file, "is not all INI text; what can be read of it is used");
    const std::string text = iniLinesOnly(in.bytes);
    for (const OptionKey& key : optionKeys()) {
        const std::optional<std::string> value = iniValue(text, key.section, key.key);
        // An absent key keeps its default; a rejected value is reported together with the
        // default's text, which is what key.text(Options{}) gives.
        if (!value || key.take(options, *value)) continue;
        storage::reportFileProblem(file, std::string(key.section) + "/" + key.key + "=" + *value + " " + key.why +
                                             "; " + key.text(Options{}) + " is used");
    }
    return options;
}

OptionsWrite writeOptionChanges(const Options& before, const Options& after, const std::filesystem::path& dir) {
    std::vector<const OptionKey*> changed;
    // Keys are compared by their written text, not by member, so only lines that would differ are
    // written.
    for (const OptionKey& key : optionKeys())
        if (key.text(before) != key.text(after)) changed.push_back(&key);
    return writeKeys(after, changed, dir);
}

OptionsWrite writeOptions(const Options& options, const std::filesystem::path& dir) {
    std::vector<const OptionKey*> every;
    for (const OptionKey& key : optionKeys()) every.push_back(&key);
    return writeKeys(options, every, dir);
}

}  // namespace zuneko::options
