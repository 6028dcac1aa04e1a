#include "DemoPlay.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ClockTimer.h"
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

DemoPlay::DemoPlay(QWidget& window, WellSurface& e1, PreviewSurface& e2, BlockPictures& pictures, QLabel& score,
                   QLabel& erased, std::function<void()> ended)
    : QObject(&window),
      window_(window),
      score_(score),
      erased_(erased),
      ended_(std::move(ended)),
      game_(state_, *this, kinds_),
      computer_(kKeyMs),
      drawing_(state_, e1, e2, pictures),
      e1_(e1) {
    for (QTimer* timer : {&fall_, &settle_, &keys_}) timer->setTimerType(Qt::PreciseTimer);
    connect(&fall_, &QTimer::timeout, this, &DemoPlay::fallTick);
    connect(&settle_, &QTimer::timeout, this, &DemoPlay::settleStep);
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
    if (running_ || (item_ && !item_->isEnabled())) return;
    state_ = GameState{};
    state_.level = kLevelIntermediate;
    over_ = false;
    game_.initBoard();
    game_.rollNext();
    state_.animInterval = kSettleMs;
    keptScore_ = score_.text();
    keptErased_ = erased_.text();
    running_ = true;
    qApp->installEventFilter(this);
    e1_.setCover(WellCover::DemoBand);
    game_.beginGame();
    followClocks();
    keys_.start();
    drawing_.redrawAll();
}

void DemoPlay::stop() {
    if (!running_) return;
    running_ = false;
    qApp->removeEventFilter(this);
    for (QTimer* timer : {&fall_, &settle_, &keys_, &end_}) timer->stop();
    score_.setText(keptScore_);
    erased_.setText(keptErased_);
    e1_.setCover(WellCover::None);
    if (ended_) ended_();
}

void DemoPlay::redraw() {
    if (running_) drawing_.redrawAll();
}

void DemoPlay::followClocks() {
    if (over_) return;
    followClock(fall_, state_.time);
    followClock(settle_, state_.hant);
}

void DemoPlay::fallTick() {
    game_.fallTick();
    if (over_) {
        // The last board stays in view a moment; nothing moves any more.
        for (QTimer* timer : {&fall_, &settle_, &keys_}) timer->stop();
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
    case QEvent::TouchBegin: stop(); return true;
    case QEvent::Hide:
        if (watched == &window_) stop();
        return false;
    case QEvent::WindowStateChange:
        if (watched == &window_ && window_.isMinimized()) stop();
        return false;
    default: return false;
    }
}

// ---- the core's window ----

void DemoPlay::showScore(std::int64_t value) { score_.setText(QString::number(value)); }
void DemoPlay::showErased(std::int64_t value) { erased_.setText(QString::number(value)); }
void DemoPlay::drawPair() { drawing_.drawPair(); }
void DemoPlay::drawCell(int index) { drawing_.drawCell(index); }
void DemoPlay::eraseCell(int index) { drawing_.eraseCell(index); }
void DemoPlay::redrawAll() { drawing_.redrawAll(); }
void DemoPlay::drawBurst(int index) { drawing_.drawBurst(index); }
void DemoPlay::endgame() { over_ = true; }

}  // namespace zuneko::ui
