/*
 * Edits the key for each game action and the game's own key repeat, and sends every change at once
 * through bindingsChanged and repeatChanged rather than when the dialog closes. Clicking an
 * action's button makes the dialog wait, with an application-wide event filter catching the next
 * key for this window. take() then checks that key against the other bindings and stores it. An
 * unchecked repeat box means no timing of its own. showKeys() and showRepeat() redraw from the
 * stored state after each change.
 */
#include "KeyBindingDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuneko::dialogs {

namespace {

QString hint() {
    return KeyBindingDialog::tr(
        "変えたい動作のボタンを押してから、新しいキーを押してください。\n"
        "←→↓、スペース、↑はいつでも使えます。\n"
        "変更はすぐに保存されます。Esc か「閉じる」でこの画面を閉じます。");
}
QString waitingHint() {
    return KeyBindingDialog::tr(
        "新しいキーを押してください（スペースや矢印キーも使えます）。\n"
        "Esc でキーを変えずにやめます。");
}

}  // namespace

KeyBindingDialog::KeyBindingDialog(const KeyBindings& bindings, QWidget* parent)
    : QDialog(parent), bindings_(bindings) {
    setObjectName(QStringLiteral("keyBindings"));
    setWindowTitle(tr("キー設定"));
    auto* layout = new QVBoxLayout(this);
    hint_ = new QLabel(hint(), this);
    layout->addWidget(hint_);
    auto* grid = new QGridLayout;
    // One row per action; the button's object name comes from kKeyActionNames at the same index.
    for (int i = 0; i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        grid->addWidget(new QLabel(actionLabel(action), this), i, 0);
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(options::kKeyActionNames[i]));
        // Not auto-default, so the focused button does not become the dialog's default for Enter.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { wait(action); });
        grid->addWidget(button, i, 1);
        buttons_[i] = button;
    }
    layout->addLayout(grid);

    ownRepeat_ = new QCheckBox(tr("キーリピートをゲームで行う(&R)"), this);
    ownRepeat_->setObjectName(QStringLiteral("ownRepeat"));
    ownRepeat_->setToolTip(tr("切ると、デスクトップのキーリピートに従います。"));
    layout->addWidget(ownRepeat_);
    auto* timing = new QFormLayout;
    auto spin = [this](const char* name, int most) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // Both spins start at kLeastRepeatMs; each has its own upper limit.
        box->setRange(options::kLeastRepeatMs, most);
        box->setSuffix(QStringLiteral(" ms"));
        box->setKeyboardTracking(false);  // a change counts once it is typed whole
        connect(box, &QSpinBox::valueChanged, this, &KeyBindingDialog::takeRepeat);
        return box;
    };
    delay_ = spin("repeatDelay", options::kMostRepeatDelayMs);
    rate_ = spin("repeatRate", options::kMostRepeatRateMs);
    timing->addRow(tr("最初のリピートまで(&D)"), delay_);
    timing->addRow(tr("リピートの間隔(&I)"), rate_);
    layout->addLayout(timing);
    connect(ownRepeat_, &QCheckBox::toggled, this, &KeyBindingDialog::takeRepeat);

    auto* box = new QDialogButtonBox(this);
    defaults_ = box->addButton(tr("標準に戻す"), QDialogButtonBox::ResetRole);
    defaults_->setObjectName(QStringLiteral("defaults"));
    defaults_->setAutoDefault(false);
    QPushButton* close = box->addButton(tr("閉じる"), QDialogButtonBox::AcceptRole);
    close->setAutoDefault(false);
    connect(defaults_, &QPushButton::clicked, this, &KeyBindingDialog::restoreDefaults);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(box);
    showKeys();
    showRepeat();
}

// Shows a timing from outside without sending repeatChanged.
void KeyBindingDialog::setRepeat(std::optional<options::KeyRepeatTiming> repeat) {
    repeat_ = repeat;
    showRepeat();
}

