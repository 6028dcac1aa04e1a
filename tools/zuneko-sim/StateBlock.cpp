#include "StateBlock.h"

namespace zuneko::sim {

namespace {
void printClock(std::ostream& out, const char* name, const Clock& clock) {
    out << ' ' << name << '=' << (clock.on ? "on" : "off") << '/' << clock.interval;
}
}  // namespace

void printStateBlock(std::ostream& out, const GameState& s) {
    out << "state pos1=" << s.pos1 << " pos2=" << s.pos2 << " rotation=" << int{s.rotation}
        << " hitFlag=" << int{s.hitFlag} << " pairActive=" << int{s.pairActive} << " inputLocked=" << s.inputLocked
        << " spawnCount=" << int{s.spawnCount} << " prevErased=" << s.prevErased << " score=" << s.score
        << " erased=" << s.erased;
    printClock(out, "time", s.time);
    printClock(out, "hant", s.hant);
    // Shown only while a hard drop's turn is settling, so that every script
    // without one prints as it always has.
    if (s.hardDropped) out << " hardDropped=1";
    out << " next=" << int{s.nextPair[0].kind} << ',' << int{s.nextPair[1].kind} << '\n';

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::uint8_t kind = s.board[row * kColumns + column].kind;
            out << (kind == 0 ? '.' : static_cast<char>('0' + kind));
        }
        out << '\n';
    }
    out << "dirs";
    for (int i = 0; i < kCellCount; ++i) {
        if (s.board[i].dir != 0) out << ' ' << i << ':' << int{s.board[i].dir};
    }
    out << '\n';
}

}  // namespace zuneko::sim
