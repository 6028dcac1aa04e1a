#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "AboutBox.h"
#include "AppPictures.h"
#include "ClapSound.h"
#include "GameChronicle.h"
#include "GameMenuBar.h"
#include "HistoryWriter.h"
#include "IntervalDialog.h"
#include "KeptGame.h"
#include "BesideWell.h"
#include "Layout.h"
#include "MenuKeys.h"
#include "NameEntryWindow.h"
#include "OptionsMenu.h"
#include "PanelColours.h"
#include "PlayCues.h"
#include "RankingWindow.h"
#include "RecordQueue.h"
#include "ReplayShow.h"
#include "Rankings.h"
#include "ScreenFit.h"
#include "Settings.h"
#include "Twips.h"
#include "TwipsPlacement.h"

namespace zuneko::ui {

namespace {

// How long after the last move of the window its place is written: a drag
// writes once, at its end, and a lost display loses less than a second.
constexpr int kPlaceSavedAfterMs = 300;

// The screens as the window system has them, the main one first.
Screens currentScreens() {
    Screens screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.push_back({screen->geometry(), screen->availableGeometry()});
    return screens;
}

// The current folder as the system names it: its bytes, which in a folder
// named in bytes that are not UTF-8 no text of Qt's can hold; a file address
// made from them reaches it all the same.
QByteArray currentFolderBytes() {
    char* cwd = ::getcwd(nullptr, 0);
    const QByteArray bytes = cwd ? QByteArray(cwd) : QFile::encodeName(QDir::currentPath());
    std::free(cwd);
    return bytes;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(view_, *this, std::make_unique<play::SamePairsKinds>(std::make_unique<ClockSeededKinds>())),
      view_(state_, *e1_, *e2_, pictures_,
            {[this](std::int64_t v) { showScore(v); }, [this](std::int64_t v) { showErased(v); }, [this] { clap(); },
             [this] {
                 menu_.endgame();
                 challengeShown();
             }}),
      clocks_(
          state_, [this] { fallTick(); }, [this] { settleTick(); }),
      openDocument_(&openWithDesktop) {
    samePairs_ = &static_cast<play::SamePairsKinds&>(session_.kinds());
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
    placeSave_.setSingleShot(true);
    placeSave_.setInterval(kPlaceSavedAfterMs);
    connect(&placeSave_, &QTimer::timeout, this, &MainWindow::writeSettings);
    e1_->setSideBand(&panel_->sideBand());
    // In a tall window the preview grows under "NEXT"; the preview stays on top.
    e2_->raise();

    clap_ = new sound::ClapSound(this);
    menus_ = new GameMenuBar(*menuBar(), *this, [this](play::MenuItem item) { session_.click(item); });
    buildOptions();
    buildRecords();
    demo_ = new DemoPlay(
        *this, *e1_, *e2_, pictures_, panel_->score(), panel_->erased(), [this] { hostGuest(*demo_); },
        [this] { endGuest(); });
    // The demo is watched as a replay is: its item goes in the records' menu.
    demo_->addItemTo(*recordsMenu_);
    buildCues(client);
    // Every menu of the bar, the options' too, gives the keys back to the game.
    new MenuKeys(menuBar(), this);
    followState();
    // The application stays active while the keyboard moves among its own
    // windows (the menus, the small windows); it goes inactive only when
    // another program's window takes the keyboard.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) menu_.windowLeft();
    });

    // The window as it is created, before the stored settings replace its
    // place and height.
    const double dpi = logicalDpiY();
    move(WindowPlace::createdPlace(dpi));
    resize(computeLayout(withTextMeasures({static_cast<double>(storage::kCreatedWindow.height), dpi, 0, 0,
                                           menuBar()->sizeHint().height()}))
               .windowSize);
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
        records_->setEnabled(false);
        if (openReplay_) openReplay_->setEnabled(false);
        if (challengeReplay_) challengeReplay_->setEnabled(replay_ && replayPairs_.has_value());
        if (demo_) demo_->setAllowed(false);
    } else {
        const board::WellCover cover = board::wellCoverFor(control_.play());
        e1_->setCover(cover);
        e2_->setCovered(cover == board::WellCover::PauseCover);
        refreshGuide();
    }
    updatePadReading();
    followCues();
}

