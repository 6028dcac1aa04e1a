#include "BoardSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace zuneko::ui {

BoardSurface::BoardSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    ensureImage();
}

void BoardSurface::setCellPixels(int px) { cellPx_ = std::max(1, px); }

void BoardSurface::ensureImage() {
    const QSize want = size().expandedTo(QSize(1, 1));
    if (image_.size() == want) return;
    image_ = QImage(want, QImage::Format_RGB32);
    image_.fill(Qt::black);
}

void BoardSurface::resizeEvent(QResizeEvent*) { ensureImage(); }

QRect BoardSurface::cellRect(int x, int y) const {
    return QRect(x * cellPx_ / 20, y * cellPx_ / 20, cellPx_, cellPx_);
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
    if (!wholeDirty_) update(rect);
}

void BoardSurface::drawCell(int x, int y, const QImage& picture) {
    ensureImage();
    const QRect target = cellRect(x, y).intersected(image_.rect());
    if (target.isEmpty()) return;
    if (picture.format() == QImage::Format_RGB32 && picture.width() >= target.width() &&
        picture.height() >= target.height()) {
        const int dx = target.x() - cellRect(x, y).x();
        const int dy = target.y() - cellRect(x, y).y();
        const std::size_t bytes = static_cast<std::size_t>(target.width()) * 4;
        for (int row = 0; row < target.height(); ++row) {
            const uchar* from = picture.constScanLine(dy + row) + dx * 4;
            uchar* to = image_.scanLine(target.y() + row) + target.x() * 4;
            std::memcpy(to, from, bytes);
        }
    } else {
        QPainter painter(&image_);
        painter.drawImage(cellRect(x, y), picture);
    }
    showRect(target);
}

void BoardSurface::fillCell(int x, int y, const QColor& colour) {
    ensureImage();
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
    wholeDirty_ = false;
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace zuneko::ui
