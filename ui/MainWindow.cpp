#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "AppPictures.h"
#include "Challenge.h"
#include "ClapSound.h"
#include "CuesControl.h"
#include "GameChronicle.h"
#include "GameMenuBar.h"
#include "HistoryWriter.h"
#include "KeptGameKeeper.h"
#include "HelpPage.h"
#include "MenuDialogs.h"
#include "MenuKeys.h"
#include "OptionsControl.h"
#include "OptionsMenu.h"
#include "PanelColours.h"
#include "PlayerControls.h"
#include "RecordsControl.h"
#include "WindowFrame.h"
#include "Settings.h"

namespace zuneko::ui {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(view_, *this, std::make_unique<play::SamePairsKinds>(std::make_unique<ClockSeededKinds>())),
      view_(state_, *e1_, *e2_, pictures_,
            {[this](std::int64_t v) { showScore(v); }, [this](std::int64_t v) { showErased(v); }, [this] { clap(); },
             [this] {
                 menu_.endgame();
                 challenge_->gameEnded(state_.score);
             }}),
      clocks_(
          state_, [this] { fallTick(); }, [this] { settleTick(); }) {
    WindowHost& host = *this;  // what the window's parts ask of it
    challenge_ =
        std::make_unique<Challenge>(session_, static_cast<play::SamePairsKinds&>(session_.kinds()), view_, host);
    setObjectName(QStringLiteral("formkaba"));
    setWindowTitle(QStringLiteral("zuneko"));
    setFocusPolicy(Qt::StrongFocus);

    setPalette(panelPalette());  // grey, black text, whatever the desktop's palette
    setAutoFillBackground(true);

    setWindowIcon(QIcon(dialogs::iconPicture()));

    auto* client = new QWidget(this);
    client->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(client);

    e1_->setParent(client);
    e1_->setObjectName(QStringLiteral("e1"));
    e2_->setParent(client);
    e2_->setObjectName(QStringLiteral("e2"));

    panel_ = std::make_unique<SidePanel>(client);
    e1_->setSideBand(&panel_->sideBand());
    // In a tall window the preview grows under "NEXT"; the preview stays on top.
    e2_->raise();

    clap_ = new sound::ClapSound(this);
    menus_ = new GameMenuBar(*menuBar(), *this, [this](play::MenuItem item) { session_.click(item); });
    optionsControl_ = std::make_unique<OptionsControl>(*menuBar(), *this, host, session_, *e1_, *clap_);
    options_ = &optionsControl_->menu();
    keeper_ = std::make_unique<KeptGameKeeper>(session_, view_, *challenge_);
    dialogs_ = std::make_unique<MenuDialogs>(host, session_, *e1_);
    help_ = std::make_unique<HelpPage>(host, menu_);
    records_ = std::make_unique<RecordsControl>(
        *menuBar(), host, session_, *challenge_,
        RecordsControl::Well{
            *e1_,
            *e2_,
            pictures_,
            {[this](std::int64_t v) { showScore(v); }, [this](std::int64_t v) { showErased(v); }, [this] { clap(); }}},
        *options_, *clap_);
    controls_ = std::make_unique<PlayerControls>(*this, host, session_, *options_, *records_);
    demo_ = new DemoPlay(
        *this, *e1_, *e2_, pictures_, panel_->score(), panel_->erased(), [this] { hostGuest(*demo_); },
        [this] { endGuest(); });
    // The demo is watched as a replay is: its item goes in the records' menu.
    demo_->addItemTo(records_->menu());
    cuesControl_ =
        std::make_unique<CuesControl>(*this, *client, *e1_, *e2_, *panel_, controls_->input(), *options_, *clap_);
    // Every menu of the bar, the options' too, gives the keys back to the game.
    new MenuKeys(menuBar(), this);
    followState();
    // The application stays active while the keyboard moves among its own
    // windows (the menus, the small windows); it goes inactive only when
    // another program's window takes the keyboard.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) menu_.windowLeft();
    });

    frame_ = std::make_unique<WindowFrame>(
        *this, WindowFrame::Parts{*e1_, *e2_, pictures_, *panel_, cuesControl_->level()},
        [this] { return optionsControl_->fullScreenWanted(); }, [this] { writeSettings(); }, [this] { redrawWell(); });
    connect(options_, &OptionsMenu::fullScreenChanged, this, [this](bool on) {
        frame_->setFullScreen(on);
        takeFocusBack();
    });
    frame_->placeAsCreated();
}

// The demo goes first: it draws with what the window is about to destroy.
MainWindow::~MainWindow() { delete demo_; }

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }
QString MainWindow::scoreText() const { return panel_->scoreText(); }
QString MainWindow::erasedText() const { return panel_->erasedText(); }
QString MainWindow::gainText() const { return panel_->gainText(); }

