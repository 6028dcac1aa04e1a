/*
 * Paints the pause colour over the whole preview while it is covered.
 */
#include "PreviewSurface.h"

#include <QPainter>

#include "WellCover.h"

namespace zuneko::ui {

void PreviewSurface::setCovered(bool covered) {
    // Repeated calls with the same value cause no repaint.
    if (covered == covered_) return;
    covered_ = covered;
    update();
}

void PreviewSurface::paintOver(QPainter& painter) {
    if (covered_) painter.fillRect(rect(), QColor::fromRgb(kPauseCoverColour));
}

}  // namespace zuneko::ui
