#pragma once
#include <QObject>
#include <array>
#include <functional>

#include "GameMenu.h"
#include "GameState.h"
#include "PlayControl.h"

class QAction;
class QMenuBar;
class QWidget;

namespace zuneko::ui {

// The game's own menus, first on the window's menu bar: "ゲーム(&G)" (start,
// stope, rank, end), "設定(&C)" with the submenus of the levels (zyou, tyuu,
// syok) and of the options (tsume, fuuse, ani), and "Ｈｅｌｐ(&H)" (mokozi,
// tuite). Each item is named as play::menuItemName names it, its shortcut
// comes from kMenuShortcuts (MenuShortcuts.h), and a click on it goes to
// `clicked`. A checkable item does not tick itself: its mark follows the
// state (follow()). "終了(&E)" is no item of the game's: it closes the window.
class GameMenuBar final : public QObject {
    Q_OBJECT
public:
    GameMenuBar(QMenuBar& bar, QWidget& window, std::function<void(play::MenuItem)> clicked);

    QAction& item(play::MenuItem which) const { return *items_[static_cast<std::size_t>(which)]; }

    // The items' look as the state and play control give it: the marks of
    // the level and of the two options, the captions of start and stope, and
    // whether start, stope and the levels take clicks; rank always does.
    void follow(const GameState& state, const play::MenuLook& look);
    // start, stope, rank and the levels off, so that no click reaches the
    // game (a replay shows in the well); follow() brings them back.
    void disableGameItems();

private:
    static constexpr std::size_t kItemCount = static_cast<std::size_t>(play::MenuItem::tuite) + 1;

    std::array<QAction*, kItemCount> items_{};
};

}  // namespace zuneko::ui