// ---- start-up ----

void MainWindow::loadState() {
    game_.initBoard();
    game_.rollNext();
    applyLoadedOptions();

    const storage::SettingsValues stored = storage::loadSettings(state_.animInterval);
    state_.level = stored.level == kLevelAdvanced || stored.level == kLevelIntermediate
                       ? static_cast<std::uint8_t>(stored.level)
                       : kLevelBeginner;
    state_.tsume = stored.tsume;
    state_.fuuse = stored.fuuse;
    state_.animInterval = stored.animInterval;
    takeKeptGame();
    followState();

    // The stored height and place are bounded by the screen: a height that
    // does not fit becomes the largest that does, and a window off every
    // screen comes back to the default place.
    const StartPlace start = place_.start({stored.height, stored.left, stored.top}, logicalDpiY(),
                                          menuBar()->sizeHint().height(), currentScreens());
    if (start.offScreen)
        std::fprintf(stderr, "zuneko: the stored window place (%d, %d) is off the screen; using the default place\n",
                     stored.left, stored.top);
    if (start.shrunk)
        std::fprintf(stderr,
                     "zuneko: the stored window height %d does not fit the screen; using the largest that does\n",
                     stored.height);
    if (start.movedOnto)
        std::fprintf(stderr,
                     "zuneko: the window at the stored place (%d, %d) is not wholly on the screen; moved onto it\n",
                     stored.left, stored.top);
    move(start.place);
    resize(start.layout.windowSize);
    pendingOuterHeightTw_ = start.layout.outerHeightTw;
    settingsApplied_ = true;
}

// The kept game takes the place of the new board: its level, its clocks
// and its pause come with it; the drawing options and the settle interval
// stay as the settings give them.
void MainWindow::takeKeptGame() {
    const storage::KeptGameTaken taken = storage::takeKeptGame(storage::keptGamePath(), state_);
    if (taken.outcome != storage::KeptGameOutcome::Taken) return;
    const GameState& kept = taken.game.state;
    const GameState settings = state_;
    state_ = kept;
    state_.tsume = settings.tsume;
    state_.fuuse = settings.fuuse;
    state_.animInterval = settings.animInterval;
    control_.enterKeptGame();
    // A game on another's pairs goes on as one: the rest of those pairs
    // first, its mark in the history, out of the ranking, and at its end the
    // original's score beside its own.
    samePairs_->clear();
    challenge_.reset();
    if (const auto& c = taken.game.challenge) {
        challenge_ = play::SamePairs{state_.level,
                                     {state_.nextPair[0].kind, state_.nextPair[1].kind},
                                     c->kindsToCome,
                                     c->originalScore,
                                     c->original};
        samePairs_->queue(c->kindsToCome);
        if (session_.chronicle()) session_.chronicle()->setNextChallengeOf(c->original);
    }
    // Taken up again, it is recorded from here on, as a game that begins as it stands.
    if (session_.chronicle()) session_.chronicle()->resumed(state_, view_);
    showScore(state_.score);
    showErased(state_.erased);
}

void MainWindow::keepGame() {
    if (gameKept_) return;
    gameKept_ = true;
    const play::Play play = control_.play();
    if (!options_->options().keepGame || (play != play::Play::Running && play != play::Play::Paused)) {
        storage::dropTakenGame(storage::keptGamePath());  // the game taken at the start has ended
        return;
    }
    game_.pause();
    storage::KeptGame kept{state_, "Paused", !state_.fuuse};
    if (challenge_)
        kept.challenge = storage::KeptChallenge{challenge_->original, challenge_->originalScore, samePairs_->toCome()};
    storage::keepGameForNextStart(storage::keptGamePath(), kept);
}

