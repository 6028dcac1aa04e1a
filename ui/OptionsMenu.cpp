#include "OptionsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "KeyBindingDialog.h"
#include "MenuShortcuts.h"

namespace zuneko::ui {

OptionsMenu::OptionsMenu(QMenuBar& menuBar, QWidget& window) : QObject(&window), window_(window) {
    menu_ = menuBar.addMenu(tr("環境設定(&O)"));
    menu_->setObjectName(QStringLiteral("options"));
    sound_ = checkItem("sound", tr("効果音(&S)"), &options::Options::sound, &OptionsMenu::soundChanged);
    cues_ = checkItem("soundCues", tr("音で知らせる(&C)"), &options::Options::soundCues, &OptionsMenu::cuesChanged);
    cues_->setToolTip(tr("移動・回転・着地・連鎖などを短い音で知らせます（効果音が入のとき）。"));
    guide_ = checkItem("landingGuide", tr("落下位置ガイド(&G)"), &options::Options::landingGuide,
                       &OptionsMenu::guideChanged);
    fullScreen_ =
        checkItem("fullScreen", tr("全画面表示(&F)"), &options::Options::fullScreen, &OptionsMenu::fullScreenChanged);
    dialogs::setMenuShortcut(*fullScreen_);
    keepGame_ = checkItem("keepGame", tr("終了時にゲームを残す(&R)"), &options::Options::keepGame, nullptr);
    for (QAction* check : {sound_, cues_, guide_, fullScreen_, keepGame_}) menu_->addAction(check);
    buildPracticeMenu();
    menu_->addSeparator();
    keys_ = menu_->addAction(tr("キー設定(&K)..."));
    keys_->setObjectName(QStringLiteral("keys"));
    connect(keys_, &QAction::triggered, this, &OptionsMenu::editKeys);
    buildRepeatMenu();

    // The language's caption and its choices read the same in either
    // language: whoever cannot read the one finds the other.
    QMenu* language = menu_->addMenu(QStringLiteral("言語 / &Language"));
    language->setObjectName(QStringLiteral("languageMenu"));
    language_ = language->menuAction();
    language_->setObjectName(QStringLiteral("language"));
    auto* choices = new QActionGroup(language);
    japanese_ = language->addAction(QStringLiteral("日本語"));
    japanese_->setObjectName(QStringLiteral("ja"));
    english_ = language->addAction(QStringLiteral("English"));
    english_->setObjectName(QStringLiteral("en"));
    for (QAction* choice : {japanese_, english_}) {
        choice->setCheckable(true);
        choices->addAction(choice);
    }
    markLanguage();
    connect(japanese_, &QAction::triggered, this, [this] { chooseLanguage(options::Language::ja); });
    connect(english_, &QAction::triggered, this, [this] { chooseLanguage(options::Language::en); });
}

QAction* OptionsMenu::checkItem(const char* name, const QString& caption, bool options::Options::*option,
                                void (OptionsMenu::*changed)(bool)) {
    auto* action = new QAction(caption, &window_);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(options_.*option);
    connect(action, &QAction::toggled, this, [this, option, changed](bool on) {
        if (options_.*option == on) return;
        change([&](options::Options& o) { o.*option = on; });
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
            change([floor](options::Options& o) { o.practiceFloor = floor; });
        });
        practiceFloors_ << action;
    }
    markPracticeFloor();
}

void OptionsMenu::markPracticeFloor() {
    const QString marked = QStringLiteral("practiceFloor%1").arg(options_.practiceFloor);
    for (QAction* action : practiceFloors_) action->setChecked(action->objectName() == marked);
}

