/*
 * Turns one game of the history into a replay file to share, and reads such a file back.
 * sharedReplayOf builds a SharedReplay from a GameRecord, replayFileText lays it out as header
 * lines followed by the raw bytes, and writeReplayFile stores that text. readReplayFile bounds the
 * file's size and hands the bytes to replayFromBytes, which runs parse. parse reads each line in a
 * fixed order through Lines and throws a Refused, which replayFromBytes turns into a ReplayRead.
 * playToCheck is a separate, slower step that plays the bytes to their end and compares the
 * outcome with the header.
 */
#include "ReplayFile.h"

#include <charconv>
#include <ctime>

#include "Replay.h"
#include "RulesVersion.h"

namespace zuneko::history {

namespace {

constexpr std::int64_t kLargestCount = std::int64_t{1} << 62;
// Byte bounds on the name and date lines; sharedReplayOf drops a name over the bound, so what it
// writes reads back.
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kLongestDate = 64;

// The one exception parse throws; replayFromBytes catches it and copies both fields into its
// ReplayRead.
struct Refused {
    ReplayRefusal refusal;
    std::string why;
};

Refused notReplay(std::string why) { return {ReplayRefusal::NotReplay, std::move(why)}; }

// Whether `text` is UTF-8 without control characters: what a name may hold.
bool isNameText(std::string_view text) {
    // Decodes one UTF-8 sequence per turn: the lead byte gives how many continuation bytes follow
    // and its own payload bits. Leads 0x80 to 0xc1 and 0xf5 up are refused outright, so a stray
    // continuation byte or a two-byte overlong form never starts a sequence.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f) return false;
        std::size_t more = 0;
        std::uint32_t code = lead;
        if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            code = lead & 0x07;
        } else if (lead >= 0xe0) {
            if (lead > 0xef) return false;
            more = 2;
            code = lead & 0x0f;
        } else if (lead >= 0xc2) {
            more = 1;
            code = lead & 0x1f;
        } else if (lead >= 0x80) {
            return false;
        }
        // Too few bytes left for the sequence. With more 0 this cannot hold, since the loop runs
        // only while a byte remains. So it refuses a cut-off sequence, such as a lone 0xc3 at the
        // end (one byte left, more 1).
        if (text.size() - i <= more) return more == 0;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += more + 1;
    }
    return true;
}

bool isDateText(std::string_view text) {
    if (text.size() > kLongestDate) return false;
    for (const char c : text)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// The history keeps seconds since 1970; the file says the moment in UTC as
// ISO 8601 text, so that a reader needs no clock of ours to show it.
std::string utcDateText(std::int64_t seconds) {
    // Zero or a negative time gives an empty date. isDateText accepts it, and it reads back empty
    // from the line "date " alone.
    if (seconds <= 0) return {};
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (gmtime_r(&moment, &parts) == nullptr) return {};
    char text[32];
    const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, size);
}

std::string hex16(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit back, four bits a turn, so the text is always 16 lowercase digits
    // with leading zeros: 255 gives 00000000000000ff.
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 0xf];
    return text;
}

std::uint64_t checksumOf(const std::vector<std::uint8_t>& bytes) {
    // FNV-1a over 64 bits, as the header names it: each byte is xored in, then the hash is
    // multiplied by the prime.
    std::uint64_t h = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// The file's lines one by one, each "KEY VALUE" with LF.
class Lines {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}

    // Takes the next line only if it starts with the key and a space. The value is the rest of the
    // line, possibly empty, and the line's LF is consumed. A line out of order and the end of the
    // text both read as missing.
    std::string_view value(std::string_view key) {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) throw notReplay("the line \"" + std::string(key) + "\" is missing");
        const std::string_view line = rest_.substr(0, end);
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
            throw notReplay("the line \"" + std::string(key) + "\" is missing");
        rest_.remove_prefix(end + 1);
        return line.substr(key.size() + 1);
    }
    // Looks without consuming, for the one optional line.
    bool nextIs(std::string_view key) const {
        return rest_.size() > key.size() && rest_.substr(0, key.size()) == key && rest_[key.size()] == ' ';
    }
    std::int64_t number(std::string_view key, std::int64_t lo, std::int64_t hi) {
        const std::string_view text = value(key);
        std::int64_t n = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, n);
        // The first character must be a digit, so a sign or a space is refused even where
        // from_chars would take it. The whole value must be used and must fall in lo..hi.
        if (text.empty() || text.front() < '0' || text.front() > '9' || ec != std::errc{} || ptr != end || n < lo ||
            n > hi)
            throw notReplay(std::string(key) + " is not a number in " + std::to_string(lo) + ".." + std::to_string(hi));
        return n;
    }
    std::uint64_t hex(std::string_view key) {
        const std::string_view text = value(key);
        std::uint64_t n = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, n, 16);
        // Writing the number back with hex16 and comparing refuses uppercase digits, which
        // from_chars accepts, so only the spelling replayFileText writes is taken.
        if (text.size() != 16 || ec != std::errc{} || ptr != end || hex16(n) != text)
            throw notReplay(std::string(key) + " is not 16 hex digits");
        return n;
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

