/*
 * Turns option texts into key combinations and back, builds the player's bindings from the
 * options, and says which action a pressed key stands for and why a key cannot go to an action.
 * Every key passes through plain first, so the keypad flag never takes part in a comparison.
 * keyConflict is the one rule of which keys clash: the key window asks it, and bindingsFromOptions
 * applies it to the loaded keys, sending keys back to their defaults until none clash.
 */
#include "KeyBindings.h"

#include <QCoreApplication>
#include <QKeySequence>

#include "FileProblem.h"
#include "MenuShortcuts.h"

namespace zuneko::dialogs {

namespace {

QKeyCombination plain(QKeyCombination key) {
    // Only the keypad flag is cleared; Shift, Ctrl and the others stay, so Ctrl+A stays apart from
    // A.
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}

// The keys of old, each with the action it has always done.
struct FixedKey {
    Qt::Key key;
    KeyAction action;
};
constexpr FixedKey kFixedPlayKeys[] = {
    {Qt::Key_Left, KeyAction::left},  {Qt::Key_Right, KeyAction::right}, {Qt::Key_Down, KeyAction::down},
    {Qt::Key_Space, KeyAction::turn}, {Qt::Key_Up, KeyAction::turn},
};

}  // namespace

KeyBindings KeyBindings::defaults() {
    KeyBindings bindings;
    // Relies on every default text naming one key, as the result is dereferenced as it stands.
    for (int i = 0; i < kKeyActionCount; ++i) bindings.keys[i] = *keyFromText(options::kDefaultKeyTexts[i]);
    return bindings;
}

std::optional<QKeyCombination> keyFromText(const std::string& text) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
    // An empty text gives no keys and "Ctrl+A, B" gives two; both are refused.
    if (sequence.count() != 1) return std::nullopt;
    const QKeyCombination key = sequence[0];
    if (key.key() == Qt::Key_unknown || key.key() == 0) return std::nullopt;
    return plain(key);
}

std::string keyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

QString keyLabel(QKeyCombination key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

bool isModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_Super_L ||
           key == Qt::Key_Super_R || key == 0 || key == Qt::Key_unknown;
}

KeyBindings bindingsFromOptions(const options::Options& options, const std::string& file) {
    const KeyBindings defaults = KeyBindings::defaults();
    KeyBindings bindings = defaults;
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (const auto key = keyFromText(options.keys[i])) {
            bindings.keys[i] = *key;
        } else {
            // The action keeps its default, which the clash loop below never resets, so it is not
            // named a second time there.
            storage::reportFileProblem(file, std::string("keys/") + options::kKeyActionNames[i] + "=" +
                                                 options.keys[i] + " names no single key; " +
                                                 options::kDefaultKeyTexts[i] + " is used");
        }
    }
    // A key the window would refuse goes back to its default; a default that
    // then clashes with a player's key sends that one back in turn. Of two
    // actions given the same key, the later one yields. Each round moves one
    // more key to its default, so this ends.
    std::string refused;
    for (bool changed = true; changed;) {
        changed = false;
        // Scanning from the last action down means that when actions 1 and 4 share a key, 4 is met
        // first and reset, and 1 then finds its key free in the same round.
        for (int i = kKeyActionCount - 1; i >= 0; --i) {
            const QKeyCombination key = bindings.keys[i];
            // A key at its default is never reset, so each round that changes something moves one
            // more key for good, and the loop ends within kKeyActionCount + 1 rounds.
            if (key == defaults.keys[i]) continue;
            if (!isModifierOnly(key.key()) && key.key() != Qt::Key_Escape &&
                !keyConflict(static_cast<KeyAction>(i), key, bindings))
                continue;
            // Names the option's own text as the player wrote it, not the key it was read as.
            refused += (refused.empty() ? "" : ", ") + std::string("keys/") + options::kKeyActionNames[i] + "=" +
                       options.keys[i];
            bindings.keys[i] = defaults.keys[i];
            changed = true;
        }
    }
    if (!refused.empty())
        storage::reportFileProblem(file, refused +
                                             ": keys in use by another action or a menu, or no key of their own; "
                                             "their default keys are used");
    return bindings;
}

void storeBindings(const KeyBindings& bindings, options::Options& options) {
    // PortableText is the form keyFromText reads, so stored keys are read back by it.
    for (int i = 0; i < kKeyActionCount; ++i) options.keys[i] = keyText(bindings.keys[i]);
}

std::optional<KeyAction> actionForKey(QKeyCombination pressed, const KeyBindings& bindings) {
    const QKeyCombination key = plain(pressed);
    const auto fixedAction = [&key]() -> std::optional<KeyAction> {
        for (const FixedKey& fixed : kFixedPlayKeys)
            if (key.key() == fixed.key) return fixed.action;
        return std::nullopt;
    };
    // A key of old pressed alone; then the player's keys as they are; then a
    // key of old with Shift or Ctrl, which has always acted as the key alone.
    if (key.keyboardModifiers() == Qt::NoModifier) {
        // Unmodified Left, Right, Down, Space or Up win over any player's key.
        if (const auto action = fixedAction()) return action;
    }
    for (int i = 0; i < kKeyActionCount; ++i)
        if (bindings.keys[i] == key) return static_cast<KeyAction>(i);
    // Here any modifier counts: with no player key for Shift+Left or Alt+Left, both move left.
    return fixedAction();
}

std::optional<QString> keyConflict(KeyAction action, QKeyCombination key, const KeyBindings& bindings) {
    key = plain(key);
    if (key.keyboardModifiers() == Qt::NoModifier) {
        // A key of old clashes only unmodified and only with another action, so Up stays free for
        // turn and Shift+Up clashes with no key of old.
        for (const FixedKey& fixed : kFixedPlayKeys)
            if (key.key() == fixed.key && fixed.action != action)
                return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "「%1」のキー")
                    .arg(actionLabel(fixed.action));
    }
    // A menu's shortcut, with its modifiers as they are (Ctrl+D, not D).
    if (auto item = menuShortcutUse(action, key)) return item;
    // The action's own current key is skipped, so giving an action the key it already has is no
    // clash.
    for (int i = 0; i < kKeyActionCount; ++i)
        if (static_cast<KeyAction>(i) != action && bindings.keys[i] == key)
            return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "「%1」のキー")
                .arg(actionLabel(static_cast<KeyAction>(i)));
    return std::nullopt;
}

QString actionLabel(KeyAction action) {
    switch (action) {
    case KeyAction::left: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "左へ移動");
    case KeyAction::right: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "右へ移動");
    case KeyAction::down: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "落とす");
    case KeyAction::turn: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "回転");
    case KeyAction::pause: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "ストップ／リスタート");
    case KeyAction::drop: return QCoreApplication::translate("zuneko::dialogs::KeyBindings", "一気に落とす");
    }
    // Reached for a value the switch does not list; it gives an empty label.
    return {};
}

}  // namespace zuneko::dialogs
