// The key-down handler and the two wall tests of a turn.
#include "Game.h"

namespace zuneko {

namespace {
// Where block 2 goes in a clockwise turn, by rotation before the turn.
constexpr std::int16_t kTurnOffset[4] = {+9, -11, -9, +11};
}  // namespace

void Game::keyDown(std::int16_t& code) {
    const Observed observed(*this, CoreCall::key, code);
    if (code == kKeyUp) code = kKeySpace;
    if (keysLocked(s_)) code = 0;
    switch (code) {
    case kKeyLeft:
        if (!shiftKey(code, -1)) return;
        break;
    case kKeyRight:
        if (!shiftKey(code, +1)) return;
        break;
    case kKeyDown:
        for (int pass = 0; pass < 2; ++pass) {
            if (!softDropPass(code)) return;
        }
        break;
    case kKeySpace:
        if (!turnKey(code)) return;
        break;
    default: break;
    }
    code = 0;
    s_.hitFlag = 0;
}

// Left or Right by one column. Of a pair side by side only the leading
// block's target is tested, and the leading block moves first so that it
// never overwrites its partner; a pair one above the other tests both.
bool Game::shiftKey(std::int16_t& code, std::int16_t pura) {
    std::int16_t pura1 = pura;
    std::int16_t pura2 = pura;
    const int wall = pura < 0 ? 0 : kLastColumn;
    if (columnOf(s_.pos1) == wall || columnOf(s_.pos2) == wall) return false;
    const int ahead = s_.pos2 - s_.pos1;  // as pura: block 2 leads; as -pura: block 1 leads
    if (rowOf(s_.pos1) != rowOf(s_.pos2)) {
        hanteic(pura1, pura2);
    } else if (ahead == -pura) {
        hanteib(pura1, pura2);
    } else if (ahead == pura) {
        hanteia(pura1, pura2);
    }
    if (s_.hitFlag != 0) {
        s_.hitFlag = 0;
        return false;
    }
    if (ahead * pura < 0) {
        harituke1(pura1, pura2);
    } else if (ahead * pura > 0) {
        harituke2(pura1, pura2);
    }
    w_.drawPair();
    code = 0;
    return true;
}

// One row of the soft drop, with the fall tick's tests. A block in row 19
// stops it: that landing is the next fall tick's to register. A taken target
// lands the pair here, through hantei1 or hantei2, which lock the keys.
bool Game::softDropPass(std::int16_t& code) {
    if (rowOf(s_.pos1) == kLastRow || rowOf(s_.pos2) == kLastRow) return false;
    std::int16_t pura1 = kOneRowDown;
    std::int16_t pura2 = kOneRowDown;
    testOneRowDown(pura1, pura2);
    if (s_.hitFlag == 1 || s_.hitFlag == 2) {
        if (s_.hitFlag == 1) {
            hantei1();
        } else {
            hantei2();
        }
        s_.hitFlag = 0;
        return false;
    }
    moveOneRowDown(pura1, pura2);
    w_.drawPair();
    code = 0;
    return true;
}

// Block 2 turns clockwise about block 1. Only its target cell is tested, not
// the corner it passes. A target off the board is refused, past the bottom
// and above the top alike: the top is in reach only when pos1, pos2 and
// rotation are out of step, as between the start of a game after an abort
// and its first spawn, when pos1 still names the settle's last drawn cell.
bool Game::turnKey(std::int16_t& code) {
    if (rowOf(s_.pos1) == 0) return false;
    std::int16_t pura1 = 0;
    std::int16_t pura2 = kTurnOffset[s_.rotation & 3];
    if (pura2 == -11) mawasi1();
    if (pura2 == +11) mawasi2();
    if (s_.hitFlag == 1) {
        s_.hitFlag = 0;
        return false;
    }
    const int target = s_.pos2 + pura2;
    if (target > kCellCount - 1 || target < 0) return false;
    if (s_.board[target].kind != 0) return false;
    s_.rotation = static_cast<std::uint8_t>(s_.rotation + 1);
    if (s_.rotation == 4) s_.rotation = 0;
    harituke1(pura1, pura2);
    w_.drawPair();
    code = 0;
    return true;
}

void Game::mawasi1() {
    if (columnOf(s_.pos1) == 0) s_.hitFlag = 1;
}

void Game::mawasi2() {
    if (columnOf(s_.pos1) == kLastColumn) s_.hitFlag = 1;
}

}  // namespace zuneko
