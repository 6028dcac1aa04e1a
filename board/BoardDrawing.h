#pragma once
#include "BlockPictures.h"
#include "BoardSurface.h"
#include "GameState.h"
#include "WellSurface.h"

namespace zuneko::board {

// The three drawing operations of the game on the well e1 and the preview e2.
class BoardDrawing {
public:
    BoardDrawing(const GameState& state, WellSurface& e1, BoardSurface& e2, BlockPictures& pictures)
        : s_(state), e1_(e1), e2_(e2), pictures_(pictures) {}

    // Cells pos1 and pos2, each only when it holds a block; never clears.
    void drawPair();
    // Cell `index`, only when it holds a block; never clears.
    void drawCell(int index);
    // Cell `index` painted black, exactly its square.
    void eraseCell(int index);
    // Both surfaces drawn anew, the preview pair and every block, the rest
    // black; only the cells whose picture changed are repainted.
    void redrawAll();
    // The burst picture over cell `index` for a moment (WellSurface::flashBurst),
    // while the board settles on underneath.
    void drawBurst(int index);

private:
    const GameState& s_;
    WellSurface& e1_;
    BoardSurface& e2_;
    BlockPictures& pictures_;
};

}  // namespace zuneko::board
