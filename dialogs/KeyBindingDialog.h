#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "KeyBindings.h"
#include "ModalRunner.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zuneko::dialogs {

// "キー設定": one button per action showing its key. A click on a button
// waits for the next key, which becomes the action's key unless something
// else already uses it (a message says what, and the key stays as it was).
// While it waits, every key of the keyboard comes to it first, before any
// button or focus move sees it: Space, the arrows, Tab and Return can be
// taken like any other. Esc stops the wait (it is never a key of play); with
// nothing waiting, Esc closes the window like "閉じる". Below, the key
// repeat: the desktop's, or the game's own with its delay and rate.
// "標準に戻す" brings back the default keys and the desktop's repeat. Each
// change is told (and kept) at once by bindingsChanged and repeatChanged, so
// no way of leaving loses one.
class KeyBindingDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyBindingDialog(const KeyBindings& bindings, QWidget* parent = nullptr);

    const KeyBindings& bindings() const { return bindings_; }
    // The key repeat shown, without telling it as a change.
    void setRepeat(std::optional<options::KeyRepeatTiming> repeat);
    std::optional<options::KeyRepeatTiming> repeat() const { return repeat_; }
    QCheckBox* ownRepeatBox() const { return ownRepeat_; }
    QSpinBox* repeatDelayBox() const { return delay_; }
    QSpinBox* repeatRateBox() const { return rate_; }
    QPushButton* keyButton(KeyAction action) const { return buttons_[static_cast<std::size_t>(action)]; }
    QPushButton* defaultsButton() const { return defaults_; }
    // The action waiting for its key, if any.
    std::optional<KeyAction> waiting() const { return waiting_; }
    void setMessageShower(MessageShower shower) { showMessage_ = std::move(shower); }

signals:
    void bindingsChanged(const KeyBindings& bindings);
    void repeatChanged(std::optional<options::KeyRepeatTiming> repeat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void wait(KeyAction action);
    void stopWaiting();
    void take(QKeyCombination key);
    void restoreDefaults();
    void showKeys();
    void showRepeat();
    void takeRepeat();

    KeyBindings bindings_;
    std::array<QPushButton*, kKeyActionCount> buttons_{};
    QPushButton* defaults_ = nullptr;
    QLabel* hint_ = nullptr;
    std::optional<options::KeyRepeatTiming> repeat_;
    QCheckBox* ownRepeat_ = nullptr;
    QSpinBox* delay_ = nullptr;
    QSpinBox* rate_ = nullptr;
    std::optional<KeyAction> waiting_;
    MessageShower showMessage_ = &zuneko::dialogs::showMessage;
};

}  // namespace zuneko::dialogs
