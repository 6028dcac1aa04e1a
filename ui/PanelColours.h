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

// The contrast ratio of two colours, 1 to 21, as the accessibility
// guidelines reckon it from their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace zuneko::ui
