#pragma once
#include <QRect>

class QWidget;

namespace zuneko::ui {

// Where a window that opens at a game's end goes (the name box, the
// ranking): never over the well's entry rows nor over the game-over band,
// so the end of the game stays in view. Below the band over the well's
// lower rows when it fits on the screen there, else beside the main window,
// right or left, else as low as the screen allows. `frameExtra` is what the
// window manager's frame adds to the window's size.
QRect placeBesideWell(QSize window, QSize frameExtra, const QRect& wellOnScreen, int cellPx, const QRect& mainFrame,
                      const QRect& screenArea);

// The same for `dialog` over the main window whose well is `well`.
void moveBesideWell(QWidget& dialog, const QWidget& well, int cellPx);

}  // namespace zuneko::ui