void MainWindow::followState() {
    clocks_.follow();
    menus_->follow(state_, control_.menu());
    if (demo_) demo_->setAllowed(control_.play() == play::Play::Idle);
    panel_->showPractice(control_.play() != play::Play::Idle && state_.practiceFloor > 0);
    if (guest_) {
        // A guest keeps its band, and the menu's game items off: no click of
        // the player's reaches a game while another plays in the well.
        const board::Band band = guest_->band();
        e1_->setCover(band.cover, band.text);
        e2_->setCovered(false);
        e1_->setGuide({});
        menus_->disableGameItems();
        records_->follow(true);
        if (demo_) demo_->setAllowed(false);
    } else {
        const board::WellCover cover = board::wellCoverFor(control_.play());
        e1_->setCover(cover);
        e2_->setCovered(cover == board::WellCover::PauseCover);
        if (optionsControl_) optionsControl_->refreshGuide();
    }
    if (controls_) controls_->followPlay();
    if (cuesControl_) cuesControl_->follow(session_);
}

// ---- start-up ----

void MainWindow::loadState() {
    game_.initBoard();
    game_.rollNext();
    optionsControl_->load();
    controls_->applyOptions();

    const storage::SettingsValues stored = storage::loadSettings(state_.animInterval);
    state_.level = stored.level == kLevelAdvanced || stored.level == kLevelIntermediate
                       ? static_cast<std::uint8_t>(stored.level)
                       : kLevelBeginner;
    state_.tsume = stored.tsume;
    state_.fuuse = stored.fuuse;
    state_.animInterval = stored.animInterval;
    if (keeper_->take()) {
        showScore(state_.score);
        showErased(state_.erased);
    }
    followState();

    // The stored height and place are bounded by the screen.
    frame_->placeAsStored(stored);
}

void MainWindow::keepGame() { keeper_->keep(options_->options().keepGame); }

void MainWindow::showAndActivate() {
    if (optionsControl_->fullScreenWanted())
        showFullScreen();
    else
        show();
    frame_->shown();
    takeFocusBack();
    redrawWell();
}

// Where no window manager hands the focus on, a closed dialog would leave the
// keyboard with no window at all; the game window takes it back.
void MainWindow::takeFocusBack() {
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

// ---- layout ----

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (frame_) frame_->resized();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (frame_) frame_->moved();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        menu_.windowLeft();
    } else {
        layOut();
    }
}

void MainWindow::layOut() { frame_->layOut(); }

void MainWindow::writeSettings() {
    const StoredPlace place = frame_->toStore();
    play::kirokuFrom(state_, place.height, place.left, place.top);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    frame_->stopSaving();
    records_->history().stop();
    writeSettings();
    keepGame();
    clocks_.stop();
    event->accept();
}

// ---- keys ----

// The player's keys and the keys of old, and every other key: the game's,
// or the guest's while one has the well.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    controls_->keyPressed(*event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    controls_->keyReleased(*event);
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::focusOutEvent(QFocusEvent* event) {
    controls_->keysLost();
    QMainWindow::focusOutEvent(event);
}

// ---- the well ----

void MainWindow::showScore(std::int64_t value) {
    panel_->showScore(value);
    if (cuesControl_) cuesControl_->countsChanged();
}
void MainWindow::showErased(std::int64_t value) {
    panel_->showErased(value);
    if (cuesControl_) cuesControl_->countsChanged();
}

void MainWindow::redrawWell() {
    if (guest_)
        guest_->redraw();
    else
        view_.redrawAll();
}

void MainWindow::hostGuest(board::Guest& guest) {
    guest_ = &guest;
    view_.setHeld(true);
    panel_->hideGain();
    followState();
}

// The window's own game comes back: its board, its counts and its band.
void MainWindow::endGuest() {
    if (!guest_) return;
    guest_ = nullptr;
    view_.setHeld(false);
    records_->guestEnded();
    showScore(state_.score);
    showErased(state_.erased);
    followState();
    redrawWell();
}

void MainWindow::fallTick() { session_.fallTick(); }

void MainWindow::settleTick() {
    // The step that finds nothing left to do bursts nothing and hands back to
    // the fall timer, or after a hard drop spawns at once: what the settle
    // gained is known before it.
    const std::int64_t gain = game_.pendingScore();
    session_.settleStep();
    // The step that finds nothing left to do hands back to the fall timer, or
    // after a hard drop spawns at once: what the next spawn adds (or the
    // spawn in the step added) shows beside the score for a moment.
    if (!state_.hant.on) panel_->showGain(gain);
}

void MainWindow::clap() {
    if (options_->options().sound) clap_->play();
}

// ---- the menu's window ----

std::int32_t MainWindow::practiceFloor() const { return options_ ? options_->options().practiceFloor : 0; }

// The clap gets ready once the well has shown the game's first frame, off the
// way of the key that started the game. With the sound off it does not at all.
void MainWindow::prepareGameStart() {
    if (options_->options().sound) clap_->prepareAfterPaint(e1_);
    // A game on a recorded game's pairs: its preview as that one began, then
    // the kinds it drew.
    challenge_->gameStarting();
}

void MainWindow::gameCleared() { session_.chronicle()->cleared(); }
bool MainWindow::playsAnothersPairs() const { return challenge_->underWay(); }

void MainWindow::askName(char levelDigit) { dialogs_->askName(levelDigit); }
void MainWindow::showRanking(const storage::RankTable& table) { dialogs_->showRanking(table); }
std::optional<std::int32_t> MainWindow::askInterval(std::int32_t animInterval) {
    return dialogs_->askInterval(animInterval);
}
void MainWindow::showAbout() { dialogs_->showAbout(); }
void MainWindow::openHelp() { help_->open(); }

}  // namespace zuneko::ui
