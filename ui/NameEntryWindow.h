#pragma once
#include <QDialog>
#include <cstdint>
#include <filesystem>

#include "ModalRunner.h"

class QLineEdit;
class QPushButton;

namespace zuneko::ui {

// Form4: asks the name for a score that earned a place. O.K records it in
// the level's ranking file and shows the table; a refused name gets a message
// and the window stays open. Closing the window records nothing.
class NameEntryWindow : public QDialog {
    Q_OBJECT
public:
    NameEntryWindow(char levelDigit, std::int64_t score, std::int64_t erased, QWidget* parent = nullptr);

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    void setMessageShower(MessageShower shower) { showMessage_ = std::move(shower); }
    void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }

    QLineEdit* textBox() const { return text1_; }      // Text1
    QPushButton* okButton() const { return command1_; }  // Command1
    bool recorded() const { return recorded_; }

private:
    void enter();

    char levelDigit_;
    std::int64_t score_;
    std::int64_t erased_;
    std::filesystem::path dir_;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    ModalRunner runModal_ = &zuneko::ui::runModal;
    MessageShower showMessage_ = &zuneko::ui::showMessage;
    bool recorded_ = false;
};

}  // namespace zuneko::ui
