#pragma once
#include <QPalette>

namespace zuneko::ui {

// The game window's own colours: light grey with black text, for the side
// panel and the menu bar alike. Every role the panel and the bar draw with
// is set, text and background together, so that a dark or high-contrast
// desktop palette changes neither and no text is left light on the grey.
// (The drop-down menus are windows of their own and follow the desktop's
// palette whole.)
QPalette panelPalette();

// "+d²" beside the score: a red darker than the game-over band's, so that it
// reads on the grey (5:1).
inline constexpr QRgb kGainTextColour = 0xff8c1a23;

// The contrast ratio of two colours, 1 to 21, as the accessibility
// guidelines reckon it from their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace zuneko::ui
