#include "IntervalDialog.h"

#include "DialogFont.h"
#include "GameMessageBox.h"
#include "IntervalText.h"
#include "TwipsPlacement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace zuneko::dialogs {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeControl(b, 2640, top, 1215, 375);
    return b;
}

// What the player typed, as the conversion reads it: full-width digits and
// signs, which a Japanese input method easily gives, count as their ASCII
// forms.
std::string plainText(const QString& text) { return text.normalized(QString::NormalizationForm_KC).toStdString(); }

QString refusalText(IntervalRefusal refusal) {
    switch (refusal) {
    case IntervalRefusal::Negative:
        return QCoreApplication::translate("zuneko::dialogs::IntervalDialog",
                                           "間隔にマイナスの値は使えません。\n"
                                           "0 以上の秒数を数字で入力してください（標準は 0.03）。");
    case IntervalRefusal::TooLong:
        return IntervalDialog::tr(
            "間隔は 5 秒までです。それより長いと、着地のたびに盤面が長く止まったままになります。\n"
            "0 から 5 までの秒数を入力してください（標準は 0.03）。");
    case IntervalRefusal::NotANumber: break;
    }
    return QCoreApplication::translate("zuneko::dialogs::IntervalDialog",
                                       "秒数として読めません。\n"
                                       "0 以上の秒数を数字だけで入力してください（例: 0.03）。");
}

}  // namespace

IntervalDialog::IntervalDialog(std::int32_t animInterval, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("移動間隔の設定"));
    placeWindow(this, 4335, 2820, 3885, 1545);

    auto* ok = button(this, "Command1", tr("O.K"), 120);
    auto* cancel = button(this, "Command2", QStringLiteral("Cancel"), 600);
    auto* standard = button(this, "Command3", tr("標準"), 1080);
    ok->setDefault(true);

    text1_ = new QLineEdit(QString::fromStdString(intervalText(animInterval)), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text1_->setFont(dialogFont());
    text1_->setAccessibleName(tr("移動間隔（秒/ｺﾏ）"));
    placeControl(text1_, 240, 480, 1215, 420);

    auto* label1 = new QLabel(tr("秒/ｺﾏ"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(dialogFont());
    placeLabel(label1, 1560, 600);

    connect(ok, &QPushButton::clicked, this, [this] {
        const IntervalReading reading = readInterval(plainText(text1_->text()));
        if (reading.refusal) {
            refuse(*reading.refusal);
            return;
        }
        chosen_ = reading.milliseconds;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(standard, &QPushButton::clicked, this, [this] { text1_->setText(QStringLiteral("0.03")); });

    text1_->setFocus();
    text1_->selectAll();
}

// The text is left as typed, so the player can correct it; nothing is stored.
void IntervalDialog::refuse(IntervalRefusal refusal) {
    QMessageBox* box = newMessageBox(this, refusalText(refusal));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Back to the box with the text selected; activated anew, as without a
    // window manager the focus would not come back by itself.
    connect(box, &QMessageBox::finished, this, [this] {
        activateWindow();
        text1_->setFocus();
        text1_->selectAll();
    });
    box->open();
}

}  // namespace zuneko::dialogs
