#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "KeyBindings.h"
#include "ModalRunner.h"

class QLabel;
class QPushButton;

namespace zuneko::ui {

// "キー設定": one button per action showing its key. A click on a button
// waits for the next key, which becomes the action's key unless something
// else already uses it (a message says what, and the key stays as it was).
// While it waits, every key of the keyboard comes to it first, before any
// button or focus move sees it: Space, the arrows, Tab and Return can be
// taken like any other. Esc stops the wait (it is never a key of play); with
// nothing waiting, Esc closes the window like "閉じる". "標準に戻す" brings
// back the default keys. Each change is told (and kept) at once by
// bindingsChanged, so no way of leaving loses one.
class KeyBindingDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyBindingDialog(const KeyBindings& bindings, QWidget* parent = nullptr);

    const KeyBindings& bindings() const { return bindings_; }
    QPushButton* keyButton(KeyAction action) const { return buttons_[static_cast<std::size_t>(action)]; }
    QPushButton* defaultsButton() const { return defaults_; }
    // The action waiting for its key, if any.
    std::optional<KeyAction> waiting() const { return waiting_; }
    void setMessageShower(MessageShower shower) { showMessage_ = std::move(shower); }

signals:
    void bindingsChanged(const KeyBindings& bindings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void wait(KeyAction action);
    void stopWaiting();
    void take(QKeyCombination key);
    void restoreDefaults();
    void showKeys();

    KeyBindings bindings_;
    std::array<QPushButton*, kKeyActionCount> buttons_{};
    QPushButton* defaults_ = nullptr;
    QLabel* hint_ = nullptr;
    std::optional<KeyAction> waiting_;
    MessageShower showMessage_ = &zuneko::ui::showMessage;
};

}  // namespace zuneko::ui
