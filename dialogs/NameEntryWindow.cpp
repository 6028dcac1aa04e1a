#include "NameEntryWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QPushButton>

#include "DialogFont.h"
#include "EntryMessage.h"
#include "RankingWindow.h"
#include "PlayText.h"
#include "TwipsPlacement.h"

namespace zuneko::dialogs {

namespace {

const char* const kPrompt =
    QT_TRANSLATE_NOOP("zuneko::dialogs::NameEntryWindow", "記録が出ました。お名前を入力願います");
const char* const kWaiting =
    QT_TRANSLATE_NOOP("zuneko::dialogs::NameEntryWindow", "ほかの zuneko が書き込み中です。お待ちください…");

// Short enough that the wait ends soon after the other copy lets go; the
// window goes on answering in between.
constexpr int kLockRetryMs = 25;

}  // namespace

NameEntryWindow::NameEntryWindow(char levelDigit, std::int64_t score, std::int64_t erased, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      levelDigit_(levelDigit),
      score_(score),
      erased_(erased) {
    // The window's caption of old; the English one says what the window asks.
    setWindowTitle(tr("Form4"));
    placeWindow(this, 1560, 2805, 6780, 945);

    prompt_ = new QLabel(tr(kPrompt), this);
    prompt_->setObjectName(QStringLiteral("Label1"));
    placeControl(prompt_, 360, 120, 3135, 255);
    prompt_->resize(prompt_->sizeHint().expandedTo(prompt_->size()));  // the whole sentence, whatever the font

    text1_ = new QLineEdit(this);
    text1_->setFont(dialogFont());
    text1_->setAccessibleName(tr("名前"));
    prompt_->setBuddy(text1_);
    placeControl(text1_, 600, 360, 3255, 420);

    command1_ = new QPushButton(tr("O.K"), this);
    placeControl(command1_, 4440, 480, 2055, 375);
    command1_->setDefault(true);
    command1_->setAccessibleName(tr("登録"));
    connect(command1_, &QPushButton::clicked, this, &NameEntryWindow::enter);

    lockRetry_.setInterval(kLockRetryMs);
    connect(&lockRetry_, &QTimer::timeout, this, &NameEntryWindow::retryLock);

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

void NameEntryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) shownAt_ = clock_();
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
    if (!hadKeys_) return true;                         // queued for the game before the window came up
    if (clock_() - shownAt_ < kQuietTime) return true;  // most likely meant for the game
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
    if (lock_) return;  // already waiting for another copy
    storage::NameEntryResult checked;
    checked.problem = storage::checkName(text1_->text().toStdString(), &checked.badChar);
    if (checked.problem != storage::EntryProblem::None) {
        showProblem(checked);
        return;
    }
    lock_ = std::make_unique<storage::FileLock>(storage::rankingLockFile(levelDigit_));
    const storage::FileLock::Outcome locking = lock_->acquire(std::chrono::milliseconds(0));
    if (locking != storage::FileLock::Outcome::Busy) {
        finishEntry(locking);
        return;
    }
    showWaiting(true);
    waited_.start();
    lockRetry_.start();
}

void NameEntryWindow::retryLock() {
    const storage::FileLock::Outcome locking = lock_->acquire(std::chrono::milliseconds(0));
    if (locking == storage::FileLock::Outcome::Busy && waited_.elapsed() < longestWait_.count()) return;
    lockRetry_.stop();
    showWaiting(false);
    finishEntry(locking);
}

void NameEntryWindow::finishEntry(storage::FileLock::Outcome locking) {
    const storage::NameEntryResult result =
        storage::enterNameLocked(*lock_, locking, levelDigit_, text1_->text().toStdString(), score_, erased_);
    lock_.reset();  // let go before any other window shows
    if (result.outcome != storage::NameEntryResult::Outcome::Entered) {
        showProblem(result);
        return;
    }
    recorded_ = true;
    enteredPlace_ = result.place;
    hide();
    RankingWindow ranking(result.table, levelDigit_, parentWidget());
    ranking.markEntered(result.place - 1);
    runModal_(ranking);
    accept();
}

void NameEntryWindow::showProblem(const storage::NameEntryResult& result) {
    QString text = QString::fromStdString(play::entryMessage(result, &entryText));
    if (text.isEmpty()) text = tr("記録を書き込めませんでした");
    showMessage_(this, text);
    // The window stays open with the name selected, so that it can be
    // changed or tried again at once; activated anew, as without a window
    // manager the keys would not come back to it by themselves.
    activateWindow();
    text1_->setFocus(Qt::OtherFocusReason);
    text1_->selectAll();
}

void NameEntryWindow::showWaiting(bool waiting) {
    prompt_->setText(tr(waiting ? kWaiting : kPrompt));
    prompt_->resize(prompt_->sizeHint().expandedTo(prompt_->size()));
    text1_->setEnabled(!waiting);
    command1_->setEnabled(!waiting);
}

// Closed while it waits: nothing is recorded, and the lock is not taken.
void NameEntryWindow::done(int result) {
    lockRetry_.stop();
    lock_.reset();
    QDialog::done(result);
}

QString NameEntryWindow::enteredName() const { return recorded_ ? text1_->text() : QString(); }

}  // namespace zuneko::dialogs
