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
#include "IntervalDialog.h"
#include "KeptGame.h"
#include "BesideWell.h"
#include "Layout.h"
#include "MenuKeys.h"
#include "NameEntryWindow.h"
#include "OptionsMenu.h"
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

// How long "+d²" stays beside the score after a settle.
constexpr int kSettleGainShownMs = 1500;

// How long after the last move of the window its place is written: a drag
// writes once, at its end, and a lost display loses less than a second.
constexpr int kPlaceSavedAfterMs = 300;

// Whether the top strip of a window placed at `rect`, where its caption would
// be, lies on some screen, so that the player can reach it.
bool titleOnScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return true;
    const QRect title(rect.topLeft(), QSize(rect.width(), 20));
    for (QScreen* screen : screens)
        if (screen->availableGeometry().intersects(title)) return true;
    return false;
}

// The room for a window on the screen that shows `place`, or on the main
// screen when none does.
QRect roomAt(const QPoint& place) {
    QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Where the window stands as it is created, and where a stored place off
// every screen brings it back.
QPoint createdPlace(double dpi) {
    return QPoint(twipsToPixels(storage::kCreatedWindow.left, dpi), twipsToPixels(storage::kCreatedWindow.top, dpi));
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

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    setWindowIcon(QIcon(dialogs::iconPicture()));

    auto* client = new QWidget(this);
    client->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(client);

    e1_->setParent(client);
    e1_->setObjectName(QStringLiteral("e1"));
    e2_->setParent(client);
    e2_->setObjectName(QStringLiteral("e2"));

    auto makeLabel = [client](const QString& name, const QString& text) {
        auto* label = new QLabel(text, client);
        label->setObjectName(name);
        return label;
    };
    nextCaption_ = makeLabel(QStringLiteral("Label1"), QStringLiteral("NEXT"));
    nextCaption_->setEnabled(false);  // drawn greyed
    QPalette greyed = nextCaption_->palette();
    greyed.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    nextCaption_->setPalette(greyed);
    score_ = makeLabel(QStringLiteral("Label2"), QStringLiteral("0"));
    erased_ = makeLabel(QStringLiteral("Label3"), QStringLiteral("0"));
    for (QLabel* count : {score_, erased_}) {
        count->setFrameStyle(QFrame::Box | QFrame::Plain);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setAutoFillBackground(true);
    }
    scoreCaption_ = makeLabel(QStringLiteral("Label4"), tr("得点"));
    erasedCaption_ = makeLabel(QStringLiteral("Label5"), tr("消した数"));
    practice_ = makeLabel(QStringLiteral("LabelPractice"), tr("練習"));
    practice_->setAlignment(Qt::AlignCenter);
    practice_->setAutoFillBackground(true);
    QPalette practiceColours = practice_->palette();
    practiceColours.setColor(QPalette::Window, QColor(0, 0, 128));
    practiceColours.setColor(QPalette::WindowText, Qt::white);
    practice_->setPalette(practiceColours);
    QFont practiceFont = practice_->font();
    practiceFont.setBold(true);
    practice_->setFont(practiceFont);
    practice_->setToolTip(tr("練習のゲームです。落ちる速さに下限があり、得点はランキングに記録されません。"));
    practice_->hide();
    gain_ = makeLabel(QStringLiteral("LabelGain"), QString());
    gain_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette gainColour = gain_->palette();
    gainColour.setColor(QPalette::WindowText, QColor(board::kGameOverBandColour));
    gain_->setPalette(gainColour);
    QFont gainFont = gain_->font();
    gainFont.setBold(true);
    gain_->setFont(gainFont);
    gain_->hide();
    gainTimer_.setSingleShot(true);
    gainTimer_.setInterval(kSettleGainShownMs);
    connect(&gainTimer_, &QTimer::timeout, gain_, &QWidget::hide);
    placeSave_.setSingleShot(true);
    placeSave_.setInterval(kPlaceSavedAfterMs);
    connect(&placeSave_, &QTimer::timeout, this, &MainWindow::writeSettings);
    sideBand_ = new board::SideBand(client);
    e1_->setSideBand(sideBand_);
    for (QWidget* words : std::initializer_list<QWidget*>{nextCaption_, score_, erased_, scoreCaption_, erasedCaption_,
                                                          practice_, gain_, sideBand_})
        panelFonts_.add(words);
    // In a tall window the preview grows under "NEXT"; the preview stays on top.
    e2_->raise();

    clap_ = new sound::ClapSound(this);
    menus_ = new GameMenuBar(*menuBar(), *this, [this](play::MenuItem item) { session_.click(item); });
    buildOptions();
    buildRecords();
    demo_ = new DemoPlay(
        *this, *e1_, *e2_, pictures_, *score_, *erased_, [this] { hostGuest(*demo_); }, [this] { endGuest(); });
    // The demo is watched as a replay is: its item goes in the records' menu.
    demo_->addItemTo(*recordsMenu_);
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
    move(createdPlace(dpi));
    resize(
        computeLayout({static_cast<double>(storage::kCreatedWindow.height), dpi, 0, 0, menuBar()->sizeHint().height()})
            .windowSize);
}

// The demo goes first: it draws with what the window is about to destroy.
MainWindow::~MainWindow() { delete demo_; }

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }
QString MainWindow::scoreText() const { return score_->text(); }
QString MainWindow::erasedText() const { return erased_->text(); }

