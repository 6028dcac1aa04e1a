/*
 * Builds the game window's fixed light-grey palette and measures the contrast of two colours. An
 * anonymous helper turns a colour's sRGB channels into relative luminance, and contrastRatio
 * compares two of those.
 */
#include "PanelColours.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace zuneko::ui {

namespace {

double luminance(const QColor& colour) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

QPalette panelPalette() {
    const QColor grey(192, 192, 192), black(Qt::black), white(Qt::white);
    // Disabled text stays readable on the grey (4.6:1); the greyed "NEXT"
    // sets its own colour.
    const QColor disabledText(74, 74, 74);
    // The nine-colour constructor fills every colour group: button and window grey, text and
    // window text black, base and bright text white, with white, 96 and 160 greys as light, dark
    // and mid.
    QPalette p(black, grey, white, QColor(96, 96, 96), QColor(160, 160, 160), black, white, white, grey);
    p.setColor(QPalette::ButtonText, black);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, black);
    p.setColor(QPalette::PlaceholderText, disabledText);
    // Only the Disabled group gets the dark grey for these text roles; active and inactive text
    // stays black.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance over the darker, each plus 0.05. Black and white give (1 + 0.05) / (0
    // + 0.05) = 21, and any colour with itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace zuneko::ui
