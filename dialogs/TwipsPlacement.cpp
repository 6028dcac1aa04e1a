/*
 * Turns twip measures into pixels using the widget's vertical logical DPI, then sizes and places
 * windows and controls with them. placeWindow fixes a window's size, then either centres it over
 * its parent's window through centreOver, which keeps it on screen with keptWithin, or moves it to
 * a twip position on the screen.
 */
#include "TwipsPlacement.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zuneko::dialogs {

namespace {
int px(const QWidget* w, int twips) { return twipsToPixels(twips, w->logicalDpiY()); }
}  // namespace

void placeWindow(QWidget* window, int left, int top, int width, int height) {
    // At 96 DPI, for example, 5940 × 3735 twips become 396 × 249 pixels.
    window->setFixedSize(px(window, width), px(window, height));
    if (const QWidget* parent = window->parentWidget()) {
        centreOver(window, parent->window());
        return;
    }
    window->move(px(window, left), px(window, top));
}

// The window's frame is not known before it is shown; it is taken to be as
// thick as the frame of the window it opens over.
void centreOver(QWidget* window, const QWidget* over) {
    const QRect overFrame = over->frameGeometry();
    const QRect overInner = over->geometry();
    const QSize frameExtra(overFrame.width() - overInner.width(), overFrame.height() - overInner.height());
    // The client size plus the thickness of over's frame.
    QRect placed(QPoint(0, 0), window->size() + frameExtra);
    placed.moveCenter(overFrame.center());

    // Without a screen at over's centre, over's own screen is used; without either, the window is
    // not kept within any area.
    QScreen* screen = QGuiApplication::screenAt(overFrame.center());
    if (!screen) screen = over->screen();
    window->move(screen ? keptWithin(placed, screen->availableGeometry()) : placed.topLeft());
}

QPoint keptWithin(const QRect& placed, const QRect& area) {
    // An area 1920 wide starting at 0 gives a placed width of 2000 the bound max(0, 1920−2000) =
    // 0, so the left edge stays at 0.
    return QPoint(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())),
                  std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height())));
}

void placeControl(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(px(control, left), px(control, top), px(control, width), px(control, height));
}

void placeLabel(QWidget* label, int left, int top) {
    label->move(px(label, left), px(label, top));
    label->adjustSize();
}

}  // namespace zuneko::dialogs
