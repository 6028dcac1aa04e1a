#pragma once
#include <QList>
#include <QObject>
#include <functional>

#include "KeyBindings.h"
#include "ModalRunner.h"
#include "Options.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zuneko::ui {

// The menu "環境設定(&O)" (the player's options; not 設定 ▸ オプション（&O）) after the game's own menus: sound, the
// landing guide, full screen and the kept game as check items, the practice mode's floor as a submenu of choices (for
// the games that start from then on), the key-binding window, the key repeat as a submenu of choices (the desktop's,
// the game's quick one, or the player's own delay and rate, set in the key-binding window), and the language, which
// holds from the next start. Every change is written to zuneko-options.ini
// at once; sound, the guide, full screen and the key repeat are told to the
// window by the signals, the keys are read through bindings() at each key
// press, the practice floor and the kept game through options() as a game
// starts and as the program ends.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    OptionsMenu(QMenuBar& menuBar, QWidget& window);

    // Reads the options file of the current folder and marks the items.
    void load();
    const options::Options& options() const { return options_; }
    const dialogs::KeyBindings& bindings() const { return bindings_; }
    // The item by name: "sound", "landingGuide", "fullScreen", "keepGame",
    // "keys", the practice mode's "practiceFloor0" (off), "practiceFloor40"
    // ... "practiceFloor100", the key repeat's "repeatSystem", "repeatQuick",
    // "repeatOwn", and "language" (the submenu's), "ja", "en".
    QAction* item(const QString& name) const;
    QMenu* menu() const { return menu_; }

    void setModalRunner(dialogs::ModalRunner runner) { runModal_ = std::move(runner); }
    void setMessageShower(dialogs::MessageShower shower) { showMessage_ = std::move(shower); }
    // Runs before the key-binding window opens (a running game pauses).
    void setBeforeDialog(std::function<void()> before) { beforeDialog_ = std::move(before); }

signals:
    void soundChanged(bool on);
    void cuesChanged(bool on);
    void guideChanged(bool on);
    void fullScreenChanged(bool on);
    void repeatChanged();

private:
    // `changed` may be null: the option is read where it is needed.
    QAction* checkItem(const char* name, const QString& caption, bool options::Options::*option,
                       void (OptionsMenu::*changed)(bool));
    void editKeys();
    void buildPracticeMenu();
    void markPracticeFloor();
    void buildRepeatMenu();
    void markRepeat();
    void chooseRepeat(std::optional<options::KeyRepeatTiming> repeat);
    void chooseLanguage(options::Language language);
    void markLanguage();
    // The options edited, then written (write).
    void change(const std::function<void(options::Options&)>& edit);
    void write(const options::Options& before);

    QWidget& window_;
    QMenu* menu_ = nullptr;
    options::Options options_;
    dialogs::KeyBindings bindings_ = dialogs::KeyBindings::defaults();
    QAction* sound_ = nullptr;
    QAction* cues_ = nullptr;  // the sound cues
    QAction* guide_ = nullptr;
    QAction* fullScreen_ = nullptr;
    QAction* keepGame_ = nullptr;
    QAction* keys_ = nullptr;
    QList<QAction*> practiceFloors_;  // 切, then each floor
    QAction* repeatSystem_ = nullptr;
    QAction* repeatQuick_ = nullptr;
    QAction* repeatOwn_ = nullptr;
    QAction* language_ = nullptr;
    QAction* japanese_ = nullptr;
    QAction* english_ = nullptr;
    dialogs::ModalRunner runModal_ = &dialogs::runModal;
    dialogs::MessageShower showMessage_ = &dialogs::showMessage;
    std::function<void()> beforeDialog_;
};

}  // namespace zuneko::ui
