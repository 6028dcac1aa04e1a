/*
 * Redraws each kept widget's words from its first font, scaled by a factor.
 */
#include "PanelFonts.h"

#include <cmath>

namespace zuneko::ui {

void PanelFonts::scale(double scale) {
    for (const Kept& kept : fonts_) {
        if (!kept.widget) continue;
        QFont font = kept.font;
        // Pixel-sized fonts round to whole pixels; point-sized ones scale as a fraction. Scaling
        // from the kept font, never the current one, means 1.0 always restores it.
        if (font.pixelSize() > 0)
            font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
        if (kept.widget->font() != font) kept.widget->setFont(font);
    }
}

}  // namespace zuneko::ui
