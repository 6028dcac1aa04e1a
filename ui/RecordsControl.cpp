/*
 * Links the game window to its history and replays. It wires ended games into the history writer
 * and builds the records menu. It also runs the records window, plays a chosen replay or replay
 * file as a guest in the well, and starts challenges on a replay's pairs. recordsPending_ and
 * recordsShowing_ control when the records window comes back after a replay ends.
 */
#include "RecordsControl.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "Challenge.h"
#include "ClapSound.h"
#include "GameChronicle.h"
#include "HistoryFile.h"
#include "HistoryWriter.h"
#include "OptionsMenu.h"
#include "RecordQueue.h"
#include "RecordsWindow.h"
#include "Session.h"
#include "WindowHost.h"

namespace zuneko::ui {

RecordsControl::RecordsControl(QMenuBar& menuBar, WindowHost& host, play::Session& session, Challenge& challenge,
                               Well well, const OptionsMenu& options, sound::ClapSound& clap)
    : host_(host),
      session_(session),
      challenge_(challenge),
      well_(std::move(well)),
      options_(options),
      clap_(clap),
      files_([&host](QWidget* parent, const QString& text) { host.showMessage(parent, text); }) {
    // A history write failure shows a message over the game window and hands focus back to it.
    history_ = new HistoryWriter(&host.widget(), [&host](const QString& text) {
        host.showMessage(&host.widget(), text);
        host.takeFocusBack();
    });
    // Each game record the session finishes is moved into the writer, which adds it to the
    // history.
    session_.record([this](history::GameRecord&& record) { history_->add(std::move(record)); });
    menu_ = menuBar.addMenu(tr("記録(&R)"));
    menu_->setObjectName(QStringLiteral("recordsMenu"));
    records_ = menu_->addAction(tr("記録を見る(&V)..."));
    records_->setObjectName(QStringLiteral("records"));
    connect(records_, &QAction::triggered, this, [this] { showRecords(); });
    openReplay_ = menu_->addAction(tr("リプレイを開く(&O)..."));
    openReplay_->setObjectName(QStringLiteral("openReplay"));
    connect(openReplay_, &QAction::triggered, this, &RecordsControl::chooseReplayFile);
    challengeReplay_ = menu_->addAction(tr("このペアで挑戦(&C)"));
    challengeReplay_->setObjectName(QStringLiteral("challengeReplay"));
    // Off until a replay with readable pairs is in the well; follow re-enables it.
    challengeReplay_->setEnabled(false);
    connect(challengeReplay_, &QAction::triggered, this, &RecordsControl::challengeReplay);
}

RecordsControl::~RecordsControl() = default;

std::int64_t RecordsControl::replayedBy(const board::Guest* guest) const {
    // Zero for no replay, or for a guest that is not the current replay, such as a demo.
    return replay_ && guest == replay_.get() ? replay_->record().id : 0;
}

void RecordsControl::follow(bool guestHeld) {
    records_->setEnabled(!guestHeld);
    openReplay_->setEnabled(!guestHeld);
    // Challenging needs the guest to be the replay and the replay's pairs to have been read.
    challengeReplay_->setEnabled(guestHeld && replay_ && replayPairs_.has_value());
}

void RecordsControl::guestEnded() {
    // The replay and its pairs are dropped together, and the menu returns to its no-guest state.
    replay_.reset();
    replayPairs_.reset();
    follow(false);
}

void RecordsControl::challengeReplay() {
    if (!replayPairs_) return;
    // A copy, so the pairs handed to the challenge do not depend on replayPairs_, which guestEnded
    // clears.
    const play::SamePairs pairs = *replayPairs_;
    host_.endGuest();
    challenge_.start(pairs);
}

void RecordsControl::showRecords(std::int64_t selected) {
    // Clears any queued return from backToRecords, since the window is opening now.
    recordsPending_ = false;
    // The game under way is put into its interlude before the modal window opens.
    session_.control().interlude();
    host_.followState();
    dialogs::RecordsWindow records(history::historyPath(), markedLevel(session_.state()), &host_.widget(), selected);
    records.setReplaySaver([this, &records](const history::GameRecord& g) { files_.save(g, &records); });
    // While the window is up, backToRecords ignores a replay's end.
    recordsShowing_ = true;
    host_.runModal(records);
    host_.takeFocusBack();
    if (records.replayChosen()) {
        recordsShowing_ = false;
        startReplay(*records.replayChosen());
        return;
    }
    // A replay that ended while the window was open is removed before a challenge may start.
    if (replay_) host_.endGuest();  // a replay that came to its end behind the window
    recordsShowing_ = false;
    if (const auto& chosen = records.challengeChosen()) {
        std::string why;
        const auto bytes = history::readReplay(history::historyPath(), chosen->id, why);
        // The pairs come from the stored replay bytes checked against level, score and id. Both a
        // failed read and a failed check give nullopt.
        const auto pairs = bytes ? play::samePairsOf(*bytes, chosen->level, chosen->score, chosen->id) : std::nullopt;
        if (!pairs) {
            host_.showMessage(&host_.widget(),
                              tr("リプレイを読めません（%1）").arg(QString::fromStdString(bytes ? "" : why)));
            host_.takeFocusBack();
            return;
        }
        challenge_.start(*pairs);
    }
}

// The records window again, once the key or the event at hand is over, with
// the game just replayed chosen: at a replay's end, and when Escape leaves
// it (but not when the records window itself ends it).
void RecordsControl::backToRecords(std::int64_t replayed) {
    // One pending return at most, and none while the window is already showing.
    if (recordsPending_ || recordsShowing_) return;
    recordsPending_ = true;
    // A zero-delay timer opens the window after the current key or change signal is over.
    QTimer::singleShot(0, this, [this, replayed] {
        // showRecords, if called in the meantime, has cleared the flag, so this shot then does
        // nothing.
        if (recordsPending_) showRecords(replayed);
    });
}

void RecordsControl::startReplay(const history::GameRecord& record) {
    std::string why;
    const auto bytes = history::readReplay(history::historyPath(), record.id, why);
    // A missing or unreadable replay shows its reason and leaves the well as it was.
    if (!bytes) {
        host_.showMessage(&host_.widget(), tr("リプレイを読めません（%1）").arg(QString::fromStdString(why)));
        host_.takeFocusBack();
        return;
    }
    showReplay(record, *bytes, std::nullopt);
}

void RecordsControl::chooseReplayFile() {
    session_.control().interlude();
    host_.followState();
    const QString file = files_.chooseToOpen(&host_.widget());
    host_.takeFocusBack();
    // An empty name means the file chooser was cancelled.
    if (!file.isEmpty()) openReplayFile(file);
}

void RecordsControl::openReplayFile(const QString& file) {
    // Any guest, replay or demo, gives the well back before the new file is shown.
    if (host_.guest()) host_.endGuest();
    // The game under way waits, paused, as for the records window.
    session_.control().interlude();
    host_.followState();
    const std::optional<OpenedReplay> opened = files_.open(file, &host_.widget());
    if (!opened) {
        host_.takeFocusBack();
        return;
    }
    showReplay(opened->record, opened->replay, opened->fingerprint);
}

void RecordsControl::showReplay(const history::GameRecord& record, std::span<const std::uint8_t> bytes,
                                std::optional<std::uint64_t> expectedPrint) {
    // The replay's score, counts and claps show as the window's own do.
    replay_ = std::make_unique<ReplayShow>(record, bytes, well_.e1, well_.e2, well_.pictures, well_.outlets,
                                           options_.bindings());
    // Only an opened file carries a fingerprint for the replay's end to be checked against.
    if (expectedPrint) replay_->expectEnd(*expectedPrint);
    // May be nullopt, which leaves "このペアで挑戦(&C)" disabled.
    replayPairs_ = play::samePairsOf(bytes, record.level, record.score, record.id);
    connect(replay_.get(), &ReplayShow::changed, this, [this] { host_.followState(); });
    connect(replay_.get(), &ReplayShow::changed, this, [this] {
        // The replay is tested because it may be gone by the time the signal arrives. Once it has
        // ended, the records window is queued to return with this game selected.
        if (replay_ && replay_->ended()) backToRecords(replay_->record().id);
    });
    // The clap is made ready only when sound is on.
    if (options_.options().sound) clap_.prepare();
    // The well is given to the replay before it starts, and the window follows its first state.
    host_.hostGuest(*replay_);
    replay_->start();
    host_.followState();
}

}  // namespace zuneko::ui
