// The game window's share of the history: each game that ends is written
// into zuneko-history.sqlite on a thread of the history's own, the menu
// "記録(&R)" opens the records window, and a replay chosen there plays in
// the well while the game under way (if any) stays paused.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "ClapSound.h"
#include "GameChronicle.h"
#include "GameMenuBar.h"
#include "HistoryFile.h"
#include "MainWindow.h"
#include "OptionsMenu.h"
#include "RecordQueue.h"
#include "RecordsWindow.h"
#include "ReplayShow.h"

namespace zuneko::ui {

void MainWindow::buildRecords() {
    session_.record([this](history::GameRecord&& record) { keepGame(std::move(record)); });
    recordsMenu_ = menuBar()->addMenu(tr("記録(&R)"));
    recordsMenu_->setObjectName(QStringLiteral("recordsMenu"));
    records_ = recordsMenu_->addAction(tr("記録を見る(&V)..."));
    records_->setObjectName(QStringLiteral("records"));
    connect(records_, &QAction::triggered, this, &MainWindow::showRecords);
    startHistory();
}

// The queue's thread comes with the window and sleeps until a game ends, so
// that a game over starts no thread in the middle of play.
void MainWindow::startHistory() {
    historyQueue_ = std::make_unique<history::RecordQueue>(
        history::historyPath(), [this](const history::RecordQueue::Report& report) {
            // Told on the queue's thread; shown on the window's.
            QMetaObject::invokeMethod(
                this, [this, report] { historyReported(report); }, Qt::QueuedConnection);
        });
}

void MainWindow::historyReported(const history::RecordQueue::Report& report) {
    const QString file = QString::fromUtf8(history::kHistoryFileName);
    if (report.kind == history::RecordQueue::Report::Kind::SetAside) {
        std::fprintf(stderr, "zuneko: %s was no history; kept as %s, and a new one begun\n", history::kHistoryFileName,
                     report.text.c_str());
        return;
    }
    std::fprintf(stderr, "zuneko: a game could not be written to %s: %s\n", history::kHistoryFileName,
                 report.text.c_str());
    if (historyFailureShown_) return;
    historyFailureShown_ = true;
    showMessage_(this, tr("ゲームの記録を保存できませんでした（%1: %2）\nゲームはそのまま続けられます。")
                           .arg(file, QString::fromStdString(report.text)));
    takeFocusBack();
}

void MainWindow::keepGame(history::GameRecord&& record) { historyQueue_->add(std::move(record)); }

// At the end of the program: a game that another program kept out of the
// history until now is lost, and said so once.
void MainWindow::stopHistory() {
    if (!historyQueue_) return;
    const std::size_t lost = historyQueue_->stop();
    if (lost > 0)
        std::fprintf(stderr, "zuneko: %zu game(s) not written to %s: another program held it until the end\n", lost,
                     history::kHistoryFileName);
}

void MainWindow::gameCleared() { session_.chronicle()->cleared(); }

void MainWindow::showRecords() { openRecords(markedLevel(state_)); }

void MainWindow::openRecords(int level) {
    control_.interlude();
    followState();
    RecordsWindow records(history::historyPath(), level, this);
    runModal_(records);
    takeFocusBack();
    if (records.replayChosen()) startReplay(*records.replayChosen());
}

void MainWindow::startReplay(const history::GameRecord& record) {
    std::string why;
    const auto bytes = history::readReplay(history::historyPath(), record.id, why);
    if (!bytes) {
        showMessage_(this, tr("リプレイを読めません（%1）").arg(QString::fromStdString(why)));
        takeFocusBack();
        return;
    }
    // The replay's score, counts and claps show as the window's own do.
    ReplayShow::Outlets outlets{[this](std::int64_t v) { showScore(v); }, [this](std::int64_t v) { showErased(v); },
                                [this] { clap(); }};
    replay_ =
        std::make_unique<ReplayShow>(record, *bytes, *e1_, *e2_, pictures_, std::move(outlets), options_->bindings());
    connect(replay_.get(), &ReplayShow::changed, this, &MainWindow::followState);
    if (options_->options().sound) clap_->prepare();
    hostGuest(*replay_);
    replay_->start();
    followState();
}

// Escape ends a replay: back to the records window it was chosen in, at the
// replayed game's level, once the key has been handled.
void MainWindow::backToRecords(int level) {
    QMetaObject::invokeMethod(
        this, [this, level] { openRecords(level); }, Qt::QueuedConnection);
}

}  // namespace zuneko::ui
