#pragma once
#include <QDialog>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace zuneko::dialogs {

// Form1: the settle interval in seconds per frame. exec() returns; then
// chosenInterval() holds the new animInterval in ms when O.K stored one.
class IntervalDialog : public QDialog {
    Q_OBJECT
public:
    explicit IntervalDialog(std::int32_t animInterval, QWidget* parent = nullptr);
    std::optional<std::int32_t> chosenInterval() const { return chosen_; }
    QLineEdit* textBox() const { return text1_; }  // the seconds per frame, for tests

private:
    QLineEdit* text1_ = nullptr;
    std::optional<std::int32_t> chosen_;
};

}  // namespace zuneko::dialogs
