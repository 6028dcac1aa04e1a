/*
 * Both functions walk kMenuShortcuts in order, so its first matching entry decides.
 */
#include "MenuShortcuts.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace zuneko::dialogs {

void setMenuShortcut(QAction& item) {
    for (const MenuShortcut& shortcut : kMenuShortcuts) {
        if (item.objectName() == QLatin1String(shortcut.item)) {
            item.setShortcut(QKeySequence(shortcut.key));
            return;
        }
    }
    // An item the table does not name loses any shortcut it had.
    item.setShortcut(QKeySequence());
}

std::optional<QString> menuShortcutUse(options::KeyAction action, QKeyCombination key) {
    for (const MenuShortcut& shortcut : kMenuShortcuts)
        if (key == shortcut.key && shortcut.sharedWith != action)
            return QCoreApplication::translate("zuneko::dialogs::MenuShortcuts", shortcut.use);
    return std::nullopt;
}

}  // namespace zuneko::dialogs
