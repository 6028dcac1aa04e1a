#include "MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace zuneko::ui {

MenuKeys::MenuKeys(QMenuBar* bar, QWidget* home) : QObject(bar), bar_(bar), home_(home) {
    for (QAction* title : bar_->actions())
        if (title->menu()) watch(title->menu());
    home_->installEventFilter(this);
}

void MenuKeys::watch(QMenu* menu) {
    // Walking from one menu to the next closes one and opens the other in the
    // same key press; only once that press is handled is it known whether a
    // menu is still open.
    connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &MenuKeys::giveKeysBackIfClosed); });
    for (QAction* item : menu->actions())
        if (item->menu()) watch(item->menu());
}

void MenuKeys::giveKeysBackIfClosed() {
    if (QApplication::activePopupWidget()) return;
    // Only the menu bar's hold on the keys is ended: a small window opened by
    // the chosen item keeps them, and gives them back itself when it closes.
    if (bar_->hasFocus()) home_->setFocus(Qt::PopupFocusReason);
}

void MenuKeys::openFirstMenu() {
    const QList<QAction*> titles = bar_->actions();
    for (QAction* title : titles) {
        if (title->menu() && title->isVisible() && title->isEnabled()) {
            bar_->setActiveAction(title);
            return;
        }
    }
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == home_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            openFirstMenu();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zuneko::ui
