#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "BoardView.h"
#include "ClockDriver.h"
#include "ClockSeededKinds.h"
#include "ComputerPlayer.h"
#include "Game.h"
#include "GameState.h"
#include "Guest.h"
#include "PreviewSurface.h"
#include "WellSurface.h"

class QAction;
class QLabel;
class QMenu;

namespace zuneko::ui {

// A demo: the computer player plays a game of its own in the well, at a pace
// to watch, to show how the balloons, the darts and the chains go. Its item
// "デモプレイ(&D)" (Ctrl+D), in the records menu, which is enabled only
// while no game is under way (before the first game and after an abort).
//
// The demo's game is apart from the window's: a state, a generator of kinds
// and timers of its own, drawn in the well and the preview and counted in
// the score labels, with a band over the top rows that says it is a demo
// and that any key ends it. It writes nothing: no ranking, no settings, no
// record of any kind, and it makes no sound. Any key or click ends it (and
// does nothing else), and so does the window's going out of sight: hidden,
// minimised, or the keyboard gone to another program; then the window's own
// board, labels and band come back. A demo whose game is over ends a moment
// later.
class DemoPlay final : public QObject, public board::Guest {
    Q_OBJECT
public:
    // The fall interval, the settle step and the key presses of a demo (ms).
    // The settle goes slowly enough to follow each dart of a chain from
    // balloon to balloon.
    static constexpr int kFallMs = 500;
    static constexpr int kSettleMs = 90;
    static constexpr int kKeyMs = 150;
    // How long the last board of a game shows before the demo ends.
    static constexpr int kEndShownMs = 2000;

    // `started` runs once the demo has the well, `ended` after it has stopped
    // drawing: the window shows its own board again.
    DemoPlay(QWidget& window, board::WellSurface& e1, board::PreviewSurface& e2, board::BlockPictures& pictures,
             QLabel& score, QLabel& erased, std::function<void()> started, std::function<void()> ended);
    ~DemoPlay() override;

    // The item "デモプレイ(&D)" (Ctrl+D) below the items of `menu`.
    void addItemTo(QMenu& menu);
    QAction* item() const { return item_; }
    // Whether the item takes clicks (and Ctrl+D): no game under way.
    void setAllowed(bool allowed);

    void start() override;
    void stop() override;
    bool running() const override { return running_; }
    // The demo's board and preview drawn anew (a layout has redrawn the well).
    void redraw() override;
    // Any key but a modifier alone ends it (its filter has most keys before
    // the window does).
    bool key(const QKeyEvent& event) override;
    board::Band band() const override { return {board::WellCover::DemoBand, {}}; }

    // For tests.
    GameState& state() { return state_; }
    const QTimer& fallTimer() const { return clocks_.fallTimer(); }
    const QTimer& settleTimer() const { return clocks_.settleTimer(); }
    const QTimer& keyTimer() const { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The demo's timers as its core has left its clocks.
    void followClocks();
    void fallTick();
    void settleStep();
    void press();

    QWidget& window_;
    QLabel& score_;
    QLabel& erased_;
    std::function<void()> started_;
    std::function<void()> ended_;
    GameState state_;
    ClockSeededKinds kinds_;
    board::BoardView view_;
    Game game_;
    ComputerPlayer computer_;
    board::ClockDriver clocks_;
    QTimer keys_;
    QTimer end_;
    QAction* item_ = nullptr;
    bool running_ = false;
    bool over_ = false;
};

}  // namespace zuneko::ui
