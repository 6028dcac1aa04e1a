/*
 * Runs a demo game apart from the window's, with its own state, board view, Game core and
 * ComputerPlayer. A ClockDriver drives falls and settles, and a key timer drives the computer's
 * presses. start() resets the state and installs an application-wide event filter; stop() removes
 * it and stops every timer. Keys, clicks, hiding, minimising and losing activation call stop(),
 * and so does end_, kEndShownMs after the game is over. Each timer callback advances the core,
 * then followClocks() re-reads its clocks.
 */
#include "DemoPlay.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "MenuShortcuts.h"

namespace zuneko::ui {

namespace {

// Keys that only change another key: pressing one ends nothing, so that
// Ctrl+D ends a demo as any other key does (the D ends it).
bool onlyAModifier(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
    }
}

}  // namespace

// Members are initialised in declaration order, so state_ and kinds_ exist before view_, game_ and
// clocks_ take them. The view's callbacks write the demo's counts into the window's score and
// erased labels, and set over_ when the game ends.
DemoPlay::DemoPlay(QWidget& window, board::WellSurface& e1, board::PreviewSurface& e2, board::BlockPictures& pictures,
                   QLabel& score, QLabel& erased, std::function<void()> started, std::function<void()> ended)
    : QObject(&window),
      window_(window),
      score_(score),
      erased_(erased),
      started_(std::move(started)),
      ended_(std::move(ended)),
      view_(state_, e1, e2, pictures,
            {[this](std::int64_t v) { score_.setText(QString::number(v)); },
             [this](std::int64_t v) { erased_.setText(QString::number(v)); },
             {},
             [this] { over_ = true; }}),
      game_(state_, view_, kinds_),
      computer_(kKeyMs),
      clocks_(
          state_, [this] { fallTick(); }, [this] { settleStep(); }) {
    keys_.setTimerType(Qt::PreciseTimer);
    keys_.setInterval(kKeyMs);
    connect(&keys_, &QTimer::timeout, this, &DemoPlay::press);
    end_.setSingleShot(true);
    end_.setInterval(kEndShownMs);
    connect(&end_, &QTimer::timeout, this, &DemoPlay::stop);
    // Nobody watches a window that has lost the keyboard to another program.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) stop();
    });
}

// stop() has already removed the filter unless the demo is still running.
DemoPlay::~DemoPlay() {
    if (running_) qApp->removeEventFilter(this);
}

void DemoPlay::addItemTo(QMenu& menu) {
    menu.addSeparator();
    item_ = menu.addAction(tr("デモプレイ(&D)"));
    item_->setObjectName(QStringLiteral("demoPlay"));
    dialogs::setMenuShortcut(*item_);
    connect(item_, &QAction::triggered, this, &DemoPlay::start);
}

void DemoPlay::setAllowed(bool allowed) {
    if (item_) item_->setEnabled(allowed);
}

void DemoPlay::start() {
    // A direct call obeys setAllowed() as the menu item does.
    if (running_ || (item_ && !item_->isEnabled())) return;
    // The state is reset before the board and the next pair are made, and animInterval is set
    // after, so nothing from the window's game leaks in.
    state_ = GameState{};
    state_.level = kLevelIntermediate;
    over_ = false;
    game_.initBoard();
    game_.rollNext();
    state_.animInterval = kSettleMs;
    running_ = true;
    // The filter is in place before the game begins, so the very first key or click already ends
    // the demo.
    qApp->installEventFilter(this);
    game_.beginGame();
    followClocks();
    keys_.start();
    view_.redrawAll();
    if (started_) started_();
}

void DemoPlay::stop() {
    if (!running_) return;
    running_ = false;
    qApp->removeEventFilter(this);
    clocks_.stop();
    keys_.stop();
    end_.stop();
    if (ended_) ended_();
}

void DemoPlay::redraw() {
    if (running_) view_.redrawAll();
}

bool DemoPlay::key(const QKeyEvent& event) {
    if (!onlyAModifier(event)) stop();
    return true;
}

void DemoPlay::followClocks() {
    // Once over_ is set, the timers stopped in fallTick() must not be restarted from the core's
    // clocks.
    if (over_) return;
    clocks_.follow();
}

void DemoPlay::fallTick() {
    game_.fallTick();
    // over_ is set by the view's callback during game_.fallTick() above.
    if (over_) {
        // The last board stays in view a moment; nothing moves any more.
        clocks_.stop();
        keys_.stop();
        game_.halt();
        end_.start();
        return;
    }
    followClocks();
}

void DemoPlay::settleStep() {
    game_.settleStep();
    followClocks();
}

void DemoPlay::press() {
    // The computer is given the current fall interval along with the game.
    computer_.play(game_, state_.time.interval);
    followClocks();
}

bool DemoPlay::eventFilter(QObject* watched, QEvent* event) {
    if (!running_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut acts: the key comes as a key press, which ends the demo.
        if (onlyAModifier(*static_cast<QKeyEvent*>(event))) return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (onlyAModifier(*static_cast<QKeyEvent*>(event))) return false;
        stop();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    // The click is consumed: it ends the demo and does nothing else.
    case QEvent::TouchBegin: stop(); return true;
    case QEvent::Hide:
        // Returning false lets the window still handle its own hide and state change.
        if (watched == &window_) stop();
        return false;
    case QEvent::WindowStateChange:
        if (watched == &window_ && window_.isMinimized()) stop();
        return false;
    default: return false;
    }
}

}  // namespace zuneko::ui
