#include "WellSurface.h"

#include <QPainter>

namespace zuneko::ui {

void WellSurface::setCover(WellCover cover) {
    if (cover == cover_) return;
    cover_ = cover;
    if (cover_ == WellCover::None) picture_ = CoverPicture{};  // nothing kept that is not shown
    update();
}

// The cover goes on in pieces of one cell at most, like the cells under it.
void WellSurface::paintOver(QPainter& painter, const QRect& devicePart) {
    if (cover_ == WellCover::None) return;
    const QSize device = deviceSize();
    if (pictureCover_ != cover_ || pictureSize_ != device || pictureCellPx_ != deviceCellPixels() ||
        picture_.image.isNull()) {
        picture_ = drawCover(cover_, device, deviceCellPixels());
        pictureCover_ = cover_;
        pictureSize_ = device;
        pictureCellPx_ = deviceCellPixels();
    }
    const QRect area(picture_.at, picture_.image.size());
    const QRect wanted = devicePart.intersected(area);
    if (wanted.isEmpty()) return;
    const auto drawPiece = [&](const QRect& piece) {
        if (!piece.isEmpty())
            painter.drawImage(logicalRect(piece), picture_.image, QRectF(piece.translated(-picture_.at)));
    };
    forEachCellIn(wanted, [&](int, int, const QRect& cell) { drawPiece(cell.intersected(wanted)); });
    // Past the last column and row of cells the cover reaches the surface's edge.
    const QRect grid(QPoint(0, 0), cells() * deviceCellPixels());
    drawPiece(QRect(grid.right() + 1, wanted.top(), wanted.right() - grid.right(), wanted.height()).intersected(wanted));
    drawPiece(QRect(wanted.left(), grid.bottom() + 1, wanted.width(), wanted.bottom() - grid.bottom()).intersected(wanted));
}

}  // namespace zuneko::ui
