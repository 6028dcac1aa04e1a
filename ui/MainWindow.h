#pragma once
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "BlockPictures.h"
#include "BoardView.h"
#include "ClockDriver.h"
#include "ClockSeededKinds.h"
#include "DemoPlay.h"
#include "DocumentOpener.h"
#include "Game.h"
#include "GameMenu.h"
#include "GameState.h"
#include "Layout.h"
#include "Guest.h"
#include "ModalRunner.h"
#include "PictureCache.h"
#include "PlayControl.h"
#include "Session.h"
#include "PadActions.h"
#include "PlayerInput.h"
#include "PreviewSurface.h"
#include "ReplayFile.h"
#include "SamePairs.h"
#include "SidePanel.h"
#include "WellSurface.h"
#include "WindowPlace.h"

class QAction;
class QLabel;

namespace zuneko::sound {
class ClapSound;
}

namespace zuneko::gamepad {
class GamepadWatcher;
}

namespace zuneko::history {
struct GameRecord;
}  // namespace zuneko::history

namespace zuneko::play {
class GameChronicle;
}

namespace zuneko::ui {

class GameMenuBar;
class HistoryWriter;
class OptionsMenu;
class PlayCues;
class PlayerInput;
class ReplayShow;

// formkaba: the well e1, the preview e2, score and count, the two game
// timers and the menu bar. It puts these together and forwards between
// them: it is the game core's window and the menu's, it hands timer ticks
// and keys to the core, and clicks on the menu items (GameMenuBar), the
// game over and the loss of the keyboard to the menu's handlers; after
// each it follows the state (followState).
class MainWindow : public QMainWindow, private play::MenuWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: cells placed, the first preview pair drawn, the stored
    // settings applied (marks, interval, place and height), and a game kept
    // when the program last ended brought back, paused. The layout, which
    // writes the settings, waits until all of it is applied.
    void loadState();
    // The program ends: a game under way (running or paused) is paused and
    // kept in zuneko-game.ini, unless the keepGame option is off. Once only;
    // the close does it, and the end of the process when the display is lost.
    void keepGame();
    // Start-up: shown, laid out, raised and activated so that keys reach it
    // even without a window manager, then drawn.
    void showAndActivate();