void KeyBindingDialog::showRepeat() {
    // Without these blockers, setChecked and setValue would call takeRepeat and send repeatChanged
    // again.
    const QSignalBlocker quietBox(ownRepeat_), quietDelay(delay_), quietRate(rate_);
    // With no timing of its own, the spins show the quick defaults, greyed out.
    const options::KeyRepeatTiming shown = repeat_.value_or(options::kQuickRepeat);
    ownRepeat_->setChecked(repeat_.has_value());
    delay_->setValue(shown.delayMs);
    rate_->setValue(shown.rateMs);
    delay_->setEnabled(repeat_.has_value());
    rate_->setEnabled(repeat_.has_value());
}

void KeyBindingDialog::takeRepeat() {
    std::optional<options::KeyRepeatTiming> chosen;
    if (ownRepeat_->isChecked()) chosen = options::KeyRepeatTiming{delay_->value(), rate_->value()};
    // Unchecking the box gives nothing, which differs from any timing, so the spins are greyed and
    // repeatChanged carries nothing. An unchanged result sends nothing.
    if (chosen == repeat_) return;
    repeat_ = chosen;
    showRepeat();
    emit repeatChanged(repeat_);
}

void KeyBindingDialog::showKeys() {
    for (int i = 0; i < kKeyActionCount; ++i) {
        const bool isWaiting = waiting_ && static_cast<int>(*waiting_) == i;
        buttons_[i]->setText(isWaiting ? QStringLiteral("…") : keyLabel(bindings_.keys[i]));
        // The button says its action too, not its key alone.
        buttons_[i]->setAccessibleName(
            tr("%1: %2").arg(actionLabel(static_cast<KeyAction>(i)),
                             isWaiting ? tr("キーを待っています") : keyLabel(bindings_.keys[i])));
    }
    hint_->setText(waiting_ ? waitingHint() : hint());
}

void KeyBindingDialog::wait(KeyAction action) {
    // The filter is installed once; clicking another action while waiting only changes which
    // action waits.
    if (!waiting_) qApp->installEventFilter(this);
    waiting_ = action;
    showKeys();
}

void KeyBindingDialog::stopWaiting() {
    // The filter is removed only if it was installed, so when not waiting this call just resets.
    if (waiting_) qApp->removeEventFilter(this);
    waiting_.reset();
}

void KeyBindingDialog::done(int result) {
    // Any way of closing ends the wait, so the filter does not outlive the dialog's use.
    stopWaiting();
    QDialog::done(result);
}

// While an action waits for its key, every key meant for this window comes
// here before the widget that has the focus sees it (a button would take
// Space as a click and the arrows and Tab as focus moves): the key is taken,
// and nothing else happens with it.
bool KeyBindingDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events, and every event while nothing waits, go on as usual.
    if (!waiting_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys meant for other windows pass through.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    event->accept();
    // Only a first press of a key that is not a bare modifier is taken. Releases, repeats and a
    // lone Shift or Ctrl are swallowed, and the wait goes on.
    if (type == QEvent::KeyPress && !key->isAutoRepeat() && !isModifierOnly(key->key())) take(key->keyCombination());
    return true;
}

void KeyBindingDialog::take(QKeyCombination key) {
    // Read before stopWaiting() clears it.
    const KeyAction action = *waiting_;
    stopWaiting();
    // Escape cancels the wait and leaves the binding as it was.
    if (key.key() == Qt::Key_Escape) {
        showKeys();
        return;
    }
    if (const auto conflict = keyConflict(action, key, bindings_)) {
        showKeys();
        // The binding stays unchanged and the clash is reported through showMessage_.
        showMessage_(this, tr("%1 は %2 に使われているので、「%3」には使えません。")
                               .arg(keyLabel(key), *conflict, actionLabel(action)));
        return;
    }
    // The keypad flag is dropped; the other modifiers are kept with the key.
    bindings_.set(action, QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    showKeys();
    emit bindingsChanged(bindings_);
}

void KeyBindingDialog::restoreDefaults() {
    stopWaiting();
    bindings_ = KeyBindings::defaults();
    showKeys();
    emit bindingsChanged(bindings_);
    // Bindings are always sent; the timing is sent only when it was not already the quick default.
    if (repeat_ != options::kQuickRepeat) {
        repeat_ = options::kQuickRepeat;
        showRepeat();
        emit repeatChanged(repeat_);
    }
}

}  // namespace zuneko::dialogs
