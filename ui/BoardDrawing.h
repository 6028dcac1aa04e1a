#pragma once
#include "BlockPictures.h"
#include "BoardSurface.h"
#include "GameState.h"

#include <vector>

namespace zuneko::ui {

// The three drawing operations of the game on the well e1 and the preview e2.
class BoardDrawing {
public:
    BoardDrawing(const GameState& state, BoardSurface& e1, BoardSurface& e2, BlockPictures& pictures)
        : s_(state), e1_(e1), e2_(e2), pictures_(pictures) {}

    // Cells pos1 and pos2, each only when it holds a block; never clears.
    void drawPair();
    // Cell `index` painted black, exactly its square.
    void eraseCell(int index);
    // Both surfaces cleared, the preview pair and every block drawn anew.
    void redrawAll();
    // The burst picture in cell `index`, until the next endBursts() or
    // redrawAll().
    void drawBurst(int index);
    // Every burst picture still shown gives way to what its cell holds now:
    // black when empty, else the block that has come into it.
    void endBursts();

private:
    void drawBoardCell(int index);

    const GameState& s_;
    BoardSurface& e1_;
    BoardSurface& e2_;
    BlockPictures& pictures_;
    std::vector<int> bursts_;  // cells showing the burst picture
};

}  // namespace zuneko::ui