// The key repeat beside the key window: the desktop's, the game's quick
// one, or the player's own delay and rate, which the key window sets (the
// item opens it). A held key moves at the chosen pace from the next press.
void OptionsMenu::buildRepeatMenu() {
    QMenu* repeat = menu_->addMenu(tr("キーリピート(&E)"));
    repeat->setObjectName(QStringLiteral("repeat"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    const auto choice = [&](const char* name, const QString& caption) {
        QAction* action = repeat->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        group->addAction(action);
        return action;
    };
    repeatSystem_ = choice("repeatSystem", tr("デスクトップに従う(&D)"));
    repeatQuick_ = choice(
        "repeatQuick",
        tr("速い（%1 ms の後 %2 ms ごと）(&Q)").arg(options::kQuickRepeat.delayMs).arg(options::kQuickRepeat.rateMs));
    repeatOwn_ = choice("repeatOwn", tr("自分で決める(&O)..."));
    connect(repeatSystem_, &QAction::triggered, this, [this] { chooseRepeat(std::nullopt); });
    connect(repeatQuick_, &QAction::triggered, this, [this] { chooseRepeat(options::kQuickRepeat); });
    connect(repeatOwn_, &QAction::triggered, this, [this] {
        markRepeat();  // marked once the key window has set a timing of the player's own
        editKeys();
    });
    markRepeat();
}

void OptionsMenu::markRepeat() {
    const auto& repeat = options_.repeat;
    repeatSystem_->setChecked(!repeat);
    repeatQuick_->setChecked(repeat == options::kQuickRepeat);
    repeatOwn_->setChecked(repeat && repeat != options::kQuickRepeat);
}

void OptionsMenu::chooseRepeat(std::optional<options::KeyRepeatTiming> repeat) {
    if (options_.repeat != repeat) {
        change([&repeat](options::Options& o) { o.repeat = repeat; });
        emit repeatChanged();
    }
    markRepeat();
}

QAction* OptionsMenu::item(const QString& name) const {
    for (QAction* each : {sound_, cues_, guide_, fullScreen_, keepGame_, keys_, repeatSystem_, repeatQuick_, repeatOwn_,
                          language_, japanese_, english_})
        if (each->objectName() == name) return each;
    for (QAction* each : practiceFloors_)
        if (each->objectName() == name) return each;
    return nullptr;
}

void OptionsMenu::load() {
    options_ = options::loadOptions();
    bindings_ = dialogs::bindingsFromOptions(options_, options::optionsPath().string());
    // Marked without a write: the file already says so.
    for (auto [action, on] : {std::pair{sound_, options_.sound}, std::pair{cues_, options_.soundCues},
                              std::pair{guide_, options_.landingGuide}, std::pair{fullScreen_, options_.fullScreen},
                              std::pair{keepGame_, options_.keepGame}}) {
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
    markLanguage();
    markPracticeFloor();
    markRepeat();
}

void OptionsMenu::markLanguage() {
    japanese_->setChecked(options_.language == options::Language::ja);
    english_->setChecked(options_.language == options::Language::en);
}

// The texts are put in place as the windows are made, so a new language
// holds from the next start; the message says so in both languages.
void OptionsMenu::chooseLanguage(options::Language language) {
    markLanguage();
    if (options_.language == language) return;
    change([language](options::Options& o) { o.language = language; });
    markLanguage();
    showMessage_(&window_, QStringLiteral("言語は次の起動から変わります。\n"
                                          "The language changes the next time zuneko starts."));
}

void OptionsMenu::editKeys() {
    if (beforeDialog_) beforeDialog_();
    dialogs::KeyBindingDialog dialog(bindings_, &window_);
    dialog.setRepeat(options_.repeat);
    dialog.setMessageShower(showMessage_);
    connect(&dialog, &dialogs::KeyBindingDialog::repeatChanged, this,
            [this](std::optional<options::KeyRepeatTiming> repeat) {
                change([&repeat](options::Options& o) { o.repeat = repeat; });
                markRepeat();
                emit repeatChanged();
            });
    connect(&dialog, &dialogs::KeyBindingDialog::bindingsChanged, this, [this](const dialogs::KeyBindings& changed) {
        bindings_ = changed;
        change([this](options::Options& o) { dialogs::storeBindings(bindings_, o); });
    });
    runModal_(dialog);
}

void OptionsMenu::change(const std::function<void(options::Options&)>& edit) {
    const options::Options before = options_;
    edit(options_);
    write(before);
}

// The change holds for this run even when the file cannot take it. Only a
// write that failed says so in a box; a file that is not one to write (too
// large, unreadable, its lock in the way) was told on standard error, and the
// window goes on answering.
void OptionsMenu::write(const options::Options& before) {
    if (options::writeOptionChanges(before, options_) != options::OptionsWrite::Failed) return;
    showMessage_(&window_, tr("オプションを %1 に保存できません。\n"
                              "変更はこの回のゲームの間だけ有効です。")
                               .arg(QString::fromLatin1(options::kOptionsFileName)));
}

}  // namespace zuneko::ui
