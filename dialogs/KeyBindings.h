#pragma once
#include <QKeyCombination>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "Options.h"

namespace zuneko::dialogs {

using options::KeyAction;
using options::kKeyActionCount;

// The player's keys of play, one key (with its modifiers) for each action.
// Beside them the keys of old always work: Left, Right, Down, Space and Up,
// and the menu items' shortcuts (kMenuShortcuts, MenuShortcuts.h).
struct KeyBindings {
    std::array<QKeyCombination, kKeyActionCount> keys{};

    static KeyBindings defaults();
    QKeyCombination key(KeyAction a) const { return keys[static_cast<std::size_t>(a)]; }
    void set(KeyAction a, QKeyCombination k) { keys[static_cast<std::size_t>(a)] = k; }
};

// The one key a Qt key sequence text names ("A", "Ctrl+Return"), or none
// for a text that names no key or more than one.
std::optional<QKeyCombination> keyFromText(const std::string& text);
// The key as the options file keeps it.
std::string keyText(QKeyCombination key);
// The key as the player reads it in the menus' own language of keys.
QString keyLabel(QKeyCombination key);

// Whether a key is only a modifier (Shift, Ctrl, Alt ...), no key of play.
bool isModifierOnly(int key);

// The keys of the options. A text that names no single key is read as the
// action's default key, said in one line on standard error naming `file`.
// Keys the key window would refuse (a key in use by another action or a
// menu, a modifier alone, Esc) are read as their actions' defaults too, all
// named in one line.
KeyBindings bindingsFromOptions(const options::Options& options, const std::string& file);
// The option texts of `bindings`.
void storeBindings(const KeyBindings& bindings, options::Options& options);

// The action a pressed key stands for: a key of old first, then the
// player's keys in the order of the [keys] group; none for any other key.
// The keypad's flag does not count, so the keypad's Enter is not Return but
// its arrows are the arrows.
std::optional<KeyAction> actionForKey(QKeyCombination pressed, const KeyBindings& bindings);

// Why `key` cannot be the key of `action`: what it already does, in the
// player's words ("「右へ移動」のキー", "「スタート」(F2)"), or none when it is free.
// A menu item's shortcut is in use with its own modifiers only: D is free
// beside the demo's Ctrl+D, and F3 stays free for the pause key.
std::optional<QString> keyConflict(KeyAction action, QKeyCombination key, const KeyBindings& bindings);

// The action's name in the key-binding window.
QString actionLabel(KeyAction action);

}  // namespace zuneko::dialogs