SharedReplay parse(std::string_view bytes) {
    if (bytes.substr(0, kReplayFileMagic.size()) != kReplayFileMagic)
        throw notReplay("it does not begin with \"zuneko-replay\"");
    // Starts one byte early, at the magic's trailing space, so the version reads as a line with an
    // empty key: "zuneko-replay 1\n" leaves " 1\n", and value("") gives "1".
    Lines lines(bytes.substr(kReplayFileMagic.size() - 1));
    // The format's number first: a newer file is left as it is, unread.
    const std::string_view version = lines.value("");
    std::int64_t format = 0;
    const auto [ptr, ec] = std::from_chars(version.data(), version.data() + version.size(), format);
    // Zero, and anything not all digits, is NotReplay. A value too big for int64 is not refused
    // here; it falls to Newer below, as does any number above kReplayFileVersion.
    if (version.empty() || version.front() < '0' || version.front() > '9' || ec == std::errc::invalid_argument ||
        ptr != version.data() + version.size() || (ec == std::errc{} && format == 0))
        throw notReplay("the format's number is not a number");
    if (ec == std::errc::result_out_of_range || format > kReplayFileVersion)
        throw Refused{ReplayRefusal::Newer,
                      "format " + std::string(version) + " is newer than " + std::to_string(kReplayFileVersion)};
    SharedReplay r;
    const std::string_view rules = lines.value("rules");
    int rulesRead = 0;
    const auto [rulesEnd, rulesError] = std::from_chars(rules.data(), rules.data() + rules.size(), rulesRead);
    // Any rules value that is not a number from kEarliestRulesPlayed to kRulesVersion, an
    // unreadable one included, gives OtherRules rather than NotReplay.
    if (rules.empty() || rulesError != std::errc{} || rulesEnd != rules.data() + rules.size() ||
        rulesRead < kEarliestRulesPlayed || rulesRead > kRulesVersion)
        throw Refused{ReplayRefusal::OtherRules, "rules " + std::string(rules) + ", not " +
                                                     std::to_string(kEarliestRulesPlayed) + " to " +
                                                     std::to_string(kRulesVersion)};
    r.rules = rulesRead;
    r.level = static_cast<int>(lines.number("level", 1, 3));
    r.date = lines.value("date");
    if (!isDateText(r.date)) throw notReplay("the date is not a date");
    // Without a name line rankName stays empty, matching replayFileText, which leaves the line out
    // for an empty name.
    if (lines.nextIs("name")) {
        r.rankName = lines.value("name");
        if (r.rankName.size() > kLongestName || !isNameText(r.rankName)) throw notReplay("the name is not a name");
    }
    r.score = lines.number("score", 0, kLargestCount);
    r.bursts = lines.number("bursts", 0, kLargestCount);
    r.pairs = lines.number("pairs", 0, kLargestCount);
    r.biggestLanding = lines.number("biggest", 0, kLargestCount);
    r.fingerprint = lines.hex("fingerprint");
    const std::uint64_t checksum = lines.hex("checksum");
    // The count must equal the bytes left to the end, so a cut-off file and one with bytes
    // appended are both refused; a count of zero is refused too.
    const auto size = static_cast<std::size_t>(lines.number("replay", 1, kLargestReplayFile));
    if (lines.rest().size() != size) throw notReplay("the replay is not " + std::to_string(size) + " bytes long");
    r.replay.assign(lines.rest().begin(), lines.rest().end());
    // The checksum is checked before the decoder, so damage the decoder would still accept is
    // caught.
    if (checksumOf(r.replay) != checksum) throw notReplay("the replay's bytes are damaged (checksum)");
    ReplayPlayer player;
    // load only checks that the bytes decode; nothing is played here.
    if (!player.load(r.replay)) throw notReplay("the replay's bytes are damaged");
    return r;
}

}  // namespace

const char* refusalText(ReplayRefusal refusal) {
    switch (refusal) {
    case ReplayRefusal::None: return "a replay";
    case ReplayRefusal::Unreadable: return "cannot be read";
    case ReplayRefusal::TooLarge: return "too large for a replay";
    case ReplayRefusal::NotReplay: return "not a replay";
    case ReplayRefusal::Newer: return "made by a newer version";
    case ReplayRefusal::OtherRules: return "of other rules";
    case ReplayRefusal::NotAsRecorded: return "does not come out as recorded";
    }
    // Reached only for a value outside the enumeration's named ones.
    return "";
}

