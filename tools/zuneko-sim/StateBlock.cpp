#include "StateBlock.h"

#include "StateFields.h"

namespace zuneko::sim {

void printStateBlock(std::ostream& out, const GameState& s) {
    out << "state";
    std::string_view last;
    for (const StateField& field : stateFields()) {
        // A field of later rules shows only while set (hardDropped while a
        // hard drop's turn settles), so every script without one prints as
        // it always has.
        if (field.printed && field.key != last && fieldWritten(field, s))
            out << ' ' << field.key << '=' << keyText(s, field.key);
        last = field.key;
    }
    out << '\n';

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
