// The game window's share of the history: each game that ends is written
// into zuneko-history.sqlite (HistoryWriter), the menu
// "記録(&R)" opens the records window, and a replay chosen there, or a
// replay file opened, plays in the well while the game under way (if any)
// stays paused.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

#include "ClapSound.h"
#include "GameChronicle.h"
#include "GameMenuBar.h"
#include "HistoryWriter.h"
#include "HistoryFile.h"
#include "MainWindow.h"
#include "OptionsMenu.h"
#include "RecordQueue.h"
#include "RecordsWindow.h"
#include "ReplayFile.h"
#include "ReplayShow.h"

namespace zuneko::ui {

namespace {

// The desktop's file dialog, in the player's home folder (the program runs in
// its data folder).
QString askForFile(QWidget* parent, const QString& title, const QString& suggested, bool save) {
    const QString filter = QCoreApplication::translate("zuneko::ui::MainWindow", "ずねこのリプレイ (*.zuneko-replay)");
    return save ? QFileDialog::getSaveFileName(parent, title, suggested, filter)
                : QFileDialog::getOpenFileName(parent, title, suggested, filter);
}

}  // namespace

void MainWindow::buildRecords() {
    // The writer's message callback shows its text over the window and then hands the keyboard
    // back, since a message box takes the focus away from the well.
    history_ = new HistoryWriter(this, [this](const QString& text) {
        showMessage_(this, text);
        takeFocusBack();
    });
    // Each game record that the session hands over at a game's end is moved into the writer's
    // queue.
    session_.record([this](history::GameRecord&& record) { history_->add(std::move(record)); });
    recordsMenu_ = menuBar()->addMenu(tr("記録(&R)"));
    recordsMenu_->setObjectName(QStringLiteral("recordsMenu"));
    records_ = recordsMenu_->addAction(tr("記録を見る(&V)..."));
    records_->setObjectName(QStringLiteral("records"));
    connect(records_, &QAction::triggered, this, [this] { showRecords(); });
    openReplay_ = recordsMenu_->addAction(tr("リプレイを開く(&O)..."));
    openReplay_->setObjectName(QStringLiteral("openReplay"));
    connect(openReplay_, &QAction::triggered, this, &MainWindow::chooseReplayFile);
    challengeReplay_ = recordsMenu_->addAction(tr("このペアで挑戦(&C)"));
    challengeReplay_->setObjectName(QStringLiteral("challengeReplay"));
    // It starts disabled; the handler below also does nothing while no replay pairs are held.
    challengeReplay_->setEnabled(false);
    connect(challengeReplay_, &QAction::triggered, this, [this] {
        if (!replayPairs_) return;
        // The pairs are copied before endGuest, so what is started does not depend on what ending
        // the guest does to the replay's state.
        const play::SamePairs pairs = *replayPairs_;
        endGuest();
        startChallenge(pairs);
    });
    // The desktop dialog is only a default: a chooser set before this point, as tests set one, is
    // kept.
    if (!chooseFile_) chooseFile_ = askForFile;
}

void MainWindow::gameCleared() { session_.chronicle()->cleared(); }

void MainWindow::showRecords(std::int64_t selected) {
    recordsPending_ = false;
    // A running game pauses for the records window, as it does for any small window.
    control_.interlude();
    followState();
    dialogs::RecordsWindow records(history::historyPath(), markedLevel(state_), this, selected);
    // The saver holds the records window by reference. It is only called while that window runs
    // modally below, and its dialogs open over it.
    records.setReplaySaver([this, &records](const history::GameRecord& g) { saveReplay(g, &records); });
    // While this flag is set, backToRecords queues nothing, so a replay that ends behind the
    // window does not open a second records window.
    recordsShowing_ = true;
    runModal_(records);
    takeFocusBack();
    // A replay chosen in the window plays at once. The return skips the endGuest below, which
    // would end it again.
    if (records.replayChosen()) {
        recordsShowing_ = false;
        startReplay(*records.replayChosen());
        return;
    }
    if (replay_) endGuest();  // a replay that came to its end behind the window
    recordsShowing_ = false;
    if (const auto& chosen = records.challengeChosen()) {
        std::string why;
        const auto bytes = history::readReplay(history::historyPath(), chosen->id, why);
        // The bytes, together with the recorded level, score and id, give the pairs. A read
        // failure leaves no pairs, and so does bytes that give none.
        const auto pairs = bytes ? play::samePairsOf(*bytes, chosen->level, chosen->score, chosen->id) : std::nullopt;
        if (!pairs) {
            showMessage_(this, tr("リプレイを読めません（%1）").arg(QString::fromStdString(bytes ? "" : why)));
            takeFocusBack();
            return;
        }
        startChallenge(*pairs);
    }
}

void MainWindow::saveReplay(const history::GameRecord& record, QWidget* parent) {
    // For example, id 42 with score 1500 suggests "zuneko-42-1500" plus the replay extension, in
    // the home folder.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("zuneko-%1-%2%3").arg(record.id).arg(record.score).arg(history::kReplayFileExtension));
    QString file = chooseFile_(parent, tr("リプレイを保存"), suggested, true);
    if (file.isEmpty()) return;
    // A name typed without the extension gets it added, so the file can be found by its own filter
    // later.
    if (!file.endsWith(QString::fromLatin1(history::kReplayFileExtension))) file += history::kReplayFileExtension;
    std::string why;
    // The stored record is copied and given its replay bytes from the history. Any step that fails
    // leaves `why` set and falls through to the message.
    auto bytes = history::readReplay(history::historyPath(), record.id, why);
    std::optional<history::SharedReplay> shared;
    if (bytes) {
        history::GameRecord whole = record;
        whole.replay = std::move(*bytes);
        shared = history::sharedReplayOf(whole, why);
    }
    if (shared) {
        const storage::FileWrite written = history::writeReplayFile(std::filesystem::path(file.toStdString()), *shared);
        if (written.written) return;
        why = written.why;
    }
    showMessage_(parent, tr("リプレイを保存できません（%1）").arg(QString::fromStdString(why)));
}

void MainWindow::startChallenge(const play::SamePairs& pairs) {
    if (guest_) endGuest();
    const play::Play now = control_.play();
    // A game under way keeps its place: it is paused, and the player is told to end it first.
    if (now == play::Play::Running || now == play::Play::Paused) {
        control_.interlude();
        followState();
        showMessage_(this, tr("ゲームの途中です。F2 でゲームを終えてから挑戦してください。"));
        takeFocusBack();
        return;
    }
    if (now == play::Play::Over) action(QStringLiteral("start"))->trigger();  // the game over cleared
    static const char* const kLevelItems[] = {"zyou", "tyuu", "syok"};
    // Levels 1 to 3 index the three level items in order, so the level must lie in that range.
    action(QString::fromLatin1(kLevelItems[pairs.level - 1]))->trigger();
    // The pairs are held only while the start item runs, so only the game begun by that start sees
    // them.
    pendingChallenge_ = pairs;
    action(QStringLiteral("start"))->trigger();
    pendingChallenge_.reset();
}

// The records window again, once the key or the event at hand is over, with
// the game just replayed chosen: at a replay's end, and when Escape leaves
// it (but not when the records window itself ends it).
void MainWindow::backToRecords(std::int64_t replayed) {
    // At most one return is queued, and none while the records window is already up.
    if (recordsPending_ || recordsShowing_) return;
    recordsPending_ = true;
    // The zero-delay timer waits until the current key or event has been handled.
    QTimer::singleShot(0, this, [this, replayed] {
        // A showRecords that ran in the meantime clears the flag, so the queued call then does
        // nothing.
        if (recordsPending_) showRecords(replayed);
    });
}

// The end of a game on another's pairs: its score beside the original's.
void MainWindow::challengeShown() {
    if (!challenge_) return;
    const std::int64_t original = challenge_->originalScore;
    // The challenge is cleared before the message, so it is shown once per challenge game.
    challenge_.reset();
    showMessage_(this, tr("このペアで挑戦：%1 点\n元のゲーム：%2 点").arg(state_.score).arg(original));
    takeFocusBack();
}

void MainWindow::startReplay(const history::GameRecord& record) {
    std::string why;
    const auto bytes = history::readReplay(history::historyPath(), record.id, why);
    if (!bytes) {
        showMessage_(this, tr("リプレイを読めません（%1）").arg(QString::fromStdString(why)));
        takeFocusBack();
        return;
    }
    // A replay from the history gives no end fingerprint to check against. A file gives one.
    showReplay(record, *bytes, std::nullopt);
}

void MainWindow::chooseReplayFile() {
    control_.interlude();
    followState();
    const QString file = chooseFile_(this, tr("リプレイを開く"), QDir::homePath(), false);
    takeFocusBack();
    if (!file.isEmpty()) openReplayFile(file);
}

QString MainWindow::refusalText(history::ReplayRefusal refusal, const QString& why) {
    switch (refusal) {
    // None yields an empty text.
    case history::ReplayRefusal::None: break;
    case history::ReplayRefusal::Unreadable: return tr("ファイルを読めません（%1）").arg(why);
    case history::ReplayRefusal::TooLarge: return tr("リプレイにしては大きすぎます");
    case history::ReplayRefusal::NotReplay: return tr("リプレイではありません");
    case history::ReplayRefusal::Newer: return tr("新しい版の zuneko で作られたリプレイです");
    case history::ReplayRefusal::OtherRules: return tr("ルールの異なるリプレイです");
    case history::ReplayRefusal::NotAsRecorded: return tr("記録どおりになりません");
    }
    return {};
}

void MainWindow::openReplayFile(const QString& file) {
    if (guest_) endGuest();
    // The game under way waits, paused, as for the records window.
    control_.interlude();
    followState();
    const history::ReplayRead read = history::readReplayFile(std::filesystem::path(file.toStdString()));
    if (read.refusal != history::ReplayRefusal::None) {
        // Besides the message box, the refusal and its reason go to standard error with the file's
        // name.
        std::fprintf(stderr, "zuneko: %s: %s (%s)\n", file.toLocal8Bit().constData(),
                     history::refusalText(read.refusal), read.why.c_str());
        showMessage_(this,
                     tr("リプレイを開けません：%1\n%2")
                         .arg(QFileInfo(file).fileName(), refusalText(read.refusal, QString::fromStdString(read.why))));
        takeFocusBack();
        return;
    }
    history::GameRecord record;
    // A record is built from the file's header, so the replay shows as a replay from the history
    // does. Its longest chain is taken from the file's biggest landing.
    record.level = read.replay.level;
    record.score = read.replay.score;
    record.bursts = read.replay.bursts;
    record.pairs = read.replay.pairs;
    record.longestChain = read.replay.biggestLanding;
    record.rankName = read.replay.rankName;
    // This id marks pairs taken from a file rather than from a game in the history.
    record.id = play::kSamePairsOfAFile;
    showReplay(record, read.replay.replay, read.replay.fingerprint);
}

void MainWindow::showReplay(const history::GameRecord& record, std::span<const std::uint8_t> bytes,
                            std::optional<std::uint64_t> expectedPrint) {
    // The replay's score, counts and claps show as the window's own do.
    ReplayShow::Outlets outlets{[this](std::int64_t v) { showScore(v); }, [this](std::int64_t v) { showErased(v); },
                                [this] { clap(); }};
    // Assigning a new show destroys any earlier one held here.
    replay_ =
        std::make_unique<ReplayShow>(record, bytes, *e1_, *e2_, pictures_, std::move(outlets), options_->bindings());
    if (expectedPrint) replay_->expectEnd(*expectedPrint);
    // The pairs for "このペアで挑戦" are empty when the bytes give none.
    replayPairs_ = play::samePairsOf(bytes, record.level, record.score, record.id);
    connect(replay_.get(), &ReplayShow::changed, this, &MainWindow::followState);
    // Once the replay has ended, every change sends the player back to the records, with this
    // record's id chosen.
    connect(replay_.get(), &ReplayShow::changed, this, [this] {
        if (replay_ && replay_->ended()) backToRecords(replay_->record().id);
    });
    if (options_->options().sound) clap_->prepare();
    // The replay takes over the well and the preview before it starts, so its first frame is drawn
    // in them.
    hostGuest(*replay_);
    replay_->start();
    followState();
}

}  // namespace zuneko::ui
