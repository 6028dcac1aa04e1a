#pragma once
#include <QDialog>
#include <QHash>
#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "FileLock.h"
#include "ModalRunner.h"
#include "Rankings.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuneko::dialogs {

// Form4: asks the name for a score that earned a place. O.K records it in
// the level's ranking file and shows the table; a refused name gets a message
// and the window stays open. Closing the window records nothing; Escape does
// not close it, so a record is never thrown away by a stray key.
//
// The window opens in the middle of play, often with a game key still held:
// only keys pressed once the window has the keys count, and a key's
// auto-repeat only when its first press came to this window. Keys pressed in
// the first kQuietTime after the window shows are ignored as well: a Space or
// Return meant for the last pair would otherwise type a blank or record it.
//
// When another copy of the game is writing the same table, O.K waits for it
// without holding up the game: the window says so and takes no new name, the
// close box still closes it, and after the longest wait it tells the player
// that another copy is writing.
class NameEntryWindow : public QDialog {
    Q_OBJECT
public:
    NameEntryWindow(char levelDigit, std::int64_t score, std::int64_t erased, QWidget* parent = nullptr);

    static constexpr std::chrono::milliseconds kQuietTime{300};
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
    void setMessageShower(MessageShower shower) { showMessage_ = std::move(shower); }
    void setLongestWait(std::chrono::milliseconds wait) { longestWait_ = wait; }

    QLineEdit* textBox() const { return text1_; }        // the name box
    QPushButton* okButton() const { return command1_; }  // "O.K": records the name
    QLabel* prompt() const { return prompt_; }           // the line that asks for the name
    bool recorded() const { return recorded_; }
    // The place the name took, 1-10, and the name as entered; 0 until recorded.
    int enteredPlace() const { return enteredPlace_; }
    QString enteredName() const;
    bool waitingForLock() const { return lockRetry_.isActive(); }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    // One more try for the table's lock while another copy holds it.
    void retryLock();
    // Records the name once the try for the lock has come to an end.
    void finishEntry(storage::FileLock::Outcome locking);
    void showProblem(const storage::NameEntryResult& result);
    void showWaiting(bool waiting);
    // Whether a key event belongs to a key pressed before the window had the keys.
    bool heldFromBefore(const QKeyEvent& event);

    char levelDigit_;
    std::int64_t score_;
    std::int64_t erased_;
    QLabel* prompt_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    ModalRunner runModal_ = &zuneko::dialogs::runModal;
    MessageShower showMessage_ = &zuneko::dialogs::showMessage;
    bool recorded_ = false;
    int enteredPlace_ = 0;
    std::unique_ptr<storage::FileLock> lock_;  // while O.K waits for another copy
    QTimer lockRetry_;
    QElapsedTimer waited_;
    std::chrono::milliseconds longestWait_ = storage::FileLock::kLongestWait;
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    std::chrono::steady_clock::time_point shownAt_;
    bool hadKeys_ = false;             // the window has been active at least once
    QSet<int> pressedHere_;            // keys whose first press came to this window
    QHash<int, quint64> lastRelease_;  // time stamp of each key's last release
};

}  // namespace zuneko::dialogs
