#pragma once
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "ReplayFiles.h"
#include "ReplayShow.h"
#include "SamePairs.h"

class QAction;
class QMenu;
class QMenuBar;

namespace zuneko::board {
class BlockPictures;
class BoardSurface;
class Guest;
class WellSurface;
}  // namespace zuneko::board
namespace zuneko::play {
class Session;
}
namespace zuneko::sound {
class ClapSound;
}

namespace zuneko::ui {

class Challenge;
class HistoryWriter;
class OptionsMenu;
class WindowHost;

// The game window's share of the history: each game that ends is written
// into zuneko-history.sqlite (HistoryWriter), the menu "記録(&R)" opens the
// records window, and a replay chosen there, or a replay file opened, plays
// in the well while the game under way (if any) stays paused; from a replay,
// or the records window, a game on the same pairs begins (Challenge).
class RecordsControl : public QObject {
    Q_OBJECT
public:
    // What a replay in the well draws on, and where its counts and claps go.
    struct Well {
        board::WellSurface& e1;
        board::BoardSurface& e2;
        board::BlockPictures& pictures;
        ReplayShow::Outlets outlets;
    };

    RecordsControl(QMenuBar& menuBar, WindowHost& host, play::Session& session, Challenge& challenge, Well well,
                   const OptionsMenu& options, sound::ClapSound& clap);
    ~RecordsControl() override;

    // "記録(&R)": the records window and the replays; the demo's item goes here too.
    QMenu& menu() const { return *menu_; }
    HistoryWriter& history() const { return *history_; }
    ReplayFiles& files() { return files_; }
    ReplayShow* replay() const { return replay_.get(); }
    // The history's id of the game the guest replays; 0 when it is no replay.
    std::int64_t replayedBy(const board::Guest* guest) const;

    // The records window. `selected`: the game shown chosen, its level's tab
    // open (0: none).
    void showRecords(std::int64_t selected = 0);
    void backToRecords(std::int64_t replayed);
    void startReplay(const history::GameRecord& record);
    // A replay file played in the well as a replay of the history is, the
    // game under way paused first: "リプレイを開く(&O)...", the command line
    // and the desktop's "open with". A file that is no replay of these rules
    // is refused with a message saying why.
    void openReplayFile(const QString& file);

    // The menu's items with a guest in the well or none; the replay goes
    // when the guest gives the well back.
    void follow(bool guestHeld);
    void guestEnded();

private:
    void chooseReplayFile();
    void challengeReplay();
    void showReplay(const history::GameRecord& record, std::span<const std::uint8_t> bytes,
                    std::optional<std::uint64_t> expectedPrint);

    WindowHost& host_;
    play::Session& session_;
    Challenge& challenge_;
    Well well_;
    const OptionsMenu& options_;
    sound::ClapSound& clap_;
    ReplayFiles files_;
    HistoryWriter* history_ = nullptr;  // its thread waits from the start for ended games

    QMenu* menu_ = nullptr;
    QAction* records_ = nullptr;
    QAction* openReplay_ = nullptr;       // "リプレイを開く(&O)..."
    QAction* challengeReplay_ = nullptr;  // "このペアで挑戦(&C)": the replay in the well's pairs
    std::unique_ptr<ReplayShow> replay_;
    std::optional<play::SamePairs> replayPairs_;  // of the replay in the well
    bool recordsPending_ = false;                 // the records window is to come back after a replay
    bool recordsShowing_ = false;
};

}  // namespace zuneko::ui
