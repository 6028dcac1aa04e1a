// The core's snapshot, its fingerprint, and the bytes of a replay:
//
//   "ZRP" V                      magic and the rules' version (RulesVersion.h)
//   varint K, K kinds            the kinds drawn, two to a byte (low half first)
//   varint E, E event bytes      see below
//   varint G, G bytes            what the window's game over changed in the
//                                core (set events), played again at that moment
//   the summary                  score, bursts, pairs, longest chain, played ms
//                                (varints) and the end's fingerprint (8 bytes)
//
// A register is any of the core's values, the clocks, the pause, the level
// and the options included (ReplayBytes.h numbers them).
//
// Event bytes, each element one tag byte and what follows it:
//   00-3F  n+1 fall ticks in a row; n = 3F: 64 + a varint more
//   40-7F  the same for settle ticks
//   80-BF  a key: bits 0-2 which (Left, Right, Down, Space, Up, other: its
//          code follows the delay as a zigzag varint; from rules 2 on, 6 is
//          the hard drop), bits 3-5 presses - 1 (presses that came at once);
//          then the milliseconds since the event before (varint)
//   C0     a register set from outside: its number, then a zigzag varint
//   C1     a cell set from outside: index, kind, dir, done
#include <algorithm>

#include "Replay.h"
#include "ReplayBytes.h"

namespace zuneko {

namespace replayformat {

std::int64_t readRegister(const CoreSnapshot& c, Register r) {
    const GameState& s = c.state;
    switch (r) {
    case Register::pos1: return s.pos1;
    case Register::pos2: return s.pos2;
    case Register::rotation: return s.rotation;
    case Register::hitFlag: return s.hitFlag;
    case Register::pairActive: return s.pairActive;
    case Register::inputLocked: return s.inputLocked;
    case Register::animInterval: return s.animInterval;
    case Register::spawnCount: return s.spawnCount;
    case Register::prevErased: return s.prevErased;
    case Register::score: return s.score;
    case Register::erased: return s.erased;
    case Register::next0: return s.nextPair[0].kind;
    case Register::next1: return s.nextPair[1].kind;
    case Register::level: return s.level;
    case Register::tsume: return s.tsume;
    case Register::fuuse: return s.fuuse;
    case Register::timeOn: return s.time.on;
    case Register::timeInterval: return s.time.interval;
    case Register::hantOn: return s.hant.on;
    case Register::hantInterval: return s.hant.interval;
    case Register::paused: return s.pause.paused;
    case Register::pauseTime: return s.pause.time;
    case Register::pauseHant: return s.pause.hant;
    case Register::pauseLock: return s.pause.inputLocked;
    case Register::practiceFloor: return s.practiceFloor;
    case Register::hardDropped: return s.hardDropped;
    case Register::count: break;
    }
    return 0;
}

void writeRegister(GameState& s, Register r, std::int64_t v) {
    switch (r) {
    case Register::pos1: s.pos1 = static_cast<std::int16_t>(v); break;
    case Register::pos2: s.pos2 = static_cast<std::int16_t>(v); break;
    case Register::rotation: s.rotation = static_cast<std::uint8_t>(v); break;
    case Register::hitFlag: s.hitFlag = static_cast<std::uint8_t>(v); break;
    case Register::pairActive: s.pairActive = static_cast<std::uint8_t>(v); break;
    case Register::inputLocked: s.inputLocked = static_cast<std::int16_t>(v); break;
    case Register::animInterval: s.animInterval = static_cast<std::int32_t>(v); break;
    case Register::spawnCount: s.spawnCount = static_cast<std::uint8_t>(v); break;
    case Register::prevErased: s.prevErased = v; break;
    case Register::score: s.score = v; break;
    case Register::erased: s.erased = v; break;
    case Register::next0: s.nextPair[0].kind = static_cast<std::uint8_t>(v); break;
    case Register::next1: s.nextPair[1].kind = static_cast<std::uint8_t>(v); break;
    case Register::level: s.level = static_cast<std::uint8_t>(v); break;
    case Register::tsume: s.tsume = v != 0; break;
    case Register::fuuse: s.fuuse = v != 0; break;
    case Register::timeOn: s.time.on = v != 0; break;
    case Register::timeInterval: s.time.interval = static_cast<std::int32_t>(v); break;
    case Register::hantOn: s.hant.on = v != 0; break;
    case Register::hantInterval: s.hant.interval = static_cast<std::int32_t>(v); break;
    case Register::paused: s.pause.paused = v != 0; break;
    case Register::pauseTime: s.pause.time = v != 0; break;
    case Register::pauseHant: s.pause.hant = v != 0; break;
    case Register::pauseLock: s.pause.inputLocked = static_cast<std::int16_t>(v); break;
    case Register::practiceFloor: s.practiceFloor = static_cast<std::int32_t>(v); break;
    case Register::hardDropped: s.hardDropped = v != 0; break;
    case Register::count: break;
    }
}

void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

bool Reader::varint(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!byte(b)) return false;
        value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

}  // namespace replayformat

bool sameCore(const CoreSnapshot& a, const CoreSnapshot& b) { return sameCore(a, b.state); }

// Every register (readRegister's fields) and every cell.
bool sameCore(const CoreSnapshot& c, const GameState& s) {
    const GameState& t = c.state;
    if (t.pos1 != s.pos1 || t.pos2 != s.pos2 || t.rotation != s.rotation || t.hitFlag != s.hitFlag ||
        t.pairActive != s.pairActive || t.inputLocked != s.inputLocked || t.animInterval != s.animInterval ||
        t.spawnCount != s.spawnCount || t.prevErased != s.prevErased || t.score != s.score || t.erased != s.erased ||
        t.nextPair[0].kind != s.nextPair[0].kind || t.nextPair[1].kind != s.nextPair[1].kind || t.level != s.level ||
        t.tsume != s.tsume || t.fuuse != s.fuuse || t.time != s.time || t.hant != s.hant || t.pause != s.pause ||
        t.practiceFloor != s.practiceFloor || t.hardDropped != s.hardDropped)
        return false;
    for (int i = 0; i < kCellCount; ++i) {
        const Cell& x = t.board[i];
        const Cell& y = s.board[i];
        if (x.kind != y.kind || x.dir != y.dir || x.done != y.done) return false;
    }
    return true;
}

std::uint64_t fingerprint(const CoreSnapshot& snapshot) {
    using namespace replayformat;
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // A register that later rules brought is mixed in only when it is set, so
    // that the end of a game recorded before it keeps its fingerprint.
    for (int r = 0; r < static_cast<int>(Register::count); ++r) {
        const std::int64_t v = readRegister(snapshot, Register(r));
        if (Register(r) >= Register::hardDropped && v == 0) continue;
        mix(static_cast<std::uint64_t>(v));
    }
    for (const Cell& c : snapshot.state.board) mix(c.kind | (c.dir << 8) | (c.done << 16));
    return h;
}

}  // namespace zuneko
