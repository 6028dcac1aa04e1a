#pragma once

class QPoint;
class QRect;
class QWidget;

namespace zuneko::dialogs {

// The small windows are laid out in twips; these turn them into pixels with
// the logical DPI of the screen the widget is on.

// A top-level window with its client area width × height. The size is
// fixed: these windows cannot be resized. A window with a parent opens
// centred over the parent's window; one without (the title window) at left,
// top on the screen.
void placeWindow(QWidget* window, int left, int top, int width, int height);

// Moves a top-level window so that it stands centred over `over`, kept
// within the screen that `over` stands on.
void centreOver(QWidget* window, const QWidget* over);

// The top-left corner that keeps `placed` within `area`, moved no further
// than needed; too large a rectangle keeps to the area's top-left corner.
QPoint keptWithin(const QRect& placed, const QRect& area);

// A control at left, top of its parent's client area, width × height.
void placeControl(QWidget* control, int left, int top, int width, int height);

// A label at left, top, sized to its text.
void placeLabel(QWidget* label, int left, int top);

}  // namespace zuneko::dialogs
