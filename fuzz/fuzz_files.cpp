// Arbitrary bytes as the settings file, the options file and a ranking file:
// whatever a player's disk holds, reading never fails, an entry writes a
// table that reads back as expected, and the settings and options written
// read back the same.
//
// Input: the first byte is the length of a name (UTF-8, maybe broken), then the
// name, then two bytes of score; the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Options.h"
#include "Rankings.h"
#include "Settings.h"
#include "ShiftJis.h"

namespace {

using namespace zuneko::storage;
using namespace zuneko::options;

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        // Memory-backed when there is such a folder: every entry syncs its file to disk.
        char pattern[] = "/dev/shm/zuneko-fuzz-XXXXXX";
        std::error_code absent;
        if (!std::filesystem::is_directory("/dev/shm", absent))
            std::snprintf(pattern, sizeof pattern, "/tmp/zuneko-fuzz-XXXXXX");
        if (!mkdtemp(pattern)) std::abort();
        static char removedAtExit[sizeof pattern];  // outlives the path object
        std::memcpy(removedAtExit, pattern, sizeof pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removedAtExit, ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string withoutLeadingSpaces(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// Files that a read or write kept aside, so that they do not pile up.
void removeKeptAside(const std::filesystem::path& dir, const std::string& file) {
    const std::string aside = file + kUnreadableSuffix;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(dir, failed)) {
        std::error_code ignored;
        if (entry.path().filename().string().rfind(aside, 0) == 0) std::filesystem::remove_all(entry.path(), ignored);
    }
}

void fuzzSettings(const std::string& file) {
    const auto& dir = scratch();
    put(dir / kSettingsFileName, file);
    const SettingsValues read = loadSettings(30, dir);
    removeKeptAside(dir, kSettingsFileName);
    check(read.level >= 1 && read.level <= 3, "level");

    check(kiroku(read, dir), "kiroku");
    const SettingsValues back = loadSettings(-1, dir);
    check(back.level == read.level && back.tsume == read.tsume && back.fuuse == read.fuuse &&
              back.animInterval == read.animInterval && back.height == read.height && back.left == read.left &&
              back.top == read.top,
          "settings round trip");
}

// The options file: read whatever it holds, written, read back the same.
void fuzzOptions(const std::string& file) {
    const auto& dir = scratch();
    put(optionsPath(dir), file);
    const Options read = loadOptions(dir);
    const OptionsWrite written = writeOptions(read, dir);
    removeKeptAside(dir, kOptionsFileName);
    if (file.size() > kLargestOptionsFile) {
        check(written == OptionsWrite::TooLarge, "a large options file left alone");
        return;
    }
    check(written == OptionsWrite::Written, "options written");
    check(loadOptions(dir) == read, "options round trip");
}

void fuzzRanking(const std::string& name, std::int64_t score, const std::string& file) {
    const auto& dir = scratch();
    put(rankingFile('2', dir), file);
    const int place = rankPlace('2', score, dir);
    check(place >= 0 && place <= 10, "place");
    const RankTable before = loadRanking('2', dir);

    const NameEntryResult r = enterName('2', name, score, 7, dir);
    if (r.outcome != NameEntryResult::Outcome::Entered) {
        check(r.outcome == NameEntryResult::Outcome::Refused && r.problem != EntryProblem::None, "refusal");
        return;
    }
    check(r.place == place && place > 0, "entry place");
    // The rewritten file holds the old rows around the new one, leading spaces aside.
    const RankTable after = loadRanking('2', dir);
    for (int j = 0; j < 10; ++j) {
        // The new name as the code page holds it ("〜" comes back as "～").
        const RankRow entered{fromShiftJis(toShiftJis(name).bytes), "", ""};
        const RankRow& expected = j < place - 1 ? before[j] : j == place - 1 ? entered : before[j - 1];
        check(withoutLeadingSpaces(after[j].name) == withoutLeadingSpaces(expected.name), "names kept");
        if (j != place - 1)
            check(after[j].score == expected.score && after[j].erased == expected.erased, "numbers kept");
    }
    check(after[place - 1].score == std::to_string(score) && after[place - 1].erased == "7", "new row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    const std::size_t nameLength = input.empty() ? 0 : static_cast<unsigned char>(input[at++]) % 32;
    const std::string name = input.substr(at, nameLength);
    at = std::min(input.size(), at + nameLength);
    std::int64_t score = 0;
    for (int i = 0; i < 2 && at < input.size(); ++i) score = score * 256 + static_cast<unsigned char>(input[at++]);
    const std::string file = input.substr(at);

    fuzzSettings(input);
    fuzzOptions(input);
    fuzzRanking(name, score, file);
    return 0;
}
