/*
 * Shows a newMessageBox box modally; unique_ptr deletes it once exec returns.
 */
#include "ModalRunner.h"

#include <QMessageBox>
#include <memory>

#include "GameMessageBox.h"

namespace zuneko::dialogs {

void showMessage(QWidget* parent, const QString& text) {
    std::unique_ptr<QMessageBox> box(dialogs::newMessageBox(parent, text));
    box->exec();
}

}  // namespace zuneko::dialogs
