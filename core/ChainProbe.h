#pragma once
#include <array>

#include "GameState.h"

namespace zuneko {

// Bit c of a column mask stands for column c.
inline constexpr unsigned kEveryColumn = (1u << kColumns) - 1;

// What a settled board holds ready: for each column whose top block is a
// balloon, the balloons that would burst if that balloon burst now (as when
// its dart lands on it). The settle itself finds them, on a copy of the
// board with that balloon struck: the darts around it fly, strike, leave
// holes that the packing fills, and so on, by the rules.
struct ChainProbe {
    std::array<int, kColumns> bursts{};  // by column; 0 where no balloon is on top (or not probed)
    // By column, the columns whose cells that burst changed (a mask).
    std::array<unsigned, kColumns> touched{};

    // The most balloons one such burst sets off.
    int most() const;
    // The columns whose burst would set off two balloons or more.
    int ready() const;
};

// Probes the columns of `columns` on `settled` (a board at rest: no flight,
// no strike under way); the others stay 0. Adds the settle steps it ran to
// `steps`.
ChainProbe probeChains(const GameState& settled, int& steps, unsigned columns = kEveryColumn);

// Probes the columns of `columns` again on `settled`, a board that differs
// from the one `before` was probed on only around those columns.
void reprobeColumns(ChainProbe& probe, const GameState& settled, int& steps, unsigned columns);

}  // namespace zuneko