    // For tests and benchmarks.
    Game& game() { return game_; }
    GameState& state() { return state_; }
    play::PlayControl& control() { return control_; }
    board::WellSurface& e1() { return *e1_; }
    board::WellCover wellCover() const { return e1_->cover(); }
    board::PreviewSurface& e2() { return *e2_; }
    QTimer& fallTimer() { return clocks_.fallTimer(); }
    QTimer& settleTimer() { return clocks_.settleTimer(); }
    QAction* action(const QString& name) const;  // by item name: "start", "stope", "zyou", ...
    QString scoreText() const;
    QString erasedText() const;
    QString gainText() const;  // "" while nothing shows
    // "練習" beside the counters while a practice game is in play.
    QLabel* practiceLabel() const { return panel_->practice(); }
    const board::SideBand& sideBand() const { return panel_->sideBand(); }
    QLabel* levelLabel() const { return level_; }
    PlayCues& cues() { return *cues_; }
    void setModalRunner(dialogs::ModalRunner runner) { runModal_ = std::move(runner); }
    // Opens a document with the desktop's program for it, answering later
    // whether it could.
    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }
    // The same with an answer at once: false when no program opened it.
    void setDocumentOpener(std::function<bool(const QUrl&)> opener);
    void setMessageShower(dialogs::MessageShower shower) { showMessage_ = std::move(shower); }
    OptionsMenu& options() { return *options_; }
    gamepad::GamepadWatcher& gamepad() { return *gamepad_; }
    PlayerInput& input() { return *input_; }
    DemoPlay& demo() { return *demo_; }
    // Lays the window out now, as a resize does.
    void layOut();
    // One tick of Time: the pair falls a row, lands or spawns.
    void fallTick();
    // One tick of Hant: the step runs, and a settle that has ended shows
    // what it scores.
    void settleTick();
    // The one place where the window follows the game state after a call
    // into the core or the menu: both timers with the clocks, the check
    // marks with the level and the options, the menu's look and the cover
    // with the state of play, and the landing guide. Public for a state
    // changed from outside the core (tests, benchmarks).
    void followState() override;
    // For tests and benchmarks: the fall clock stopped, so that the pair
    // stays where the test moves it.
    void stopFallClock() {
        state_.time.on = false;
        followState();
    }
    // The records window and the replay in the well (MainWindowRecords.cpp).
    // `selected`: the game shown chosen, its level's tab open (0: none).
    void showRecords(std::int64_t selected = 0);
    void backToRecords(std::int64_t replayed);
    void startReplay(const history::GameRecord& record);
    ReplayShow* replay() const { return replay_.get(); }
    // The guest that has the well (the demo, a replay), if any.
    board::Guest* guest() const { return guest_; }
    // A replay file played in the well as a replay of the history is, the
    // game under way paused first: "リプレイを開く(&O)...", the command line
    // and the desktop's "open with". A file that is no replay of these rules
    // is refused with a message saying why.
    void openReplayFile(const QString& file);
    // Asks for a file's name: to open (save false) or to write; "" when none.
    using FileChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& suggested, bool save)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // A game of the history written to a replay file the player names.
    void saveReplay(const history::GameRecord& record, QWidget* parent);
    // A new game at the level of a recorded one, on its pairs: kept in the
    // history with the mark, never in the rankings; its end shows its score
    // beside the original's. Refused while a game is under way.
    void startChallenge(const play::SamePairs& pairs);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The counts beside the well, and the clap, of the window's own game.
    void showScore(std::int64_t value);
    void showErased(std::int64_t value);
    void clap();
    // The well and the preview drawn anew: the guest's game while one has
    // them, else the window's own.
    void redrawWell();
    // A guest takes the well (its band over it, the game's items off) and
    // gives it back.
    void hostGuest(board::Guest& guest);
    void endGuest();

    // The menu's window.
    void writeSettings() override;
    void prepareGameStart() override;
    std::int32_t practiceFloor() const override;
    void showRanking(const storage::RankTable&) override;
    std::optional<std::int32_t> askInterval(std::int32_t animInterval) override;
    void showAbout() override;
    void openHelp() override;
    void askName(char levelDigit) override;
    void gameCleared() override;

    // The options menu and what its items change (MainWindowOptions.cpp).
    void buildOptions();
    void applyLoadedOptions();
    void refreshGuide();
    void setFullScreen(bool on);
    bool fullScreenWanted() const;
    void restoreBeforeFullScreen();
    void keepPlaceAsRestored();
    // Whether the settings keep the place and height from before full
    // screen: while it is wanted, while the window still fills the screen,
    // and just after leaving it.
    bool storesPlaceFromBefore() const;
    void performPadAction(gamepad::PadAction action);
    void updatePadReading();
    // The level shown beside the well, the words for a screen reader and the
    // sound cues (MainWindowCues.cpp).
    void buildCues(QWidget* client);
    void followCues();
    // `in` with what the desktop's font needs of the panel and the menu bar.
    LayoutInput withTextMeasures(LayoutInput in) const;
    // The history and the replays (MainWindowRecords.cpp).
    void buildRecords();
    void chooseReplayFile();
    bool playsAnothersPairs() const override { return challenge_.has_value(); }
    void challengeShown();
    static QString refusalText(history::ReplayRefusal refusal, const QString& why);
    void showReplay(const history::GameRecord& record, std::span<const std::uint8_t> bytes,
                    std::optional<std::uint64_t> expectedPrint);
    // The window itself.
    void takeFocusBack();
    void takeKeptGame();

    // The well, the preview and the pictures they show.
    pictures::PictureCache pictureCache_;
    board::BlockPictures pictures_{pictureCache_};
    board::WellSurface* e1_ = new board::WellSurface(this);
    board::PreviewSurface* e2_ = new board::PreviewSurface(this);

    // The game: the session (its state, the rules, play control and the
    // menu's handlers, which the menu bar's clicks reach), the core's window
    // over the well, and the two game timers, which follow the state's clocks
    // (followState).
    play::Session session_;
    GameState& state_ = session_.state();
    Game& game_ = session_.game();
    play::PlayControl& control_ = session_.control();
    play::GameMenu& menu_ = session_.menu();
    board::BoardView view_;
    board::ClockDriver clocks_;

    // The labels beside the well.
    std::unique_ptr<SidePanel> panel_;
    QLabel* level_ = nullptr;   // the level of play, in words
    PlayCues* cues_ = nullptr;  // the game in words for a screen reader, and in sound cues

    // The menu bar: the game's menus, the options, and the records with the
    // demo (below, with the history).
    GameMenuBar* menus_ = nullptr;
    OptionsMenu* options_ = nullptr;

    // The player's keys (through the key repeat), the gamepad and the clap.
    sound::ClapSound* clap_ = nullptr;
    gamepad::GamepadWatcher* gamepad_ = nullptr;
    std::unique_ptr<PlayerInput> input_;

    // The history of games and the replay in the well.
    HistoryWriter* history_ = nullptr;  // its thread waits from the start for ended games
    std::unique_ptr<ReplayShow> replay_;
    board::Guest* guest_ = nullptr;  // the demo or the replay while it has the well
    QMenu* recordsMenu_ = nullptr;   // "記録(&R)": the records window, and the demo
    QAction* records_ = nullptr;
    bool recordsPending_ = false;  // the records window is to come back after a replay
    bool recordsShowing_ = false;
    QAction* openReplay_ = nullptr;                    // "リプレイを開く(&O)..."
    QAction* challengeReplay_ = nullptr;               // "このペアで挑戦(&C)": the replay in the well's pairs
    std::optional<play::SamePairs> replayPairs_;       // of the replay in the well
    std::optional<play::SamePairs> pendingChallenge_;  // for the game about to begin
    std::optional<play::SamePairs> challenge_;         // of the game under way
    play::SamePairsKinds* samePairs_ = nullptr;        // the session's kinds: a recorded game's pairs first
    FileChooser chooseFile_;
    DemoPlay* demo_ = nullptr;  // the computer's demo game, in the records' menu

    // The window's place and height, as the settings keep them.
    QTimer placeSave_;  // writes the settings a moment after the window stops moving
    // Its place, height and full screen as the settings keep them.
    WindowPlace place_;
    WindowMeasures measures() const;
    bool leavingFullScreen_ = false;  // full screen just left: see setFullScreen

    bool gameKept_ = false;            // keepGame has run
    bool settingsApplied_ = false;     // no layout (and no settings write) before
    double pendingOuterHeightTw_ = 0;  // the stored outer height, until the frame is known
    bool layingOut_ = false;

    // How small windows, documents and messages are shown (tests replace them).
    dialogs::ModalRunner runModal_ = &dialogs::runModal;
    DocumentOpener openDocument_;
    dialogs::MessageShower showMessage_ = &dialogs::showMessage;
};

}  // namespace zuneko::ui