void MainWindow::followState() {
    clocks_.follow();
    menus_->follow(state_, control_.menu());
    if (demo_) demo_->setAllowed(control_.play() == play::Play::Idle);
    practice_->setVisible(control_.play() != play::Play::Idle && state_.practiceFloor > 0);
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
    setAniEnabled(!stored.fuuse);
    state_.animInterval = stored.animInterval;
    takeKeptGame();
    followState();

    // The stored height and place are bounded by the screen: a height that
    // does not fit becomes the largest that does, and a window off every
    // screen comes back to the default place.
    const double dpi = logicalDpiY();
    QPoint place(twipsToPixels(stored.left, dpi), twipsToPixels(stored.top, dpi));
    const LayoutInput asStored{static_cast<double>(stored.height), dpi, 0, 0, menuBar()->sizeHint().height()};
    LayoutInput fitted = asStored;
    fitted.outerHeightTw = fittingOuterHeightTw(asStored, roomAt(place).size());
    WindowLayout layout = computeLayout(fitted);
    if (!titleOnScreen(QRect(place, layout.windowSize))) {
        std::fprintf(stderr, "zuneko: the stored window place (%d, %d) is off the screen; using the default place\n",
                     stored.left, stored.top);
        place = createdPlace(dpi);
        fitted.outerHeightTw = fittingOuterHeightTw(asStored, roomAt(place).size());
        layout = computeLayout(fitted);
    }
    if (fitted.outerHeightTw < asStored.outerHeightTw) {
        // As tall as the screen allows, and moved as far as needed to show whole.
        std::fprintf(stderr,
                     "zuneko: the stored window height %d does not fit the screen; using the largest that does\n",
                     stored.height);
        place = dialogs::keptWithin(QRect(place, layout.windowSize), roomAt(place));
    }
    move(place);
    resize(layout.windowSize);
    pendingOuterHeightTw_ = layout.outerHeightTw;
    kept_ = {stored.height, stored.left, stored.top, place, -1};
    beforeFullScreen_ = {stored.height, stored.left, stored.top, place, layout.windowSize};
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
        // Where no window manager makes the window fill the screen, it does so itself.
        if (screen() && geometry() != screen()->geometry()) setGeometry(screen()->geometry());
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
    } else {
        in.outerHeightTw = pixelsToTwips(frame.height(), dpi);
    }
    WindowLayout layout = computeLayout(in);

    setMinimumHeight(std::max(1, twipsToPixels(kMinOuterHeightTw, dpi) - in.frameExtraHeight));
    if (fullScreenWanted())
        layout = centredAcross(layout, width());
    else if (size() != layout.windowSize)
        resize(layout.windowSize);
    if (keepHeightOfLayout) {
        // Still the window as the start placed it, whatever the window
        // manager's frame did to its measures: the settings keep theirs.
        kept_.outerHeightPx = layout.windowSize.height() + in.frameExtraHeight;
        kept_.place = frameGeometry().topLeft();
    }

    e1_->setGeometry(layout.e1);
    e1_->setCellPixels(layout.cellPx);
    e2_->setGeometry(layout.e2);
    e2_->setCellPixels(layout.cellPx);
    pictures_.setCellSize(e1_->deviceCellPixels());
    nextCaption_->setGeometry(layout.label1);
    score_->setGeometry(layout.label2);
    erased_->setGeometry(layout.label3);
    scoreCaption_->setGeometry(layout.label4);
    erasedCaption_->setGeometry(layout.label5);
    gain_->setGeometry(layout.gain);
    practice_->setGeometry(layout.practice);
    sideBand_->setGeometry(layout.sideBand);
    panelFonts_.scale(layout.panelScale);

    writeSettings();
    redrawWell();
    layingOut_ = false;
}

