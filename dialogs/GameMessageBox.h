#pragma once
#include <QString>

class QMessageBox;
class QWidget;

namespace zuneko::dialogs {

// Every message of the game comes in the same box: titled "zuneko", with the
// text and an OK button, without an icon. The box belongs to `parent`.
QMessageBox* newMessageBox(QWidget* parent, const QString& text);

}  // namespace zuneko::dialogs
