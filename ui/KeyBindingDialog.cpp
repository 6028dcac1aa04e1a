/*
 * Builds the key-settings dialog: one label and one button per action, with rows in KeyAction's
 * numeric order. A click sets waiting_. While waiting_ is set, event() swallows keys and hands a
 * real press to take(). take() ends the wait, then rejects Esc or a conflicting key, or stores the
 * key. showKeys() redraws every button and the hint from bindings_ and waiting_. Each stored
 * change and each reset emits bindingsChanged.
 */
#include "KeyBindingDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuneko::ui {

namespace {

const QString kHint = QStringLiteral(
    "変えたい動作のボタンを押してから、新しいキーを押してください。\n"
    "←→↓、スペース、↑はいつでも使えます。");
const QString kWaitingHint = QStringLiteral("新しいキーを押してください（Esc でやめます）。");

}  // namespace

KeyBindingDialog::KeyBindingDialog(const KeyBindings& bindings, QWidget* parent)
    : QDialog(parent), bindings_(bindings) {
    setObjectName(QStringLiteral("keyBindings"));
    setWindowTitle(QStringLiteral("キー設定"));
    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(kHint, this);
    layout->addWidget(hint_);
    auto* grid = new QGridLayout;
    // Index i picks both the row's action and the button's object name from kKeyActionNames, so
    // the two lists share one order.
    for (int i = 0; i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        grid->addWidget(new QLabel(actionLabel(action), this), i, 0);
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(options::kKeyActionNames[i]));
        // Not auto-default, so Return does not click a focused button; it can then be taken as a
        // key.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { wait(action); });
        grid->addWidget(button, i, 1);
        buttons_[i] = button;
    }
    layout->addLayout(grid);
    auto* box = new QDialogButtonBox(this);
    defaults_ = box->addButton(QStringLiteral("標準に戻す"), QDialogButtonBox::ResetRole);
    defaults_->setObjectName(QStringLiteral("defaults"));
    defaults_->setAutoDefault(false);
    QPushButton* close = box->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    close->setAutoDefault(false);
    connect(defaults_, &QPushButton::clicked, this, &KeyBindingDialog::restoreDefaults);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(box);
    showKeys();
}

void KeyBindingDialog::showKeys() {
    for (int i = 0; i < kKeyActionCount; ++i) {
        // The button of the waiting action shows "…" in place of its key.
        const bool isWaiting = waiting_ && static_cast<int>(*waiting_) == i;
        buttons_[i]->setText(isWaiting ? QStringLiteral("…") : keyLabel(bindings_.keys[i]));
    }
    hint_->setText(waiting_ ? kWaitingHint : kHint);
}

void KeyBindingDialog::wait(KeyAction action) {
    waiting_ = action;
    showKeys();
}

// While an action waits for its key every key comes here first, Tab and
// Return included, so that any of them can be taken.
bool KeyBindingDialog::event(QEvent* event) {
    // Accepting ShortcutOverride makes the key arrive as a KeyPress, so no shortcut consumes it
    // first.
    if (waiting_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        event->accept();
        // Auto-repeats and lone modifier presses are swallowed without ending the wait. For
        // example, Shift can go down before X, and Shift+X is taken.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && !isModifierOnly(key->key()))
            take(key->keyCombination());
        return true;
    }
    return QDialog::event(event);
}

void KeyBindingDialog::take(QKeyCombination key) {
    const KeyAction action = *waiting_;
    // The wait ends whatever the key is: Esc, a conflict or a stored key.
    waiting_.reset();
    if (key.key() == Qt::Key_Escape) {
        showKeys();
        return;
    }
    // On a conflict the binding stays unchanged; the message names the key, what already uses it,
    // and the action.
    if (const auto conflict = keyConflict(action, key, bindings_)) {
        showKeys();
        showMessage_(this, QStringLiteral("%1 は %2 に使われているので、「%3」には使えません。")
                               .arg(keyLabel(key), *conflict, actionLabel(action)));
        return;
    }
    // Keypad is dropped and the other modifiers are kept. For example, Ctrl with keypad 5 is
    // stored as Ctrl+5.
    bindings_.set(action, QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    showKeys();
    emit bindingsChanged(bindings_);
}

void KeyBindingDialog::restoreDefaults() {
    // A pending wait is cleared, so no button is left showing "…" after the reset.
    waiting_.reset();
    bindings_ = KeyBindings::defaults();
    showKeys();
    emit bindingsChanged(bindings_);
}

}  // namespace zuneko::ui
