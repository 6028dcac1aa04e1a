#include "NameEntryWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "RankingWindow.h"
#include "Rankings.h"
#include "DialogFont.h"
#include "TwipsPlacement.h"

namespace zuneko::ui {

NameEntryWindow::NameEntryWindow(char levelDigit, std::int64_t score, std::int64_t erased, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      levelDigit_(levelDigit),
      score_(score),
      erased_(erased) {
    setWindowTitle(QStringLiteral("Form4"));
    dialogs::placeWindow(this, 1560, 2805, 6780, 945);

    auto* label1 = new QLabel(QStringLiteral("記録が出ました。お名前を入力願います"), this);
    dialogs::placeControl(label1, 360, 120, 3135, 255);
    label1->resize(label1->sizeHint().expandedTo(label1->size()));  // the whole sentence, whatever the font

    text1_ = new QLineEdit(this);
    text1_->setFont(dialogs::dialogFont());
    dialogs::placeControl(text1_, 600, 360, 3255, 420);

    command1_ = new QPushButton(QStringLiteral("O.K"), this);
    dialogs::placeControl(command1_, 4440, 480, 2055, 375);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &NameEntryWindow::enter);

    // Keys go to the box or the button, and reach the window only through them.
    text1_->installEventFilter(this);
    command1_->installEventFilter(this);
}

void NameEntryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();  // the close box is the way out
        return;
    }
    QDialog::keyPressEvent(event);
}

void NameEntryWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) hadKeys_ = true;
}

// A key held down when the window came up repeats as pairs of a release and
// a press with the same time stamp; the toolkit does not always mark them as
// repeats, so the time stamps decide. A press counts when the window has had
// the keys, and it is not such a repeat of a key first pressed elsewhere.
bool NameEntryWindow::heldFromBefore(const QKeyEvent& event) {
    const int key = event.key();
    if (event.type() == QEvent::KeyRelease) {
        lastRelease_[key] = event.timestamp();
        return false;
    }
    if (!hadKeys_) return true;  // queued for the game before the window came up
    if (pressedHere_.contains(key)) return false;
    const auto released = lastRelease_.constFind(key);
    if (event.isAutoRepeat() || (released != lastRelease_.cend() && *released == event.timestamp())) return true;
    pressedHere_.insert(key);
    return false;
}

bool NameEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && heldFromBefore(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void NameEntryWindow::enter() {
    const storage::NameEntryResult result =
        storage::enterName(levelDigit_, text1_->text().toStdString(), score_, erased_, dir_);
    if (result.outcome != storage::NameEntryResult::Outcome::Entered) {
        QString text = QString::fromStdString(result.message);
        if (text.isEmpty()) text = QStringLiteral("記録を書き込めませんでした");
        showMessage_(this, text);
        // The window stays open with the name selected, so that it can be
        // changed or tried again at once; activated anew, as without a window
        // manager the keys would not come back to it by themselves.
        activateWindow();
        text1_->setFocus(Qt::OtherFocusReason);
        text1_->selectAll();
        return;
    }
    recorded_ = true;
    hide();
    RankingWindow form3(result.table, parentWidget());
    form3.markEntered(result.place - 1);
    runModal_(form3);
    accept();
}

}  // namespace zuneko::ui
