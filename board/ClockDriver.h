#pragma once
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "GameState.h"

namespace zuneko::board {

// A timer follows its clock. A QTimer starts counting anew at every start and
// at every new interval, so one that runs on at the same interval is left
// ticking as it was (a settle step keeps its pace).
inline void followClock(QTimer& timer, const Clock& clock) {
    if (!clock.on) {
        timer.stop();
        return;
    }
    const int interval = std::max(0, clock.interval);
    if (timer.isActive() && timer.interval() == interval) return;
    timer.start(interval);
}

// The two timers of a game, Time (the fall) and Hant (the settle), following
// the clocks of its state: follow() after each call into the core.
class ClockDriver {
public:
    ClockDriver(const GameState& state, std::function<void()> fallTick, std::function<void()> settleTick)
        : state_(state) {
        for (QTimer* timer : {&time_, &hant_}) timer->setTimerType(Qt::PreciseTimer);
        time_.setInterval(state.time.interval);
        hant_.setInterval(state.hant.interval);
        QObject::connect(&time_, &QTimer::timeout, std::move(fallTick));
        QObject::connect(&hant_, &QTimer::timeout, std::move(settleTick));
    }

    // Both timers as the clocks stand now.
    void follow() {
        followClock(hant_, state_.hant);
        followClock(time_, state_.time);
    }
    // Both timers stopped, whatever the clocks say.
    void stop() {
        time_.stop();
        hant_.stop();
    }

    QTimer& fallTimer() { return time_; }
    QTimer& settleTimer() { return hant_; }
    const QTimer& fallTimer() const { return time_; }
    const QTimer& settleTimer() const { return hant_; }

private:
    const GameState& state_;
    QTimer time_;
    QTimer hant_;
};

}  // namespace zuneko::board
