#pragma once
#include <QDialog>

namespace zuneko::dialogs {

// Form2: the About box with the icon, the version and three lines of credit.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace zuneko::dialogs
