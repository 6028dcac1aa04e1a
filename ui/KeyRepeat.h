#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "Options.h"
#include "PlayerAction.h"

namespace zuneko::ui {

using play::PlayerAction;

// The game's own key repeat ([keys] repeat=DELAY,RATE): the desktop's
// repeated presses are ignored and a held move (left, right, down) is
// repeated here on a precise timer, the first time `delayMs` after its press
// and then every `rateMs`. The key pressed last among those held repeats; a
// key of another action pressed meanwhile (a turn) acts once and leaves the
// held key repeating. With no timing (repeat=system) it stands aside and the
// desktop's repeat goes on as ever, but for the drop and the pause, which
// act once per press whatever the desktop repeats.
class KeyRepeat : public QObject {
    Q_OBJECT
public:
    // `playing`: whether the game runs; a repeat that comes while it does not
    // (a pause) lets every held key go instead.
    explicit KeyRepeat(std::function<bool()> playing, QObject* parent = nullptr);

    void setTiming(std::optional<options::KeyRepeatTiming> timing);
    const std::optional<options::KeyRepeatTiming>& timing() const { return timing_; }
    bool own() const { return timing_.has_value(); }

    // A key of play pressed (`key` a Qt key code); whether the press acts.
    bool pressed(int key, PlayerAction action, bool autoRepeat);
    // Any key released; the desktop's repeated releases do not count.
    void released(int key, bool autoRepeat);
    // Every held key counts as released (the window lost the keyboard).
    void releaseAll();

    // The action now repeating, if any.
    std::optional<PlayerAction> repeating() const;
    const QTimer& timer() const { return timer_; }

signals:
    void repeated(PlayerAction action);

private:
    struct Held {
        int key;
        PlayerAction action;
    };
    // The timer set to the delay: the next repeat is the first of a press.
    void startDelay();
    void tick();

    std::function<bool()> playing_;
    std::optional<options::KeyRepeatTiming> timing_;
    std::vector<Held> held_;  // the held moves, the last pressed last
    QTimer timer_;
};

}  // namespace zuneko::ui
