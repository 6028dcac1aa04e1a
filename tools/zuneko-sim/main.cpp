// zuneko-sim [SCRIPT]: runs a script (standard input when none is given)
// against the game core. Exit status 0, or 2 after a bad script line.
//
// zuneko-sim --help: prints the usage. zuneko-sim --rules: prints the core's rule numbers, one NAME=VALUE a line
// (columns, rows, the entry cells, the fall interval of each level, the
// speed-up step, the spawns per speed-up and the key codes of play), for
// scripts and models that check the rules without copying them.
//
// The numbers a script may give: cell index 0..199, kind 0..8 (1..8 in a
// queue), dir 0..8, level 0..3, options 0/1, anim any 32-bit value, key code
// any 16-bit value, play 0..2^31-1; `set NAME VALUE` takes any field of the
// state by its name (pos1, pos2, rotation, hitFlag, pairActive, score, time,
// timeInterval, hant, next0, pause...: the table in core/StateFields.cpp),
// within the range that table gives it, 0/1 for time, hant and the other
// flags. A line ending CR LF counts as ending LF;
// a line whose first word starts with '#' is a comment.
//
// The menu, as the game window has it (the same play control and the same
// order of steps in each handler):
//   menu ITEM   a click on ITEM: start, stope, tuite, ani, mokozi, rank, zyou,
//               tyuu, syok, tsume or fuuse. An item that is disabled in the
//               game does nothing and prints "disabled ITEM". Small windows
//               close at once without a change: the About box and the ranking
//               table are closed, the interval dialog is cancelled, mokozi
//               opens nothing. The settings writes of a click go to
//               zuneko0.ini in the current directory, as kiroku does.
//   focusout    the window loses the keyboard to another program's window;
//   minimise    the window is minimised. Either pauses a running game as
//               "ストップ(&S)" does, and does nothing in the other states.
//   menustate   prints: menu play=P gameState=G pauseState=S start="C1"
//               start.enabled=E1 stope="C2" stope.enabled=E2 levels.enabled=E3
//               ani.enabled=E4 (P Idle, Running, Paused or Over; the captions
//               as the menu shows them; each E 0 or 1).
// The whole game to a file and back:
//   savegame PATH  writes the game (the core's state, the state of play and
//                  the interval item's flag) to PATH in the format of the
//                  game kept when the program ends (zuneko-game.ini);
//   loadgame PATH  puts the game read from PATH in place.
// Both print nothing when they work, so a script prints the same with a
// savegame and a loadgame of the same file between any two of its lines.
//
// The drop key:
//   drop        the hard drop: the pair lands at once, and the settle's last
//               step spawns the next pair. While such a settle runs, the state
//               line ends with " hardDropped=1".
//
// A game over (a spawn into a taken entry cell) prints "endgame" and goes
// through the game window's game-over path; no name is asked. The driver
// starts with the keys unlocked (every register 0); `begin` is the core's
// share of a game start only and leaves the menu in Idle.
//
//   autoplay GAMES LEVEL SEED computer|plain
//               plays GAMES whole games (1..1000000) at LEVEL (1..3) headless,
//               each from a fresh start on a core of its own (the driven game
//               is not touched), the kinds drawn by a generator seeded from
//               SEED (0..2^32-1) and the game's number, so a run repeats
//               exactly. "computer" is the computer player, "plain" a player
//               who presses no key. The games keep their own clock: fall
//               ticks at the level's interval with its speed-ups, settle
//               steps every 30 ms, the computer's keys every 50 ms while a
//               pair falls. Prints "game I score=S bursts=B pairs=P chain=C
//               depth=H" a game (bursts: balloons burst; pairs: pairs played
//               before the one that ended it; chain: the most balloons one
//               landing burst; depth: the most settle steps that burst a
//               balloon, in one landing), then "autoplay games=N mean=M median=D best=X" (M to
//               two decimals, D with ".5" between two scores). With
//               ZUNEKO_AUTOPLAY_JOBS=N in the environment (1..64) N games are
//               played at a time; the output is the same.
#include <fstream>
#include <iostream>
#include <string_view>
#include <utility>

#include "Game.h"
#include "Simulator.h"

namespace {

void printRules(std::ostream& out) {
    using namespace zuneko;
    const std::pair<const char*, int> rules[] = {
        {"columns", kColumns},
        {"rows", kRows},
        {"entryCell1", kEntryCell1},
        {"entryCell2", kEntryCell2},
        {"fallIntervalAdvanced", kFallIntervalAdvanced},
        {"fallIntervalIntermediate", kFallIntervalIntermediate},
        {"fallIntervalBeginner", kFallIntervalBeginner},
        {"speedUpStep", kSpeedUpStep},
        {"spawnsPerSpeedUp", kSpawnsPerSpeedUp},
        {"keyLeft", kKeyLeft},
        {"keyRight", kKeyRight},
        {"keyDown", kKeyDown},
        {"keyUp", kKeyUp},
        {"keySpace", kKeySpace},
    };
    for (const auto& [name, value] : rules) out << name << '=' << value << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--rules") {
        printRules(std::cout);
        return 0;
    }
    constexpr const char* kUsage =
        "usage: zuneko-sim [SCRIPT]   runs SCRIPT (standard input when none) against the game core\n"
        "       zuneko-sim --rules    prints the core's rule numbers, one NAME=VALUE a line\n"
        "       zuneko-sim --help     prints this\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("--"))) {
        std::cerr << kUsage;
        return 2;
    }
    zuneko::sim::Simulator simulator(std::cout, std::cerr);
    if (argc == 1) return simulator.run(std::cin);
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
        std::cerr << "zuneko-sim: cannot read " << argv[1] << '\n';
        return 2;
    }
    return simulator.run(script);
}