void MainWindow::writeSettings() {
    if (fullScreenWanted()) {
        play::kirokuFrom(state_, beforeFullScreen_.height, beforeFullScreen_.left, beforeFullScreen_.top);
        return;
    }
    const StoredPlace place = placeToStore();
    play::kirokuFrom(state_, place.height, place.left, place.top);
}

MainWindow::StoredPlace MainWindow::placeToStore() {
    const double dpi = logicalDpiY();
    const QRect frame = frameGeometry();
    // Until the window has been shown its measures are the start's doing,
    // and so is its height until it has its frame (a move then is the
    // player's: the frame's own arrival keeps kept_.place in step, layOut).
    if (!isVisible()) return {kept_.height, kept_.left, kept_.top, kept_.place, size()};
    if (frame.topLeft() != kept_.place) {
        kept_.place = frame.topLeft();
        kept_.left = pixelsToTwips(frame.x(), dpi);
        kept_.top = pixelsToTwips(frame.y(), dpi);
    }
    if (pendingOuterHeightTw_ <= 0 && frame.height() != kept_.outerHeightPx) {
        kept_.outerHeightPx = frame.height();
        kept_.height = pixelsToTwips(frame.height(), dpi);
    }
    return {kept_.height, kept_.left, kept_.top, frame.topLeft(), size()};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    placeSave_.stop();
    stopHistory();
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
            // A replay chosen in the records window goes back there; one of
            // a file (not in the history) does not.
            const bool fromRecords = guest == replay_.get() && replay_->record().id > 0;
            const int replayLevel = fromRecords ? replay_->record().level : 0;
            endGuest();
            if (replayLevel != 0) backToRecords(replayLevel);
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

void MainWindow::showScore(std::int64_t value) { score_->setText(QString::number(value)); }
void MainWindow::showErased(std::int64_t value) { erased_->setText(QString::number(value)); }

void MainWindow::redrawWell() {
    if (guest_)
        guest_->redraw();
    else
        view_.redrawAll();
}

void MainWindow::hostGuest(board::Guest& guest) {
    guest_ = &guest;
    view_.setHeld(true);
    gain_->hide();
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
    if (!state_.hant.on) showSettleGain(gain);
}

// What the next spawn adds to the score for this settle, beside the score
// for a moment; the score itself changes at the spawn, as ever.
void MainWindow::showSettleGain(std::int64_t gain) {
    if (gain <= 0) return;
    gain_->setText(QStringLiteral("+%1").arg(gain));
    gain_->show();
    gainTimer_.start();
}

QString MainWindow::gainText() const { return gain_->isHidden() ? QString() : gain_->text(); }

void MainWindow::clap() {
    if (options_->options().sound) clap_->play();
}

// ---- the menu's window ----

bool MainWindow::isAniEnabled() const { return menus_->item(play::MenuItem::ani).isEnabled(); }
void MainWindow::setAniEnabled(bool on) { menus_->item(play::MenuItem::ani).setEnabled(on); }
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
