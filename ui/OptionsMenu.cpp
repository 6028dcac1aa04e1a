#include "OptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "KeyBindingDialog.h"

namespace zuneko::ui {

OptionsMenu::OptionsMenu(QMenuBar& menuBar, QWidget& window) : QObject(&window), window_(window) {
    menu_ = menuBar.addMenu(QStringLiteral("オプション(&O)"));
    menu_->setObjectName(QStringLiteral("options"));
    sound_ = checkItem("sound", "効果音(&S)", &options::Options::sound, &OptionsMenu::soundChanged);
    guide_ =
        checkItem("landingGuide", "落下位置ガイド(&G)", &options::Options::landingGuide, &OptionsMenu::guideChanged);
    fullScreen_ =
        checkItem("fullScreen", "全画面表示(&F)", &options::Options::fullScreen, &OptionsMenu::fullScreenChanged);
    fullScreen_->setShortcut(Qt::Key_F11);
    keepGame_ = checkItem("keepGame", QT_TRANSLATE_NOOP("zuneko::ui::OptionsMenu", "終了時にゲームを残す(&R)"),
                          &options::Options::keepGame, nullptr);
    for (QAction* check : {sound_, guide_, fullScreen_, keepGame_}) menu_->addAction(check);
    menu_->addSeparator();
    keys_ = menu_->addAction(QStringLiteral("キー設定(&K)..."));
    keys_->setObjectName(QStringLiteral("keys"));
    connect(keys_, &QAction::triggered, this, &OptionsMenu::editKeys);
}

QAction* OptionsMenu::checkItem(const char* name, const char* caption, bool options::Options::*option,
                                void (OptionsMenu::*changed)(bool)) {
    auto* action = new QAction(QString::fromUtf8(caption), &window_);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(options_.*option);
    connect(action, &QAction::toggled, this, [this, option, changed](bool on) {
        if (options_.*option == on) return;
        options_.*option = on;
        write();
        if (changed) emit(this->*changed)(on);
    });
    return action;
}

QAction* OptionsMenu::item(const QString& name) const {
    for (QAction* each : {sound_, guide_, fullScreen_, keepGame_, keys_})
        if (each->objectName() == name) return each;
    return nullptr;
}

void OptionsMenu::load() {
    options_ = options::loadOptions();
    bindings_ = bindingsFromOptions(options_, options::optionsPath().string());
    // Marked without a write: the file already says so.
    for (auto [action, on] : {std::pair{sound_, options_.sound}, std::pair{guide_, options_.landingGuide},
                              std::pair{fullScreen_, options_.fullScreen}, std::pair{keepGame_, options_.keepGame}}) {
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
}

void OptionsMenu::editKeys() {
    if (beforeDialog_) beforeDialog_();
    KeyBindingDialog dialog(bindings_, &window_);
    dialog.setMessageShower(showMessage_);
    connect(&dialog, &KeyBindingDialog::bindingsChanged, this, [this](const KeyBindings& changed) {
        bindings_ = changed;
        storeBindings(bindings_, options_);
        write();
        emit bindingsChanged();
    });
    runModal_(dialog);
}

// The change holds for this run even when the file cannot take it.
void OptionsMenu::write() {
    if (options::writeOptions(options_) == options::OptionsWrite::Written) return;
    showMessage_(&window_, QStringLiteral("オプションを %1 に保存できません。\n"
                                          "変更はこの回のゲームの間だけ有効です。")
                               .arg(QString::fromLatin1(options::kOptionsFileName)));
}

}  // namespace zuneko::ui
