#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GameState.h"

namespace zuneko::test {

// Boards drawn as rows of text, ten characters a row, one per column:
//   '.'      an empty cell
//   '1'-'4'  a balloon of that kind
//   '5'-'8'  a dart of that kind (dart k+4 bursts balloon k)
// A second drawing of the same rows may give flight directions: '.' or '0'
// at rest, '1'-'8' the dir (1 up, 2 right, 3 down, 4 left, 5 up-left,
// 6 up-right, 7 down-right, 8 down-left).
//
//   lay(state, 18, {".....5....",     // row 18: a dart 5 at cell 185
//                   "2...61...."});   // row 19: balloon 2, dart 6, balloon 1
//
// Only the rows drawn are written; the rest of the board stays as it is.
inline void lay(GameState& s, int firstRow, std::initializer_list<std::string_view> kinds,
                std::initializer_list<std::string_view> dirs = {}) {
    auto digit = [](char c, char highest) -> std::uint8_t {
        if (c == '.') return 0;
        if (c < '0' || c > highest) throw std::invalid_argument(std::string("not a cell: ") + c);
        return static_cast<std::uint8_t>(c - '0');
    };
    if (firstRow < 0 || firstRow + static_cast<int>(kinds.size()) > kRows)
        throw std::invalid_argument("rows beyond the board");
    if (dirs.size() != 0 && dirs.size() != kinds.size()) throw std::invalid_argument("dirs do not match the kinds");
    int row = firstRow;
    auto dirRow = dirs.begin();
    for (std::string_view line : kinds) {
        if (line.size() != kColumns) throw std::invalid_argument("a row is ten cells: " + std::string(line));
        for (int column = 0; column < kColumns; ++column) {
            Cell& cell = s.board[row * kColumns + column];
            cell.kind = digit(line[column], '8');
            cell.dir = dirs.size() != 0 ? digit((*dirRow)[column], '8') : 0;
        }
        if (dirs.size() != 0) ++dirRow;
        ++row;
    }
}

// The kinds of `count` rows from `firstRow` on, drawn as lay takes them.
inline std::vector<std::string> rowsOf(const GameState& s, int firstRow, int count) {
    std::vector<std::string> rows;
    for (int row = firstRow; row < firstRow + count; ++row) {
        std::string line;
        for (int column = 0; column < kColumns; ++column) {
            const std::uint8_t kind = s.board[row * kColumns + column].kind;
            line += kind == 0 ? '.' : static_cast<char>('0' + kind);
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace zuneko::test
