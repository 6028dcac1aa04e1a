#include "BoardDrawing.h"

namespace zuneko::board {

void BoardDrawing::drawCell(int index) {
    if (index < 0 || index >= kCellCount) return;
    const Cell& cell = s_.board[index];
    if (cell.kind == 0) return;
    e1_.drawCell(cell.x, cell.y, pictures_.picture(cell.kind, cell.dir));
}

// The pictures' files were looked at by the last full redraw; a picture
// replaced since shows at the next.
void BoardDrawing::drawPair() {
    drawCell(s_.pos1);
    drawCell(s_.pos2);
}

void BoardDrawing::eraseCell(int index) {
    if (index < 0 || index >= kCellCount) return;
    const Cell& cell = s_.board[index];
    e1_.fillCell(cell.x, cell.y, Qt::black);
}

void BoardDrawing::drawBurst(int index) {
    if (index < 0 || index >= kCellCount) return;
    const Cell& cell = s_.board[index];
    e1_.flashBurst(cell.x, cell.y, pictures_.burstPicture());
}

// Each picture's file is looked at once, here, for this redraw and every
// drawing until the next. Every cell is drawn, and only those whose picture
// changed are repainted: at a spawn or a settle step a few cells and the
// preview, however large the well.
void BoardDrawing::redrawAll() {
    pictures_.beginFrame();
    e1_.beginRedraw();
    e2_.beginRedraw();
    for (const Cell& entry : s_.nextPair) {
        if (entry.kind >= 1 && entry.kind <= 8) e2_.drawCell(entry.x, entry.y, pictures_.picture(entry.kind, 0));
    }
    for (int i = 0; i < kCellCount; ++i) drawCell(i);
    e1_.endRedraw();
    e2_.endRedraw();
}

}  // namespace zuneko::board
