// The core's snapshot, its fingerprint, and the bytes of a replay:
//
//   "ZRP" 3                      magic and format number (1 and 2 are still
//                                read: 2 has no chain depth, 1 neither depth
//                                nor rules version)
//   varint R                     the rules version it was played under (a
//                                replay of format 1 has none: rules 1)
//   varint K, K kinds            the kinds drawn, two to a byte (low half first)
//   varint E, E event bytes      see below
//   varint G, G bytes            what the window's game over changed in the
//                                core (set events), played again at that moment
//   the summary                  score, bursts, pairs, longest chain, played ms,
//                                chain depth (varints) and the end's
//                                fingerprint (8 bytes)
//
// A register is any of the core's values, the clocks, the pause, the level
// and the options included (StateFields.h numbers them).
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

bool sameCore(const CoreSnapshot& c, const GameState& s) { return sameFields(c.state, s); }

std::uint64_t fingerprint(const CoreSnapshot& snapshot) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // A field that later rules brought is mixed in only when it is set
    // (fieldWritten), so that the end of a game recorded before it keeps its
    // fingerprint.
    for (std::size_t r = 0; r < registerCount(); ++r) {
        const StateField& field = *fieldOfRegister(r);
        if (fieldWritten(field, snapshot.state)) mix(static_cast<std::uint64_t>(field.get(snapshot.state)));
    }
    for (const Cell& c : snapshot.state.board) mix(c.kind | (c.dir << 8) | (c.done << 16));
    return h;
}

}  // namespace zuneko
