/*
 * While covered, each repainted part gets the pause cover's colour over the cells; changing the
 * flag asks for a repaint.
 */
#include "PreviewSurface.h"

#include <QPainter>

#include "WellCover.h"

namespace zuneko::board {

void PreviewSurface::setCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    update();
}

void PreviewSurface::paintOver(QPainter& painter, const QRect& devicePart) {
    if (covered_) painter.fillRect(logicalRect(devicePart), QColor::fromRgb(kPauseCoverColour));
}

}  // namespace zuneko::board
