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
// else already uses it (a message says what, and the key stays as it was);
// Esc stops the wait. "標準に戻す" brings back the default keys. Each change
// is told at once by bindingsChanged.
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
    bool event(QEvent* event) override;

private:
    void wait(KeyAction action);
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
