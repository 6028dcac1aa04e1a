#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace zuneko::sim {

// `autoplay GAMES LEVEL SEED computer|plain`: whole games played headless,
// one line a game ("game I score=S bursts=B pairs=P chain=C depth=H"), then
// "autoplay games=N mean=M median=D best=X". Each game starts afresh on a
// core of its own; the driven game is not touched. The environment variable
// ZUNEKO_AUTOPLAY_JOBS=N (1..64) plays N games at a time, with the same
// output. Returns false with `error` set when the arguments are wrong, before
// any game.
bool runAutoplay(const std::vector<std::string>& args, std::ostream& out, std::string& error);

}  // namespace zuneko::sim
