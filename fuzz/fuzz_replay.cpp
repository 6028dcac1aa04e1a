// Arbitrary bytes as a replay file: reading never crashes, a file that reads
// is played to its verdict within the step limit, and what reads writes out
// to a file that reads back the same.
//
// Input: the first byte chooses. Even: the rest is the whole file. Odd: the
// rest is the replay's bytes behind lines that read, so that the decoder and
// the player see bytes a damaged or crafted file could carry past the
// checksum.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ReplayFile.h"
#include "RulesVersion.h"

namespace {

using namespace zuneko::history;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::string wrapped(const std::string& replay) {
    SharedReplay r;
    r.rules = zuneko::kRulesVersion;
    r.date = "2026-12-17T11:35:12+09:00";
    r.replay.assign(replay.begin(), replay.end());
    return replayFileText(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string file = data[0] % 2 == 0 ? rest : wrapped(rest);
    const ReplayRead read = replayFromBytes(file);
    check(read.refusal == ReplayRefusal::None || !read.why.empty(), "a refusal says why");
    if (read.refusal != ReplayRefusal::None) return 0;
    const ReplayRefusal played = playToCheck(read.replay);
    check(played == ReplayRefusal::None || played == ReplayRefusal::NotAsRecorded, "a verdict");
    const ReplayRead back = replayFromBytes(replayFileText(read.replay));
    check(back.refusal == ReplayRefusal::None && back.replay == read.replay, "round trip");
    return 0;
}