void MainWindow::showAndActivate() {
    if (fullScreenWanted())
        showFullScreen();
    else
        show();
    layOut();
    QTimer::singleShot(1000, this, [this] { pendingOuterHeightTw_ = 0; });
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
    if (leavingFullScreen_ && !isFullScreen()) restoreBeforeFullScreen();
    layOut();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The frame has come: lay out again to meet the stored outer height.
    if (pendingOuterHeightTw_ > 0 && frameGeometry().height() != geometry().height()) layOut();
    // A move alone runs no layout; its place is written once the window rests.
    if (settingsApplied_ && isVisible()) placeSave_.start();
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

void MainWindow::layOut() {
    if (!settingsApplied_ || layingOut_ || isMinimized()) return;
    layingOut_ = true;
    const double dpi = logicalDpiY();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    LayoutInput in;
    bool keepHeightOfLayout = false;  // the layout is made from the stored height
    in.logicalDpi = dpi;
    in.frameExtraWidth = frame.width() - inner.width();
    in.frameExtraHeight = frame.height() - inner.height();
    in.menuBarHeight = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
    in.fullScreen = fullScreenWanted();
    if (fullScreenWanted()) {
        // Where no window manager makes the window fill the screen, it does so
        // itself. A Wayland compositor always does, in its own time: a size
        // asked meanwhile would fight its configure.
        if (screen() && geometry() != screen()->geometry() && !QGuiApplication::platformName().startsWith(u"wayland"))
            setGeometry(screen()->geometry());
        // The well and the preview grow as a resize to the screen's height
        // would make them; the window keeps the screen's size.
        in.frameExtraWidth = 0;
        in.frameExtraHeight = 0;
        in.outerHeightTw = pixelsToTwips(height(), dpi);
    } else if (pendingOuterHeightTw_ > 0 && isVisible()) {
        // Just shown: the stored height is the outer height, frame included.
        // A window manager adds its frame a moment after the window appears;
        // until then the stored height holds, so the window does not grow by
        // a frame at every start.
        in.outerHeightTw = pendingOuterHeightTw_;
        if (in.frameExtraHeight > 0) pendingOuterHeightTw_ = 0;
        keepHeightOfLayout = true;
    } else if (leavingFullScreen_) {
        // Full screen just left: the window as it was before, whatever size
        // the compositor still reports.
        in.outerHeightTw = place_.toStore(measures()).height;
    } else {
        in.outerHeightTw = pixelsToTwips(frame.height(), dpi);
    }
    WindowLayout layout = computeLayout(withTextMeasures(in));

    setMinimumHeight(std::max(1, twipsToPixels(kMinOuterHeightTw, dpi) - in.frameExtraHeight));
    if (fullScreenWanted())
        layout = centredAcross(layout, width());
    else if (size() != layout.windowSize)
        resize(layout.windowSize);
    if (keepHeightOfLayout) {
        // Still the window as the start placed it, whatever the window
        // manager's frame did to its measures: the settings keep theirs.
        place_.frameGiven(layout.windowSize.height() + in.frameExtraHeight, frameGeometry().topLeft());
    }

    e1_->setGeometry(layout.e1);
    e1_->setCellPixels(layout.cellPx);
    e2_->setGeometry(layout.e2);
    e2_->setCellPixels(layout.cellPx);
    pictures_.setCellSize(e1_->deviceCellPixels());
    panel_->layOut(layout);
    // Below the count, two steps as far from it as the count is from its caption.
    level_->setGeometry(layout.label3.translated(0, 2 * (layout.label3.top() - layout.label5.top())));

    writeSettings();
    redrawWell();
    layingOut_ = false;
}

void MainWindow::writeSettings() {
    const StoredPlace place = place_.toStore(measures());
    play::kirokuFrom(state_, place.height, place.left, place.top);
}

WindowMeasures MainWindow::measures() const {
    return {isVisible(),
            frameGeometry(),
            size(),
            pendingOuterHeightTw_ > 0,
            storesPlaceFromBefore(),
            static_cast<double>(logicalDpiY())};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    placeSave_.stop();
    history_->stop();
    writeSettings();
    keepGame();
    clocks_.stop();
    event->accept();
}

// ---- keys ----

// The player's keys and the keys of old, through the key repeat; every other
// key goes to the game's key handler as it always has, as code 0, which only
// clears hitFlag (not the desktop's repeats of it while the game repeats keys
// itself).
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (guest_) {
        // Every key is the guest's while it has the well.
        board::Guest* guest = guest_;
        event->accept();
        guest->key(*event);
        if (guest_ == guest && !guest->running()) {
            const std::int64_t replayed = replay_ && guest == replay_.get() ? replay_->record().id : 0;
            endGuest();
            if (replayed != 0) backToRecords(replayed);  // a replay left with Escape
        }
        return;
    }
    const auto action = dialogs::actionForKey(event->keyCombination(), options_->bindings());
    if (!action) {
        if (!event->isAutoRepeat() || !input_->repeat().own()) session_.otherKey();
    } else {
        input_->keyPressed(event->key(), play::playerActionOf(*action), event->isAutoRepeat());
    }
    event->accept();
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    input_->keyReleased(event->key(), event->isAutoRepeat());
    QMainWindow::keyReleaseEvent(event);
}

