#include "WellSurface.h"

#include <QPainter>

namespace zuneko::ui {

void WellSurface::setCover(WellCover cover) {
    if (cover == cover_) return;
    cover_ = cover;
    update();
}

void WellSurface::paintOver(QPainter& painter) {
    if (cover_ == WellCover::None) return;
    const QImage& board = image();
    if (pictureCover_ != cover_ || pictureSize_ != board.size() || pictureCellPx_ != deviceCellPixels()) {
        picture_ = drawCover(cover_, board.size(), deviceCellPixels());
        picture_.image.setDevicePixelRatio(board.devicePixelRatio());
        pictureCover_ = cover_;
        pictureSize_ = board.size();
        pictureCellPx_ = deviceCellPixels();
    }
    const double dpr = board.devicePixelRatio();
    painter.drawImage(QPointF(picture_.at.x() / dpr, picture_.at.y() / dpr), picture_.image);
}

}  // namespace zuneko::ui
