#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "BoardDrawing.h"
#include "ClockSeededKinds.h"
#include "ComputerPlayer.h"
#include "Game.h"
#include "GameState.h"
#include "PreviewSurface.h"
#include "WellSurface.h"

class QAction;
class QLabel;
class QMenuBar;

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
class DemoPlay final : public QObject, private GameWindow {
    Q_OBJECT
public:
    // The fall interval, the settle step and the key presses of a demo (ms).
    static constexpr int kFallMs = 500;
    static constexpr int kSettleMs = 90;
    static constexpr int kKeyMs = 150;
    // How long the last board of a game shows before the demo ends.
    static constexpr int kEndShownMs = 2000;

    // `ended` runs after the demo has stopped drawing: the window shows its
    // own board again.
    DemoPlay(QWidget& window, WellSurface& e1, PreviewSurface& e2, BlockPictures& pictures, QLabel& score,
             QLabel& erased, std::function<void()> ended);
    ~DemoPlay() override;

    // The item "デモプレイ(&D)" (Ctrl+D) below the items of `menu`.
    void addItemTo(QMenu& menu);
    QAction* item() const { return item_; }
    // Whether the item takes clicks (and Ctrl+D): no game under way.
    void setAllowed(bool allowed);

    void start();
    void stop();
    bool running() const { return running_; }
    // The demo's board and preview drawn anew (a layout has redrawn the well).
    void redraw();

    // For tests.
    GameState& state() { return state_; }
    const QTimer& fallTimer() const { return fall_; }
    const QTimer& settleTimer() const { return settle_; }
    const QTimer& keyTimer() const { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The core's window.
    void showScore(std::int64_t) override;
    void showErased(std::int64_t) override;
    void drawPair() override;
    void drawCell(int index) override;
    void eraseCell(int index) override;
    void redrawAll() override;
    void drawBurst(int index) override;
    void endgame() override;

    // The demo's timers as its core has left its clocks.
    void followClocks();
    void fallTick();
    void settleStep();
    void press();

    QWidget& window_;
    QLabel& score_;
    QLabel& erased_;
    std::function<void()> ended_;
    GameState state_;
    ClockSeededKinds kinds_;
    Game game_;
    ComputerPlayer computer_;
    BoardDrawing drawing_;
    WellSurface& e1_;
    QTimer fall_;
    QTimer settle_;
    QTimer keys_;
    QTimer end_;
    QAction* item_ = nullptr;
    bool running_ = false;
    bool over_ = false;
    QString keptScore_;
    QString keptErased_;
};

}  // namespace zuneko::ui
