#pragma once
#include <QKeyCombination>
#include <QString>
#include <optional>

#include "Options.h"

class QAction;

namespace zuneko::dialogs {

// A menu item's shortcut: the item's object name, its key (with its
// modifiers), and the item as the key window names it when a key of play
// would take that key ("「スタート」(F2)"; translated in the context
// "zuneko::dialogs::MenuShortcuts").
struct MenuShortcut {
    const char* item;
    QKeyCombination key;
    const char* use;
    // The player's action that may have the same key: the item does what
    // the action does (F3 stops and restarts as the pause key does).
    std::optional<options::KeyAction> sharedWith = std::nullopt;
};

// Every shortcut of the window's menus, in one place: the game's menus
// (GameMenuBar), full screen (OptionsMenu) and the demo (DemoPlay) take
// their keys from here, and no key of play may take one (keyConflict).
inline constexpr MenuShortcut kMenuShortcuts[] = {
    {"start", QKeyCombination(Qt::Key_F2), QT_TRANSLATE_NOOP("zuneko::dialogs::MenuShortcuts", "「スタート」(F2)")},
    {"stope", QKeyCombination(Qt::Key_F3), QT_TRANSLATE_NOOP("zuneko::dialogs::MenuShortcuts", "「ストップ」(F3)"),
     options::KeyAction::pause},
    {"end", QKeyCombination(Qt::Key_F5), QT_TRANSLATE_NOOP("zuneko::dialogs::MenuShortcuts", "「終了」(F5)")},
    {"fullScreen", QKeyCombination(Qt::Key_F11),
     QT_TRANSLATE_NOOP("zuneko::dialogs::MenuShortcuts", "「全画面表示」(F11)")},
    {"demoPlay", QKeyCombination(Qt::ControlModifier, Qt::Key_D),
     QT_TRANSLATE_NOOP("zuneko::dialogs::MenuShortcuts", "「デモプレイ」(Ctrl+D)")},
};

// Gives the item its shortcut from the table, found by the item's object
// name; an item the table does not name gets none.
void setMenuShortcut(QAction& item);

// The menu item that already has `key` as its shortcut, in the player's
// words, unless the item may share it with `action`; none when no item has it.
std::optional<QString> menuShortcutUse(options::KeyAction action, QKeyCombination key);

}  // namespace zuneko::dialogs
