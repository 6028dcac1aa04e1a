/*
 * Builds the About window as a tool window whose title bar offers only a close button. It holds an
 * O.K button that accepts it, the program's icon, the version in the dialog font, and three more
 * lines in the default font, each placed at the coordinates its placement call is given.
 */
#include "AboutBox.h"

#include "DialogFont.h"
#include "AppPictures.h"
#include "TwipsPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace zuneko::dialogs {

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    // The window's caption of old; the English one says what the window is.
    setWindowTitle(tr("Form2"));
    placeWindow(this, 2820, 2445, 4275, 1440);

    auto* command1 = new QPushButton(tr("O.K"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    placeControl(command1, 3120, 120, 975, 375);
    // Enter presses O.K, which accepts and closes the dialog.
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    // The icon at its own size; the label keeps the picture it was given.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(iconPicture());
    placeLabel(picture1, 120, 120);

    // The version macro is joined to the literal at compile time, so it must expand to a string
    // literal.
    auto* label2 = new QLabel(QStringLiteral("zuneko " ZUNEKO_VERSION_SHOWN), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFont(dialogFont());
    placeLabel(label2, 840, 120);

    const struct {
        const char* name;
        QString text;
        int left, top;
    } lines[] = {
        {"Label3", tr("2026年12月 作成"), 1200, 480},
        {"Label1", tr("作: zuneko 開発チーム"), 480, 960},
        {"Label4", tr("連絡先: ReadMe.html"), 1200, 1200},
    };
    for (const auto& line : lines) {
        auto* label = new QLabel(line.text, this);
        label->setObjectName(QLatin1String(line.name));
        placeLabel(label, line.left, line.top);
    }
}

}  // namespace zuneko::dialogs
