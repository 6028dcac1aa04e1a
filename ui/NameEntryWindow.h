#pragma once
#include <QDialog>
#include <QHash>
#include <QSet>
#include <cstdint>
#include <filesystem>

#include "ModalRunner.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace zuneko::ui {

// Form4: asks the name for a score that earned a place. O.K records it in
// the level's ranking file and shows the table; a refused name gets a message
// and the window stays open. Closing the window records nothing; Escape does
// not close it, so a record is never thrown away by a stray key.
//
// The window opens in the middle of play, often with a game key still held:
// only keys pressed once the window has the keys count, and a key's
// auto-repeat only when its first press came to this window.
class NameEntryWindow : public QDialog {
    Q_OBJECT
public:
    NameEntryWindow(char levelDigit, std::int64_t score, std::int64_t erased, QWidget* parent = nullptr);

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    void setMessageShower(MessageShower shower) { showMessage_ = std::move(shower); }
    void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }

    QLineEdit* textBox() const { return text1_; }        // the name box
    QPushButton* okButton() const { return command1_; }  // "O.K": records the name
    bool recorded() const { return recorded_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    // Whether a key event belongs to a key pressed before the window had the keys.
    bool heldFromBefore(const QKeyEvent& event);

    char levelDigit_;
    std::int64_t score_;
    std::int64_t erased_;
    std::filesystem::path dir_;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    ModalRunner runModal_ = &zuneko::ui::runModal;
    MessageShower showMessage_ = &zuneko::ui::showMessage;
    bool recorded_ = false;
    bool hadKeys_ = false;        // the window has been active at least once
    QSet<int> pressedHere_;       // keys whose first press came to this window
    QHash<int, quint64> lastRelease_;  // time stamp of each key's last release
};

}  // namespace zuneko::ui
