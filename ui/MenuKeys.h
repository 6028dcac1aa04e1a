#pragma once
#include <QObject>

class QMenu;
class QMenuBar;
class QWidget;

namespace zuneko::ui {

// The keyboard between the game and its menu bar. The menus are reached from
// the keyboard with Alt and an item's letter, or with F10, which opens the
// first menu; while a menu has the keys its title shows highlighted. When the
// last open menu closes (by Escape, a click elsewhere or a chosen item), the
// keys go straight back to `home`: the menu bar would otherwise keep them, and
// the next arrow key would walk or open the menus instead of moving the pair.
class MenuKeys : public QObject {
    Q_OBJECT
public:
    MenuKeys(QMenuBar* bar, QWidget* home);

    // Watches `menu` and its submenus; every menu of the bar is watched this
    // way by the constructor, and a menu added later must be passed here.
    void watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveKeysBackIfClosed();
    void openFirstMenu();

    QMenuBar* bar_;
    QWidget* home_;
};

}  // namespace zuneko::ui
