#include "WellSurface.h"

#include <QPainter>
#include <QRegion>
#include <chrono>

namespace zuneko::ui {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WellSurface::WellSurface(QWidget* parent) : BoardSurface(parent) {
    burstEnd_.setSingleShot(true);
    burstEnd_.setTimerType(Qt::PreciseTimer);
    connect(&burstEnd_, &QTimer::timeout, this, &WellSurface::endBursts);
}

void WellSurface::flashBurst(int x, int y, const QImage& picture) {
    bursts_.add(x, y, picture, nowMs());
    const QRect cell = cellRect(x, y);
    const double dpr = image().devicePixelRatio();
    update(QRectF(cell.x() / dpr, cell.y() / dpr, cell.width() / dpr, cell.height() / dpr).toAlignedRect());
    if (!burstEnd_.isActive()) burstEnd_.start(kBurstShownMs);
}

void WellSurface::endBursts() {
    const std::int64_t now = nowMs();
    const double dpr = image().devicePixelRatio();
    for (const BurstFlash& gone : bursts_.expire(now)) {
        const QRect cell = cellRect(gone.x, gone.y);
        update(QRectF(cell.x() / dpr, cell.y() / dpr, cell.width() / dpr, cell.height() / dpr).toAlignedRect());
    }
    if (const auto next = bursts_.nextEndMs()) burstEnd_.start(static_cast<int>(std::max<std::int64_t>(0, *next - now)));
}

// Lightening, so that a block that has come into the cell meanwhile shows
// through the dark of the picture.
void WellSurface::paintBursts(QPainter& painter) {
    if (bursts_.shown().empty()) return;
    const double dpr = image().devicePixelRatio();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Lighten);
    for (const BurstFlash& flash : bursts_.shown()) {
        const QRect cell = cellRect(flash.x, flash.y);
        painter.drawImage(QRectF(cell.x() / dpr, cell.y() / dpr, cell.width() / dpr, cell.height() / dpr),
                          flash.picture);
    }
    painter.restore();
}

void WellSurface::setCover(WellCover cover) {
    if (cover == cover_) return;
    cover_ = cover;
    update();
}

void WellSurface::paintOver(QPainter& painter) {
    paintBursts(painter);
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
