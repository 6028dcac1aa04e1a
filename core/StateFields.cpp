// The table of the state's fields, and the kept game's text of each key.
#include "StateFields.h"

#include <array>
#include <charconv>
#include <limits>

#include "Game.h"
#include "PracticeFloor.h"

namespace zuneko {

namespace {

// The bounds are held as int64 so they fit the table's lo and hi directly.
constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLargestKind = 8;

// A field reached through a chain of members: s.*P1.*P2...
template <auto... Path>
std::int64_t getAt(const GameState& s) {
    // This is a fold over member pointers: getAt<&S::time, &Clock::on> reads s.time.on, widened to
    // int64.
    return static_cast<std::int64_t>((s.*....*Path));
}
template <auto... Path>
void setAt(GameState& s, std::int64_t v) {
    auto& field = (s.*....*Path);
    // The value is narrowed to the field's own type without a range check. Callers such as setKey
    // check it against lo..hi first.
    field = static_cast<std::remove_reference_t<decltype(field)>>(v);
}
template <int I>
std::int64_t getNext(const GameState& s) {
    // The next pair's kinds are array elements rather than members, so they need their own
    // accessors.
    return s.nextPair[I].kind;
}
template <int I>
void setNext(GameState& s, std::int64_t v) {
    s.nextPair[I].kind = static_cast<std::uint8_t>(v);
}

using Form = StateField::Form;
using S = GameState;

// clang-format off
constexpr StateField kFields[] = {
    // name           key              lo  hi                       get, set                                              reg printed
    {"pos1",          "pos1",          0, kLastIndex,              getAt<&S::pos1>, setAt<&S::pos1>,                     0, true},
    {"pos2",          "pos2",          0, kLastIndex,              getAt<&S::pos2>, setAt<&S::pos2>,                     1, true},
    {"rotation",      "rotation",      0, 3,                       getAt<&S::rotation>, setAt<&S::rotation>,             2, true},
    {"hitFlag",       "hitFlag",       0, 2,                       getAt<&S::hitFlag>, setAt<&S::hitFlag>,               3, true},
    {"pairActive",    "pairActive",    0, 1,                       getAt<&S::pairActive>, setAt<&S::pairActive>,         4, true},
    {"inputLocked",   "inputLocked",   kInt16Min, kInt16Max,       getAt<&S::inputLocked>, setAt<&S::inputLocked>,       5, true},
    {"spawnCount",    "spawnCount",    0, kSpawnsPerSpeedUp - 1,   getAt<&S::spawnCount>, setAt<&S::spawnCount>,         7, true},
    {"prevErased",    "prevErased",    0, kInt64Max,               getAt<&S::prevErased>, setAt<&S::prevErased>,         8, true},
    {"score",         "score",         0, kInt64Max,               getAt<&S::score>, setAt<&S::score>,                   9, true},
    {"erased",        "erased",        0, kInt64Max,               getAt<&S::erased>, setAt<&S::erased>,                 10, true},
    {"time",          "time",          0, 1,                       getAt<&S::time, &Clock::on>, setAt<&S::time, &Clock::on>, 16, true, Form::onOff},
    {"timeInterval",  "time",          1, kTimerMaxInterval,       getAt<&S::time, &Clock::interval>, setAt<&S::time, &Clock::interval>, 17, true},
    {"hant",          "hant",          0, 1,                       getAt<&S::hant, &Clock::on>, setAt<&S::hant, &Clock::on>, 18, true, Form::onOff},
    {"hantInterval",  "hant",          1, kTimerMaxInterval,       getAt<&S::hant, &Clock::interval>, setAt<&S::hant, &Clock::interval>, 19, true},
    {"next0",         "next",          0, kLargestKind,            getNext<0>, setNext<0>,                               11, true},
    {"next1",         "next",          0, kLargestKind,            getNext<1>, setNext<1>,                               12, true, Form::number, ','},
    {"level",         "level",         0, kLevelBeginner,          getAt<&S::level>, setAt<&S::level>,                   13, false},
    {"tsume",         "tsume",         0, 1,                       getAt<&S::tsume>, setAt<&S::tsume>,                   14, false},
    {"fuuse",         "fuuse",         0, 1,                       getAt<&S::fuuse>, setAt<&S::fuuse>,                   15, false},
    {"animInterval",  "animInterval",  kInt32Min, kInt32Max,       getAt<&S::animInterval>, setAt<&S::animInterval>,     6, false},
    {"practiceFloor", "practiceFloor", 0, kPracticeFloorHighest,   getAt<&S::practiceFloor>, setAt<&S::practiceFloor>,   24, false},
    {"paused",        "pause",         0, 1,                       getAt<&S::pause, &Pause::paused>, setAt<&S::pause, &Pause::paused>, 20, false},
    {"pauseTime",     "pause",         0, 1,                       getAt<&S::pause, &Pause::time>, setAt<&S::pause, &Pause::time>, 21, false},
    {"pauseHant",     "pause",         0, 1,                       getAt<&S::pause, &Pause::hant>, setAt<&S::pause, &Pause::hant>, 22, false},
    {"pauseLock",     "pause",         kInt16Min, kInt16Max,       getAt<&S::pause, &Pause::inputLocked>, setAt<&S::pause, &Pause::inputLocked>, 23, false},
    {"hardDropped",   "hardDropped",   0, 1,                       getAt<&S::hardDropped>, setAt<&S::hardDropped>,       25, true,  Form::number, '/', 2},
};
// clang-format on

constexpr std::size_t kFieldCount = std::size(kFields);

// This inverts the table, so that slot reg holds its field. Table order follows the keys, not the
// registers: animInterval is register 6 but stands after fuuse.
constexpr std::array<const StateField*, kFieldCount> byRegister() {
    std::array<const StateField*, kFieldCount> out{};
    for (const StateField& f : kFields) out[f.reg] = &f;
    return out;
}
constexpr auto kByRegister = byRegister();
// Every slot must be filled, which rules out any gap or duplicate. The 26 fields therefore hold
// registers 0 to 25 exactly.
static_assert(
    [] {
        for (const StateField* f : kByRegister)
            if (f == nullptr) return false;
        return true;
    }(),
    "every register number from 0 up is one field's");

// Equal keys that stand next to each other are listed once: time, time, hant, hant gives time,
// hant. The fields of one key must therefore be adjacent in the table. The pair returned is the
// array together with the count of entries used.
constexpr auto keysInOrder() {
    std::array<std::string_view, kFieldCount> keys{};
    std::size_t n = 0;
    for (const StateField& f : kFields)
        if (n == 0 || keys[n - 1] != f.key) keys[n++] = f.key;
    return std::pair{keys, n};
}
constexpr auto kKeys = keysInOrder();

std::string fieldText(const StateField& f, std::int64_t v) {
    // Any nonzero value of an on/off field prints as "on".
    if (f.form == Form::onOff) return v != 0 ? "on" : "off";
    return std::to_string(v);
}

// An on/off field takes exactly "on" or "off". A number must use the whole text as one decimal
// integer within lo..hi, so "", "+5" and "12x" all fail.
bool fieldValue(const StateField& f, std::string_view text, std::int64_t& v) {
    if (f.form == Form::onOff) {
        if (text != "on" && text != "off") return false;
        v = text == "on";
        return true;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return !text.empty() && ec == std::errc{} && ptr == end && v >= f.lo && v <= f.hi;
}

// Builds each field's range, joined as in the text itself. For example, "next" gives "0..8,0..8".
std::string expected(std::string_view key) {
    std::string parts;
    for (const StateField& f : kFields) {
        if (f.key != key) continue;
        if (!parts.empty()) parts += f.join;
        parts += f.form == Form::onOff ? std::string("on|off") : std::to_string(f.lo) + ".." + std::to_string(f.hi);
    }
    return parts;
}

}  // namespace

std::span<const StateField> stateFields() { return kFields; }

// A register past the table gives nullptr.
const StateField* fieldOfRegister(std::size_t reg) { return reg < kFieldCount ? kByRegister[reg] : nullptr; }

std::size_t registerCount() { return kFieldCount; }

const StateField* fieldNamed(std::string_view name) {
    for (const StateField& f : kFields)
        if (f.name == name) return &f;
    return nullptr;
}

bool fieldWritten(const StateField& field, const GameState& state) {
    // Fields of rules 1 are always written; a field brought by later rules, such as hardDropped,
    // is written only when it is nonzero.
    return field.sinceRules <= 1 || field.get(state) != 0;
}

// Only the used part of the array is returned.
std::span<const std::string_view> stateKeys() { return std::span(kKeys.first).first(kKeys.second); }

// Values are joined by each later field's join character: a running clock of 300 ms gives
// "on/300".
std::string keyText(const GameState& s, std::string_view key) {
    std::string text;
    bool first = true;
    for (const StateField& f : kFields) {
        if (f.key != key) continue;
        if (!first) text += f.join;
        first = false;
        text += fieldText(f, f.get(s));
    }
    return text;
}

bool setKey(GameState& s, std::string_view key, std::string_view text, std::string& why) {
    // Fields are parsed into a copy, so a value that fails leaves s untouched.
    GameState result = s;
    std::string_view rest = text;
    bool first = true;
    bool ok = true;
    for (const StateField& f : kFields) {
        if (f.key != key) continue;
        if (!first) {
            // Each later field must be preceded by its own join character. So "3,7" sets next but
            // "3/7" fails.
            ok = ok && !rest.empty() && rest.front() == f.join;
            if (ok) rest.remove_prefix(1);
        }
        first = false;
        std::size_t end = 0;
        while (end < rest.size() && rest[end] != '/' && rest[end] != ',') ++end;
        std::int64_t v = 0;
        ok = ok && fieldValue(f, rest.substr(0, end), v);
        if (ok) f.set(result, v);
        rest.remove_prefix(end);
    }
    // Left-over text fails as well, for example "on/300/5" for time.
    if (!ok || !rest.empty()) {
        why = std::string(key) + "=" + std::string(text) + " is not " + expected(key);
        return false;
    }
    s = result;
    return true;
}

bool sameFields(const GameState& a, const GameState& b) {
    // Comparing through the table means a new field is compared as soon as it is listed.
    for (const StateField& f : kFields)
        if (f.get(a) != f.get(b)) return false;
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& x = a.board[i];
        const Cell& y = b.board[i];
        if (x.kind != y.kind || x.dir != y.dir || x.done != y.done) return false;
    }
    return true;
}

}  // namespace zuneko
