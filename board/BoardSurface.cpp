/*
 * A widget that remembers what each cell shows, a picture or a plain colour, and repaints only the
 * cells whose look changed. Cells are addressed by logical x and y in steps of 20, whatever their
 * drawn size of deviceCellPx_ device pixels. A full redraw runs beginRedraw, then drawCell or
 * fillCell per cell, then endRedraw, which blackens every cell the redraw did not touch.
 * paintEvent maps each rectangle of the region to device pixels, paints the cells and then what
 * paintOver adds. After a whole-surface update, wholeDirty_ holds back the per-cell updates until
 * the next paint.
 */
#include "BoardSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zuneko::board {

// At least one cell each way, so looks_ is never empty.
BoardSurface::BoardSurface(QWidget* parent, QSize cells)
    : QWidget(parent),
      cells_(cells.expandedTo(QSize(1, 1))),
      looks_(static_cast<std::size_t>(cells_.width() * cells_.height())) {
    // Every pixel of a painted region is covered, by cells or the black beyond them, so Qt need
    // not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

double BoardSurface::pixelRatio() const { return std::max(1.0, devicePixelRatioF()); }

QSize BoardSurface::deviceSize() const {
    const double dpr = pixelRatio();
    // Rounded up, so a fractional ratio still covers the last partial pixel: a width of 101 at 1.5
    // gives 152.
    return QSize(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
}

QRectF BoardSurface::logicalRect(const QRect& deviceRect) const {
    const double dpr = pixelRatio();
    return QRectF(deviceRect.x() / dpr, deviceRect.y() / dpr, deviceRect.width() / dpr, deviceRect.height() / dpr);
}

// A cell is a whole number of device pixels, so that a scaled screen shows
// the pictures sharp. Cells of another size change the whole surface.
void BoardSurface::updateDeviceCell() {
    // Truncated to whole device pixels: 20 at a ratio of 1.25 gives 25, at 1.1 gives 22.
    const int px = std::max(1, static_cast<int>(cellPx_ * pixelRatio()));
    if (px == deviceCellPx_) return;
    deviceCellPx_ = px;
    wholeDirty_ = true;
    update();
}

void BoardSurface::setCellPixels(int px) {
    cellPx_ = std::max(1, px);
    updateDeviceCell();
}

void BoardSurface::resizeEvent(QResizeEvent*) { updateDeviceCell(); }

QRect BoardSurface::squareAt(int column, int row) const {
    return QRect(column * deviceCellPx_, row * deviceCellPx_, deviceCellPx_, deviceCellPx_);
}

BoardSurface::Look* BoardSurface::lookAt(int x, int y) {
    if (x < 0 || y < 0) return nullptr;
    // Logical steps of 20 regardless of cell size: x 45 is column 2.
    const int column = x / 20;
    const int row = y / 20;
    if (column >= cells_.width() || row >= cells_.height()) return nullptr;
    return &looks_[static_cast<std::size_t>(row * cells_.width() + column)];
}

QImage BoardSurface::cellPicture(int x, int y) const {
    const Look* look = const_cast<BoardSurface*>(this)->lookAt(x, y);
    if (!look) return {};
    if (!look->picture.isNull()) return look->picture;
    // A plain cell is handed out as a square of its colour at the current device cell size.
    QImage plain(deviceCellPx_, deviceCellPx_, QImage::Format_RGB32);
    plain.fill(look->colour);
    return plain;
}

void BoardSurface::clear() {
    std::fill(looks_.begin(), looks_.end(), Look{});
    wholeDirty_ = true;
    update();
}

void BoardSurface::beginRedraw() {
    redrawing_ = true;
    // Each redraw starts with no cell marked, so endRedraw blackens whatever this pass leaves out.
    drawn_.assign(looks_.size(), false);
}

void BoardSurface::markDrawn(const Look* look) {
    // The look's offset in looks_ is its cell index.
    if (redrawing_) drawn_[static_cast<std::size_t>(look - looks_.data())] = true;
}

void BoardSurface::endRedraw() {
    if (!redrawing_) return;
    redrawing_ = false;
    for (int row = 0; row < cells_.height(); ++row)
        for (int column = 0; column < cells_.width(); ++column)
            if (!drawn_[static_cast<std::size_t>(row * cells_.width() + column)])
                fillCell(column * 20, row * 20, Qt::black);
}

// After a clear the whole surface is repainted anyway; the cells of a full
// redraw then add nothing to the region to repaint.
void BoardSurface::showCell(int x, int y) {
    // The cell's device rectangle turned logical and widened to whole logical pixels, so no edge
    // pixel is left unpainted.
    if (!wholeDirty_) update(logicalRect(cellRect(x, y)).toAlignedRect());
}

void BoardSurface::drawCell(int x, int y, const QImage& picture) {
    Look* look = lookAt(x, y);
    if (!look || picture.isNull()) return;
    markDrawn(look);
    const QSize cell(deviceCellPx_, deviceCellPx_);
    // Same image and same size: the cell looks as it did, so there is nothing to store or repaint.
    if (look->key == picture.cacheKey() && look->picture.size() == cell) return;  // shown already
    look->key = picture.cacheKey();
    look->colour = 0xff000000;
    // Pictures come at the cell's size; any other is fitted first.
    if (picture.format() != QImage::Format_RGB32 || picture.size() != cell)
        look->picture =
            picture.convertToFormat(QImage::Format_RGB32).scaled(cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        look->picture = picture;
    showCell(x, y);
}

void BoardSurface::fillCell(int x, int y, const QColor& colour) {
    Look* look = lookAt(x, y);
    if (!look) return;
    markDrawn(look);
    // A plain cell already of this colour needs neither a change nor a repaint.
    if (look->picture.isNull() && look->colour == colour.rgb()) return;  // shown already
    *look = Look{QImage(), colour.rgb()};
    showCell(x, y);
}

// Cell by cell, each a picture copied one to one or a plain square; what
// lies beyond the cells is black.
void BoardSurface::paintCells(QPainter& painter, const QRect& deviceRect) const {
    forEachCellIn(deviceRect, [&](int column, int row, const QRect& cell) {
        const Look& look = looks_[static_cast<std::size_t>(row * cells_.width() + column)];
        const QRect part = cell.intersected(deviceRect);
        if (look.picture.isNull())
            painter.fillRect(logicalRect(part), QColor::fromRgb(look.colour));
        else if (look.picture.size() == cell.size())
            painter.drawImage(logicalRect(part), look.picture, QRectF(part.translated(-cell.topLeft())));
        else  // drawn before the cells changed size, until the redraw that follows
            painter.drawImage(logicalRect(cell), look.picture);
    });
    for (const QRect& beyond : beyondCells(deviceRect))
        if (!beyond.isEmpty()) painter.fillRect(logicalRect(beyond), Qt::black);
}

std::array<QRect, 2> BoardSurface::beyondCells(const QRect& deviceRect) const {
    const QRect cells(QPoint(0, 0), cells_ * deviceCellPx_);
    // Right of the cells, from the column after them to the region's right edge; a region lying
    // left of the cells gives a negative width and an empty strip. With 10 by 20 cells of 30 px in
    // a 320 by 640 region: right is x 300, 20 wide; below is y 600, 40 high.
    const QRect right(cells.right() + 1, deviceRect.top(), deviceRect.right() - cells.right(), deviceRect.height());
    const QRect below(deviceRect.left(), cells.bottom() + 1, deviceRect.width(), deviceRect.bottom() - cells.bottom());
    return {right.intersected(deviceRect), below.intersected(deviceRect)};
}

void BoardSurface::paintEvent(QPaintEvent* event) {
    // Cleared first, so drawCell and fillCell go back to per-cell updates after this paint.
    wholeDirty_ = false;
    QPainter painter(this);
    const double dpr = pixelRatio();
    const QRect device(QPoint(0, 0), deviceSize());
    for (const QRect& rect : event->region()) {
        // Start rounded down and end rounded up so every device pixel the logical rectangle
        // touches is painted: at 1.5, x 3 to 4 becomes device 4 to 8.
        const int left = static_cast<int>(std::floor(rect.left() * dpr));
        const int top = static_cast<int>(std::floor(rect.top() * dpr));
        const QRect part = QRect(left, top, static_cast<int>(std::ceil((rect.right() + 1) * dpr)) - left,
                                 static_cast<int>(std::ceil((rect.bottom() + 1) * dpr)) - top)
                               .intersected(device);
        // What lies over the cells may reach past `part`; each rectangle
        // of the region is drawn once, blended or not.
        painter.setClipRect(logicalRect(part));
        paintCells(painter, part);
        paintOver(painter, part);
    }
}

QImage BoardSurface::renderCells() const {
    QImage image(deviceSize(), QImage::Format_RGB32);
    // The same ratio as the widget, so logicalRect maps the cells one to one onto the image's
    // pixels.
    image.setDevicePixelRatio(pixelRatio());
    QPainter painter(&image);
    paintCells(painter, image.rect());
    return image;
}

}  // namespace zuneko::board
