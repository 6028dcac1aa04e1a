#pragma once
#include "Twips.h"
#include <QRect>
#include <QSize>

namespace zuneko::ui {

using dialogs::pixelsToTwips;
using dialogs::twipsToPixels;

// Measures of the main window in twips, as the settings file keeps them.
inline constexpr double kMinOuterHeightTw = 3120;
inline constexpr double kColumnBesideWellTw = 1745;  // outer width minus the well's width
inline constexpr double kPreviewFromRightTw = 1575;  // left of e2 = W - 1575
inline constexpr double kPreviewTopTw = 240;
inline constexpr double kCountersWidthTw = 1575;  // the score and the count
inline constexpr double kCounterInsetTw = 120;    // their left edge before the preview's

// What the layout needs to know of the window as it stands.
struct LayoutInput {
    double outerHeightTw = 0;  // the window's outer height, frame and caption included
    double logicalDpi = 96;
    int frameExtraWidth = 0;   // px: outer width minus client width
    int frameExtraHeight = 0;  // px: outer height minus client height
    int menuBarHeight = 0;     // px taken by the menu bar above the client area
    // Filling the screen: the column beside the well, its words included,
    // grows with the well's cells.
    bool fullScreen = false;
    // What the desktop's font needs (px; 0 where the twips above suffice): a
    // line of the side panel's text, the wider of the two captions, the
    // widest count (or the level, or "練習"), "NEXT", and the whole menu bar. A large font grows the panel's rows and
    // columns, and the window as wide as the menu bar, so that nothing is cut
    // and no menu is hidden.
    int textHeight = 0;
    int captionWidth = 0;
    int counterWidth = 0;
    int nextWidth = 0;
    int menuBarWidth = 0;
};

// The main window laid out for one height. Rectangles are in pixels of the
// client area below the menu bar.
struct WindowLayout {
    double outerHeightTw = 0;  // after the minimum
    double outerWidthTw = 0;   // the well's width + 1745
    QSize windowSize;          // the size to give the window (the part below its frame)
    int cellPx = 1;            // one 20 x 20-unit cell, on both surfaces
    // In a tall window the preview outgrows the column: "NEXT" goes above
    // it, the captions and counters below it, and the column widens so that
    // the preview fits. Nothing in the column overlaps.
    QRect e1;
    QRect e2;
    QRect label1, label2, label3, label4, label5;
    QRect gain;      // "+d²" after a settle: right of the score's caption, above the score
    QRect practice;  // below the count, as far from it as the count is from its caption
    QRect sideBand;  // the demo's and the replay's band, below all of the column's words
    // How much larger than at the window's first size the column's words
    // are drawn: 1, but in full screen the well's cells over the first cells.
    double panelScale = 1.0;
};

// The outer height (twips) of the window as first made, whose column the
// full screen's grows from.
inline constexpr double kCreatedOuterHeightTw = 7080;

// The board is sized from the height below the menu bar rather than from a
// fixed allowance for frame and menu, so cells are square on any window
// system; a whole number of pixels per cell keeps every cell the same size.
WindowLayout computeLayout(const LayoutInput& in);

}  // namespace zuneko::ui

namespace zuneko::ui {

// `layout` moved across so that it stands in the middle of a client area
// `clientWidth` pixels wide (a window filling the screen).
WindowLayout centredAcross(const WindowLayout& layout, int clientWidth);

}  // namespace zuneko::ui
