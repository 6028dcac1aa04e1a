/*
 * A widget that keeps everything drawn on it in a device-pixel image and repaints from that image.
 * Draw calls address cells in 20-unit board coordinates, write straight into the image's scan
 * lines, and then ask Qt to repaint only the cell's logical rectangle. clear() asks for the whole
 * widget and suppresses those per-cell requests until the next paintEvent.
 */
#include "BoardSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zuneko::ui {

BoardSurface::BoardSurface(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel with the image, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    ensureImage();
}

void BoardSurface::setCellPixels(int px) {
    cellPx_ = std::max(1, px);
    ensureImage();
}

// The backing image holds device pixels, so that a scaled screen shows the
// pictures sharp; a cell is a whole number of device pixels.
void BoardSurface::ensureImage() {
    const double dpr = std::max(1.0, devicePixelRatioF());
    // The value is truncated: 25 px at ratio 1.5 gives 37 device pixels.
    deviceCellPx_ = std::max(1, static_cast<int>(cellPx_ * dpr));
    const QSize want(std::max(1, static_cast<int>(std::ceil(width() * dpr))),
                     std::max(1, static_cast<int>(std::ceil(height() * dpr))));
    // A new size or ratio replaces the image with a black one, and whatever was drawn is gone.
    if (image_.size() == want && image_.devicePixelRatio() == dpr) return;
    image_ = QImage(want, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(Qt::black);
}

void BoardSurface::resizeEvent(QResizeEvent*) { ensureImage(); }

QRect BoardSurface::cellRect(int x, int y) const {
    // Units scale by deviceCellPx_/20: with 30 device pixels a cell, x = 40 starts at pixel 60.
    return QRect(x * deviceCellPx_ / 20, y * deviceCellPx_ / 20, deviceCellPx_, deviceCellPx_);
}

void BoardSurface::clear() {
    ensureImage();
    image_.fill(Qt::black);
    wholeDirty_ = true;
    update();
}

// After a clear the whole surface is repainted anyway; the cells of a full
// redraw then add nothing to the region to repaint.
void BoardSurface::showRect(const QRect& rect) {
    if (wholeDirty_) return;
    const double dpr = image_.devicePixelRatio();
    if (dpr == 1.0) {
        update(rect);
        return;
    }
    // The device rectangle is rounded outward to logical pixels: at ratio 1.5, device columns
    // 30..59 become logical columns 20..39.
    const int left = static_cast<int>(std::floor(rect.left() / dpr));
    const int top = static_cast<int>(std::floor(rect.top() / dpr));
    const int right = static_cast<int>(std::ceil((rect.right() + 1) / dpr));
    const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / dpr));
    update(QRect(left, top, right - left, bottom - top));
}

void BoardSurface::drawCell(int x, int y, const QImage& picture) {
    const QRect cell = cellRect(x, y);
    const QRect target = cell.intersected(image_.rect());
    if (target.isEmpty() || picture.isNull()) return;
    // Pictures come at the cell's size; any other is fitted first.
    if (picture.format() != QImage::Format_RGB32 || picture.size() != cell.size()) {
        // The fitted copy passes the test, so the second call goes on to the copy loop.
        drawCell(x, y, picture.convertToFormat(QImage::Format_RGB32)
                           .scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    const QImage* source = &picture;
    const int dx = target.x() - cell.x();
    const int dy = target.y() - cell.y();
    // RGB32 keeps four bytes a pixel; dx and dy skip the part of the picture that was clipped off.
    const std::size_t bytes = static_cast<std::size_t>(target.width()) * 4;
    for (int row = 0; row < target.height(); ++row) {
        const uchar* from = source->constScanLine(dy + row) + dx * 4;
        uchar* to = image_.scanLine(target.y() + row) + target.x() * 4;
        std::memcpy(to, from, bytes);
    }
    showRect(target);
}

void BoardSurface::fillCell(int x, int y, const QColor& colour) {
    const QRect target = cellRect(x, y).intersected(image_.rect());
    if (target.isEmpty()) return;
    const QRgb value = colour.rgb();
    for (int row = 0; row < target.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(target.y() + row)) + target.x();
        std::fill(line, line + target.width(), value);
    }
    showRect(target);
}

void BoardSurface::paintEvent(QPaintEvent* event) {
    // Cleared first, so draws after this repaint again ask for their own rectangles.
    wholeDirty_ = false;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), image_);
    paintOver(painter);
}

}  // namespace zuneko::ui
