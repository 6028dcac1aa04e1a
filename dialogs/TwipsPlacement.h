#pragma once

class QWidget;

namespace zuneko::dialogs {

// The small windows are laid out in twips; these turn them into pixels with
// the logical DPI of the screen the widget is on.

// A top-level window at left, top on the screen, its client area
// width × height. The size is fixed: these windows cannot be resized.
void placeWindow(QWidget* window, int left, int top, int width, int height);

// A control at left, top of its parent's client area, width × height.
void placeControl(QWidget* control, int left, int top, int width, int height);

// A label at left, top, sized to its text.
void placeLabel(QWidget* label, int left, int top);

}  // namespace zuneko::dialogs