std::optional<SharedReplay> sharedReplayOf(const GameRecord& game, std::string& why) {
    ReplayPlayer player;
    // Refuses an empty replay, one that leaves less than 512 bytes of kLargestReplayFile for the
    // lines above it, and one the decoder rejects.
    if (!game.replay.empty() && game.replay.size() + 512 <= kLargestReplayFile && player.load(game.replay)) {
        SharedReplay r;
        r.rules = static_cast<int>(player.rulesVersion());  // the rules the replay's own bytes name
        // Any level outside 1..3 is written as 3, since parse refuses any other.
        r.level = game.level >= 1 && game.level <= 3 ? game.level : 3;
        r.date = utcDateText(game.startedAt);
        // A name parse would refuse is dropped rather than written, so the file reads back.
        r.rankName = game.rankName.size() <= kLongestName && isNameText(game.rankName) ? game.rankName : std::string();
        r.score = game.score;
        r.bursts = game.bursts;
        r.pairs = game.pairs;
        r.biggestLanding = game.longestChain;
        // The fingerprint is taken from the replay's own recorded end, not from the history's row.
        r.fingerprint = player.recorded().endPrint;
        r.replay = game.replay;
        return r;
    }
    why = "the game's replay cannot be read";
    return std::nullopt;
}

std::string replayFileText(const SharedReplay& r) {
    std::string text(kReplayFileMagic);
    text += std::to_string(kReplayFileVersion) + "\n";
    text += "rules " + std::to_string(r.rules) + "\n";
    text += "level " + std::to_string(r.level) + "\n";
    text += "date " + r.date + "\n";
    if (!r.rankName.empty()) text += "name " + r.rankName + "\n";
    text += "score " + std::to_string(r.score) + "\n";
    text += "bursts " + std::to_string(r.bursts) + "\n";
    text += "pairs " + std::to_string(r.pairs) + "\n";
    text += "biggest " + std::to_string(r.biggestLanding) + "\n";
    text += "fingerprint " + hex16(r.fingerprint) + "\n";
    text += "checksum " + hex16(checksumOf(r.replay)) + "\n";
    // The count line comes last: everything after its LF is the replay's bytes, which may hold any
    // byte, LF included.
    text += "replay " + std::to_string(r.replay.size()) + "\n";
    text.append(r.replay.begin(), r.replay.end());
    return text;
}

ReplayRead replayFromBytes(std::string_view bytes) {
    ReplayRead read;
    // Size first, so an oversized buffer is never scanned.
    if (bytes.size() > kLargestReplayFile) {
        read.refusal = ReplayRefusal::TooLarge;
        // The limit is shown in MiB: 8 << 20 shifted right by 20 gives "larger than 8 MiB".
        read.why = "larger than " + std::to_string(kLargestReplayFile >> 20) + " MiB";
        return read;
    }
    try {
        read.replay = parse(bytes);
    } catch (const Refused& refused) {
        read.refusal = refused.refusal;
        read.why = refused.why;
    }
    return read;
}

ReplayRead readReplayFile(const std::filesystem::path& file) {
    // Reads at most the limit; longer marks a file that went past it.
    const storage::FileBytes in = storage::readBoundedFile(file, kLargestReplayFile);
    if (in.outcome != storage::ReadOutcome::Read)
        return {ReplayRefusal::Unreadable,
                in.outcome == storage::ReadOutcome::Missing ? "there is no such file" : in.why,
                {}};
    if (in.longer)
        return {ReplayRefusal::TooLarge, "larger than " + std::to_string(kLargestReplayFile >> 20) + " MiB", {}};
    return replayFromBytes(in.bytes);
}

storage::FileWrite writeReplayFile(const std::filesystem::path& file, const SharedReplay& replay) {
    return storage::writeFileBytes(file, replayFileText(replay));
}

ReplayRefusal playToCheck(const SharedReplay& r) {
    ReplayPlayer player;
    if (!player.load(r.replay)) return ReplayRefusal::NotAsRecorded;
    // Counts steps, so a replay that never finishes gives NotAsRecorded after kMostReplaySteps
    // instead of running on.
    for (std::uint64_t steps = 0; !player.finished(); ++steps) {
        if (steps >= kMostReplaySteps) return ReplayRefusal::NotAsRecorded;
        player.step();
    }
    const ReplaySummary end = player.summary();
    // The score, the two counts, the biggest landing, the fingerprint and the level the core ended
    // on must all match, besides the player's own same().
    const bool same = player.same() && end.score == r.score && end.bursts == r.bursts && end.pairs == r.pairs &&
                      end.longestChain == r.biggestLanding && end.endPrint == r.fingerprint &&
                      player.state().level == r.level;
    return same ? ReplayRefusal::None : ReplayRefusal::NotAsRecorded;
}

}  // namespace zuneko::history
