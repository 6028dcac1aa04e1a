/*
 * Builds the game's three menus on the bar and keeps each game item's action in items_ under its
 * MenuItem, so that item(), follow() and disableGameItems() reach it. A triggered item is passed
 * to `clicked`, and only follow() sets its check mark from the state. "終了(&E)" closes the window
 * directly and has no slot in items_.
 */
#include "GameMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "MenuShortcuts.h"
#include "PlayText.h"

namespace zuneko::ui {

GameMenuBar::GameMenuBar(QMenuBar& bar, QWidget& window, std::function<void(play::MenuItem)> clicked)
    : QObject(&window) {
    auto add = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        dialogs::setMenuShortcut(*action);
        return action;
    };
    // items_ starts all null, so any MenuItem that item() is asked for must have been added
    // through this helper.
    auto gameItem = [this, &add, clicked](QMenu* menu, play::MenuItem which, const QString& caption) {
        QAction* action = add(menu, play::menuItemName(which), caption);
        connect(action, &QAction::triggered, this, [action, which, clicked] {
            // A checkable item has toggled its own mark; follow() sets the marks.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            clicked(which);
        });
        items_[static_cast<std::size_t>(which)] = action;
        return action;
    };
    using play::MenuItem;

    QMenu* game = bar.addMenu(tr("ゲーム(&G)"));
    game->setObjectName(QStringLiteral("game"));
    gameItem(game, MenuItem::start, dialogs::playText(play::kStartCaption));
    gameItem(game, MenuItem::stope, dialogs::playText(play::kStopCaption));
    game->addSeparator();
    gameItem(game, MenuItem::rank, tr("ランキング(&R)"));
    game->addSeparator();
    QAction* end = add(game, "end", tr("終了(&E)"));
    connect(end, &QAction::triggered, &window, &QWidget::close);

    QMenu* sett = bar.addMenu(tr("設定(&C)"));
    sett->setObjectName(QStringLiteral("sett"));
    QMenu* leberu = sett->addMenu(tr("レベル（&L）"));
    leberu->setObjectName(QStringLiteral("leberu"));
    gameItem(leberu, MenuItem::zyou, tr("上級(&H)"));
    gameItem(leberu, MenuItem::tyuu, tr("中級(&M)"));
    gameItem(leberu, MenuItem::syok, tr("初級(&L)"));
    QMenu* opti = sett->addMenu(tr("オプション（&O）"));
    opti->setObjectName(QStringLiteral("opti"));
    gameItem(opti, MenuItem::tsume, tr("つめる最の高速化(&T)"));
    gameItem(opti, MenuItem::fuuse, tr("アニメーション簡略(&S)"));
    gameItem(opti, MenuItem::ani, tr("破裂時のアニメーション間隔設定(&U)"));
    // These are made checkable after the actions exist. The triggered handler reads isCheckable()
    // at each click, so it still undoes the toggle. ani is not checkable: follow() only enables or
    // disables it.
    for (MenuItem checkable : {MenuItem::zyou, MenuItem::tyuu, MenuItem::syok, MenuItem::tsume, MenuItem::fuuse})
        item(checkable).setCheckable(true);

    QMenu* hel = bar.addMenu(tr("Ｈｅｌｐ(&H)"));
    hel->setObjectName(QStringLiteral("hel"));
    gameItem(hel, MenuItem::mokozi, tr("目次(&M)"));
    hel->addSeparator();
    gameItem(hel, MenuItem::tuite, tr("zunekoについて(&V)"));
}

void GameMenuBar::follow(const GameState& state, const play::MenuLook& look) {
    using play::MenuItem;
    // Exactly one level is marked when state.level equals one of the three level constants.
    item(MenuItem::zyou).setChecked(state.level == kLevelAdvanced);
    item(MenuItem::tyuu).setChecked(state.level == kLevelIntermediate);
    item(MenuItem::syok).setChecked(state.level == kLevelBeginner);
    item(MenuItem::tsume).setChecked(state.tsume);
    item(MenuItem::fuuse).setChecked(state.fuuse);
    item(MenuItem::ani).setEnabled(play::aniEnabled(state));
    item(MenuItem::start).setText(dialogs::playText(look.startCaption));
    item(MenuItem::start).setEnabled(look.startEnabled);
    item(MenuItem::stope).setText(dialogs::playText(look.stopeCaption));
    item(MenuItem::stope).setEnabled(look.stopeEnabled);
    // The three levels take clicks together or not at all.
    for (MenuItem level : {MenuItem::syok, MenuItem::tyuu, MenuItem::zyou}) item(level).setEnabled(look.levelsEnabled);
    // This turns rank back on after disableGameItems().
    item(MenuItem::rank).setEnabled(true);  // off only while a replay shows
}

void GameMenuBar::disableGameItems() {
    using play::MenuItem;
    // The option and help items stay enabled.
    for (MenuItem each :
         {MenuItem::start, MenuItem::stope, MenuItem::rank, MenuItem::zyou, MenuItem::tyuu, MenuItem::syok})
        item(each).setEnabled(false);
}

}  // namespace zuneko::ui
