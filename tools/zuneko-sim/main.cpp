// zuneko-sim [SCRIPT]: runs a script (standard input when none is given)
// against the game core. Exit status 0, or 2 after a bad script line.
//
// The numbers a script may give: cell index 0..199, kind 0..8 (1..8 in a
// queue), dir 0..8, level 0..3, options 0/1, anim any 32-bit value, key code
// any 16-bit value, play 0..2^31-1; set pos1/pos2 0..199, rotation 0..3,
// hitFlag 0..2, pairActive 0/1, inputLocked any 16-bit value, spawnCount 0..4,
// prevErased/erased 0..2^31-1, score 0..2^62, time/hant 0/1,
// timeInterval/hantInterval 1..2^31-1. A line ending CR LF counts as ending LF;
// a line whose first word starts with '#' is a comment.
#include <fstream>
#include <iostream>

#include "Simulator.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: zuneko-sim [SCRIPT]\n";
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
