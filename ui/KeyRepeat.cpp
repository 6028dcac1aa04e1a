/*
 * Repeats held moves on its own timer. pressed() records left, right and down keys in held_, last
 * pressed last, and starts the delay. tick() then emits the last held action at the rate.
 * released() and releaseAll() shrink held_ and stop or restart the timer.
 */
#include "KeyRepeat.h"

#include <algorithm>

namespace zuneko::ui {

namespace {

bool repeats(PlayerAction action) {
    return action == PlayerAction::left || action == PlayerAction::right || action == PlayerAction::down;
}

}  // namespace

KeyRepeat::KeyRepeat(std::function<bool()> playing, QObject* parent) : QObject(parent), playing_(std::move(playing)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &KeyRepeat::tick);
}

void KeyRepeat::setTiming(std::optional<options::KeyRepeatTiming> timing) {
    timing_ = timing;
    releaseAll();
}

bool KeyRepeat::pressed(int key, PlayerAction action, bool autoRepeat) {
    // With no timing of its own, a desktop auto-repeat of drop or pause does not act; every other
    // press does.
    if (!own()) return !autoRepeat || (action != PlayerAction::drop && action != PlayerAction::pause);
    if (autoRepeat) return false;
    if (repeats(action)) {
        // A key is erased before it is pushed, so each key appears once and a fresh press moves it
        // to the end.
        std::erase_if(held_, [key](const Held& h) { return h.key == key; });
        held_.push_back({key, action});
        // Turns and other non-repeating actions leave held_ and the timer alone, so the held move
        // keeps repeating.
        startDelay();
    }
    return true;
}

void KeyRepeat::released(int key, bool autoRepeat) {
    if (autoRepeat || held_.empty()) return;
    // Only the last held key is repeating. Releasing an earlier one drops it from held_ without
    // touching the timer.
    const bool wasRepeating = held_.back().key == key;
    std::erase_if(held_, [key](const Held& h) { return h.key == key; });
    if (!wasRepeating) return;
    // The move held before it repeats again, after the delay as a new press would.
    if (held_.empty())
        timer_.stop();
    else
        startDelay();
}

void KeyRepeat::releaseAll() {
    held_.clear();
    timer_.stop();
}

std::optional<PlayerAction> KeyRepeat::repeating() const {
    if (held_.empty() || !timer_.isActive()) return std::nullopt;
    return held_.back().action;
}

void KeyRepeat::startDelay() {
    if (!timing_) return;
    timer_.start(timing_->delayMs);
}

void KeyRepeat::tick() {
    // An empty playing_ counts as playing.
    if (held_.empty() || !timing_ || (playing_ && !playing_())) {
        releaseAll();
        return;
    }
    // After the delay, the rate; a new interval restarts the timer, so it is set once.
    if (timer_.interval() != timing_->rateMs) timer_.start(timing_->rateMs);
    emit repeated(held_.back().action);
}

}  // namespace zuneko::ui
