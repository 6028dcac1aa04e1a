#pragma once
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "BlockPictures.h"
#include "BoardView.h"
#include "ClockDriver.h"
#include "ClockSeededKinds.h"
#include "DemoPlay.h"
#include "Game.h"
#include "GameMenu.h"
#include "GameState.h"
#include "Guest.h"
#include "ModalRunner.h"
#include "PictureCache.h"
#include "PlayControl.h"
#include "Session.h"
#include "PreviewSurface.h"
#include "SidePanel.h"
#include "WellSurface.h"
#include "WindowHost.h"

class QAction;
class QLabel;

namespace zuneko::sound {
class ClapSound;
}

namespace zuneko::ui {

class Challenge;
class CuesControl;
class GameMenuBar;
class HelpPage;
class KeptGameKeeper;
class MenuDialogs;
class OptionsControl;
class OptionsMenu;
class PlayerControls;
class RecordsControl;
class WindowFrame;

// formkaba: the well e1, the preview e2, score and count, the two game
// timers and the menu bar. It puts these together and forwards between
// them: it is the game core's window and the menu's, it hands timer ticks
// and keys to the core, and clicks on the menu items (GameMenuBar), the
// game over and the loss of the keyboard to the menu's handlers; after
// each it follows the state (followState). Each other job is a part of its
// own that the window makes and asks through WindowHost: the frame, the
// records and replays, the challenge, the kept game, the keys and the pad,
// the options, the cues, the small windows and the help.
class MainWindow : public QMainWindow, private play::MenuWindow, private WindowHost {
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
    QAction* action(const QString& name) const override;  // by item name: "start", "stope", "zyou", ...
    QString scoreText() const;
    QString erasedText() const;
    QString gainText() const;  // "" while nothing shows
    // "練習" beside the counters while a practice game is in play.
    QLabel* practiceLabel() const { return panel_->practice(); }
    const board::SideBand& sideBand() const { return panel_->sideBand(); }
    // The level beside the well, the game in words and in sound cues.
    CuesControl& cuesControl() { return *cuesControl_; }
    void setModalRunner(dialogs::ModalRunner runner) { runModal_ = std::move(runner); }
    HelpPage& help() { return *help_; }
    void setMessageShower(dialogs::MessageShower shower) { showMessage_ = std::move(shower); }
    OptionsMenu& options() { return *options_; }
    // The keys and the gamepad.
    PlayerControls& controls() { return *controls_; }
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
    // The records window, the replays in the well and their files.
    RecordsControl& records() { return *records_; }
    Challenge& challenge() { return *challenge_; }
    // The guest that has the well (the demo, a replay), if any.
    board::Guest* guest() const override { return guest_; }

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
    // The parts' window.
    QWidget& widget() override { return *this; }
    int runModal(QDialog& dialog) override { return runModal_(dialog); }
    void showMessage(QWidget* parent, const QString& text) override { showMessage_(parent, text); }
    void hostGuest(board::Guest& guest) override;
    void endGuest() override;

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

    bool playsAnothersPairs() const override;
    // The window itself.
    void takeFocusBack() override;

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
    std::unique_ptr<CuesControl> cuesControl_;

    // The menu bar: the game's menus, the options, and the records with the
    // demo (below, with the history).
    GameMenuBar* menus_ = nullptr;
    std::unique_ptr<OptionsControl> optionsControl_;
    OptionsMenu* options_ = nullptr;  // its menu

    // The player's keys (through the key repeat), the gamepad and the clap.
    sound::ClapSound* clap_ = nullptr;

    // The games on recorded pairs, the history with the replays in the well,
    // and the demo.
    std::unique_ptr<Challenge> challenge_;
    std::unique_ptr<RecordsControl> records_;
    std::unique_ptr<KeptGameKeeper> keeper_;  // the game kept at the end, taken back at the start
    std::unique_ptr<MenuDialogs> dialogs_;    // the menus' small windows
    std::unique_ptr<PlayerControls> controls_;
    std::unique_ptr<HelpPage> help_;
    board::Guest* guest_ = nullptr;  // the demo or the replay while it has the well
    DemoPlay* demo_ = nullptr;       // the computer's demo game, in the records' menu

    // The window's size, place and full screen, and the layout within it.
    std::unique_ptr<WindowFrame> frame_;

    // How small windows, documents and messages are shown (tests replace them).
    dialogs::ModalRunner runModal_ = &dialogs::runModal;
    dialogs::MessageShower showMessage_ = &dialogs::showMessage;
};

}  // namespace zuneko::ui
