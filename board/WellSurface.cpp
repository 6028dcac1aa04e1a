#include "WellSurface.h"

#include <QPainter>
#include <QRegion>
#include <chrono>

namespace zuneko::board {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WellSurface::WellSurface(QWidget* parent) : BoardSurface(parent, QSize(10, 20)) {
    burstEnd_.setSingleShot(true);
    burstEnd_.setTimerType(Qt::PreciseTimer);
    connect(&burstEnd_, &QTimer::timeout, this, &WellSurface::endBursts);
}

void WellSurface::flashBurst(int x, int y, const QImage& picture) {
    bursts_.add(x, y, picture, nowMs());
    showCell(x, y);
    if (!burstEnd_.isActive()) burstEnd_.start(kBurstShownMs);
}

void WellSurface::endBursts() {
    const std::int64_t now = nowMs();
    for (const BurstFlash& gone : bursts_.expire(now)) showCell(gone.x, gone.y);
    if (const auto next = bursts_.nextEndMs())
        burstEnd_.start(static_cast<int>(std::max<std::int64_t>(0, *next - now)));
}

// Lightening, so that a block that has come into the cell meanwhile shows
// through the dark of the picture; blended here and copied, a cell at a time.
void WellSurface::paintBursts(QPainter& painter, const QRect& devicePart) {
    for (const BurstFlash& flash : bursts_.shown()) {
        const QRect cell = cellRect(flash.x, flash.y);
        if (!cell.intersects(devicePart)) continue;
        const QImage under = cellPicture(flash.x, flash.y);
        if (!under.isNull()) painter.drawImage(logicalRect(cell), lightened(under, flash.picture));
    }
}

void WellSurface::setCover(WellCover cover, const CoverText& text) {
    if (cover == cover_ && text == coverText_) return;
    if (text != coverText_) picture_ = CoverPicture{};  // drawn anew with the new words
    cover_ = cover;
    coverText_ = text;
    if (cover_ == WellCover::None) picture_ = CoverPicture{};  // nothing kept that is not shown
    if (side_) side_->showCover(cover_, coverWords(cover_, coverText_));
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
    for (const int index : {marks.spots.cell1, marks.spots.cell2})
        if (index >= 0) showCell(columnOf(index) * 20, rowOf(index) * 20);
}

// The guide's marks are a cell large at most, drawn where the region lets them.
void WellSurface::paintOver(QPainter& painter, const QRect& devicePart) {
    paintBursts(painter, devicePart);
    paintGuide(painter, guide_, deviceCellPixels() / pixelRatio());
    paintCover(painter, devicePart);
}

// The cover goes on in pieces of one cell at most, like the cells under it.
void WellSurface::paintCover(QPainter& painter, const QRect& devicePart) {
    if (cover_ == WellCover::None) return;
    const QSize device = deviceSize();
    if (pictureCover_ != cover_ || pictureSize_ != device || pictureCellPx_ != deviceCellPixels() ||
        picture_.image.isNull()) {
        picture_ = drawCover(cover_, device, deviceCellPixels(), coverText_);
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
    for (const QRect& beyond : beyondCells(wanted)) drawPiece(beyond);
}

}  // namespace zuneko::board
