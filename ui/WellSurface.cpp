#include "WellSurface.h"

#include <QPainter>

namespace zuneko::ui {

void WellSurface::setCover(WellCover cover) {
    if (cover == cover_) return;
    cover_ = cover;
    update();
}

// Only the cells the guide leaves and the cells it comes to are repainted.
void WellSurface::setGuide(const GuideMarks& marks) {
    if (marks == guide_) return;
    updateGuideCells(guide_);
    guide_ = marks;
    updateGuideCells(guide_);
}

void WellSurface::updateGuideCells(const GuideMarks& marks) {
    const double cellPx = deviceCellPixels() / image().devicePixelRatio();
    for (const int index : {marks.spots.cell1, marks.spots.cell2})
        if (index >= 0) update(guideCellRect(index, cellPx).toAlignedRect());
}

void WellSurface::paintOver(QPainter& painter) {
    const QImage& board = image();
    paintGuide(painter, guide_, deviceCellPixels() / board.devicePixelRatio());
    if (cover_ == WellCover::None) return;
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
