#include "TwipsPlacement.h"

#include "Twips.h"

#include <QWidget>

namespace zuneko::dialogs {

namespace {
int px(const QWidget* w, int twips) { return twipsToPixels(twips, w->logicalDpiY()); }
}  // namespace

void placeWindow(QWidget* window, int left, int top, int width, int height) {
    window->move(px(window, left), px(window, top));
    window->setFixedSize(px(window, width), px(window, height));
}

void placeControl(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(px(control, left), px(control, top), px(control, width), px(control, height));
}

void placeLabel(QWidget* label, int left, int top) {
    label->move(px(label, left), px(label, top));
    label->adjustSize();
}

}  // namespace zuneko::dialogs
