#pragma once
#include <QDialog>
#include <cstdint>
#include <optional>

#include "IntervalText.h"

class QLineEdit;

namespace zuneko::dialogs {

// Form1: the settle interval in seconds per frame. exec() returns; then
// chosenInterval() holds the new animInterval in ms when O.K stored one. O.K
// takes only a number of seconds from 0 up; other text is refused with a
// message, and the dialog stays open with it.
class IntervalDialog : public QDialog {
    Q_OBJECT
public:
    explicit IntervalDialog(std::int32_t animInterval, QWidget* parent = nullptr);
    std::optional<std::int32_t> chosenInterval() const { return chosen_; }
    QLineEdit* textBox() const { return text1_; }  // the seconds per frame, for tests

private:
    // Says why the text is not taken; the dialog stays open.
    void refuse(IntervalRefusal refusal);

    QLineEdit* text1_ = nullptr;
    std::optional<std::int32_t> chosen_;
};

}  // namespace zuneko::dialogs
