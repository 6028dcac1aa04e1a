/*
 * Returns the box unshown; the caller opens or runs it and may set it to delete itself on close.
 */
#include "GameMessageBox.h"

#include <QMessageBox>

namespace zuneko::dialogs {

QMessageBox* newMessageBox(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("zuneko"), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("message"));
    return box;
}

}  // namespace zuneko::dialogs
