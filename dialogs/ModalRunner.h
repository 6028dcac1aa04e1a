#pragma once
#include <QDialog>
#include <QString>
#include <functional>

namespace zuneko::dialogs {

// How a window shows another one modally, and how it shows a message; tests
// put their own in place of the blocking defaults.
using ModalRunner = std::function<int(QDialog&)>;
using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

inline int runModal(QDialog& dialog) { return dialog.exec(); }
void showMessage(QWidget* parent, const QString& text);  // a box titled "zuneko" with an OK button

}  // namespace zuneko::dialogs
