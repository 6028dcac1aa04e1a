// zuneko-sim [SCRIPT]: runs a script (standard input when none is given)
// against the game core. Exit status 0, or 2 after a bad script line.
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
