#pragma once
#include <QTimer>
#include <algorithm>

#include "GameState.h"

namespace zuneko::ui {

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

}  // namespace zuneko::ui
