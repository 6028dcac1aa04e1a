#include "OptionsMenu.h"

#include <QAction>
#include <QActionGroup>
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
    buildPracticeMenu();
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
        const options::Options before = options_;
        options_.*option = on;
        write(before);
        if (changed) emit(this->*changed)(on);
    });
    return action;
}

// 切 or a floor: the speed-up of the games started from now on stops at the
// floor, and those games are practice, kept out of the rankings. A game
// under way keeps the floor that it began with.
void OptionsMenu::buildPracticeMenu() {
    QMenu* practice = menu_->addMenu(tr("練習モード(&P)"));
    practice->setObjectName(QStringLiteral("practice"));
    practice->setToolTipsVisible(true);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int floor = 0; floor <= kPracticeFloorHighest;
         floor = floor == 0 ? kPracticeFloorLowest : floor + kPracticeFloorStep) {
        QAction* action =
            practice->addAction(floor == 0 ? tr("切（ランキングに記録）") : tr("%1 ms より速くしない").arg(floor));
        action->setObjectName(QStringLiteral("practiceFloor%1").arg(floor));
        action->setCheckable(true);
        action->setToolTip(tr("次のゲームから有効。練習のゲームはランキングに記録されません。"));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, floor] {
            if (options_.practiceFloor == floor) return;
            const options::Options before = options_;
            options_.practiceFloor = floor;
            write(before);
        });
        practiceFloors_ << action;
    }
    markPracticeFloor();
}

void OptionsMenu::markPracticeFloor() {
    const QString marked = QStringLiteral("practiceFloor%1").arg(options_.practiceFloor);
    for (QAction* action : practiceFloors_) action->setChecked(action->objectName() == marked);
}

QAction* OptionsMenu::item(const QString& name) const {
    for (QAction* each : {sound_, guide_, fullScreen_, keepGame_, keys_})
        if (each->objectName() == name) return each;
    for (QAction* each : practiceFloors_)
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
    markPracticeFloor();
}

void OptionsMenu::editKeys() {
    if (beforeDialog_) beforeDialog_();
    KeyBindingDialog dialog(bindings_, &window_);
    dialog.setMessageShower(showMessage_);
    connect(&dialog, &KeyBindingDialog::bindingsChanged, this, [this](const KeyBindings& changed) {
        const options::Options before = options_;
        bindings_ = changed;
        storeBindings(bindings_, options_);
        write(before);
    });
    runModal_(dialog);
}

// The change holds for this run even when the file cannot take it. Only a
// write that failed says so in a box; a file that is not one to write (too
// large, unreadable, its lock in the way) was told on standard error, and the
// window goes on answering.
void OptionsMenu::write(const options::Options& before) {
    if (options::writeOptionChanges(before, options_) != options::OptionsWrite::Failed) return;
    showMessage_(&window_, QStringLiteral("オプションを %1 に保存できません。\n"
                                          "変更はこの回のゲームの間だけ有効です。")
                               .arg(QString::fromLatin1(options::kOptionsFileName)));
}

}  // namespace zuneko::ui