// A menu, a small window or another program has the keyboard: what was held
// no longer is, and its release will not come here.
void MainWindow::focusOutEvent(QFocusEvent* event) {
    input_->keysLost();
    QMainWindow::focusOutEvent(event);
}

// ---- the well ----

void MainWindow::showScore(std::int64_t value) {
    panel_->showScore(value);
    if (cues_) cues_->countsChanged();
}
void MainWindow::showErased(std::int64_t value) {
    panel_->showErased(value);
    if (cues_) cues_->countsChanged();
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
    replay_.reset();
    replayPairs_.reset();
    showScore(state_.score);
    showErased(state_.erased);
    records_->setEnabled(true);
    if (openReplay_) openReplay_->setEnabled(true);
    if (challengeReplay_) challengeReplay_->setEnabled(false);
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
    challenge_ = std::move(pendingChallenge_);
    pendingChallenge_.reset();
    samePairs_->clear();
    if (!challenge_) return;
    state_.nextPair[0].kind = challenge_->preview[0];
    state_.nextPair[1].kind = challenge_->preview[1];
    samePairs_->queue(challenge_->kinds);
    session_.chronicle()->setNextChallengeOf(challenge_->original);
    view_.drawPair();
}

void MainWindow::askName(char levelDigit) {
    // The game can end while a menu is open; left open, the menu would keep
    // the keys, and the letters of the name would pick its items.
    for (QWidget* popup = QApplication::activePopupWidget(); popup && popup->close();
         popup = QApplication::activePopupWidget()) {
    }
    dialogs::NameEntryWindow nameEntry(levelDigit, state_.score, state_.erased, this);
    nameEntry.setModalRunner(runModal_);
    moveBesideWell(nameEntry, *e1_, e1_->cellPixels());
    runModal_(nameEntry);
    if (nameEntry.recorded())
        session_.chronicle()->enteredRanking(nameEntry.enteredName().toStdString(), nameEntry.enteredPlace());
    takeFocusBack();
}

void MainWindow::showRanking(const storage::RankTable& table) {
    dialogs::RankingWindow ranking(table, levelDigit(state_), this);
    moveBesideWell(ranking, *e1_, e1_->cellPixels());
    runModal_(ranking);
    takeFocusBack();
}

std::optional<std::int32_t> MainWindow::askInterval(std::int32_t animInterval) {
    dialogs::IntervalDialog intervalDialog(animInterval, this);
    runModal_(intervalDialog);
    takeFocusBack();
    return intervalDialog.chosenInterval();
}

void MainWindow::showAbout() {
    dialogs::AboutBox about(this);
    runModal_(about);
    takeFocusBack();
}

void MainWindow::setDocumentOpener(std::function<bool(const QUrl&)> opener) {
    openDocument_ = [opener = std::move(opener)](const QUrl& url, std::function<void(bool)> done) {
        done(opener(url));
    };
}

void MainWindow::openHelp() {
    // The help page of the language in force: "ReadMe.en.html" in English.
    const QByteArray path = currentFolderBytes() + "/" + tr("ReadMe.html", "the help page's file").toUtf8();
    // Whether it opened or not, the game stays paused. The opener's answer
    // may come later, when the player has resumed (the game pauses again for
    // the message) or the window is gone.
    openDocument_(QUrl::fromEncoded("file://" + path.toPercentEncoding("/")),
                  [window = QPointer<MainWindow>(this), path](bool opened) {
                      if (opened || !window) return;
                      window->menu_.windowLeft();
                      window->showMessage_(window, tr("ヘルプを開くプログラムが見つかりません。\n"
                                                      "ヘルプはこのファイルです。ブラウザーで開いてください。\n%1")
                                                       .arg(QDir::toNativeSeparators(QFile::decodeName(path))));
                      window->takeFocusBack();
                  });
}

}  // namespace zuneko::ui
