/*
 * Turns the gamepad's held and newly pressed bit masks into player actions, one look at a time.
 * heldMs_ keeps, for each control, how long it has been held, so left, right and down repeat while
 * held. Each control's number is its bit index in both masks.
 */
#include "PadActions.h"

#include "GamepadModule.h"

namespace zuneko::ui {

namespace {

struct PadControl {
    int control;
    PlayerAction action;
    bool repeats;
};
constexpr PadControl kControls[] = {
    {ZUNEKO_PAD_LEFT, PlayerAction::left, true},    {ZUNEKO_PAD_RIGHT, PlayerAction::right, true},
    {ZUNEKO_PAD_DOWN, PlayerAction::down, true},    {ZUNEKO_PAD_UP, PlayerAction::drop, false},
    {ZUNEKO_PAD_A, PlayerAction::turn, false},      {ZUNEKO_PAD_B, PlayerAction::turn, false},
    {ZUNEKO_PAD_START, PlayerAction::pause, false}, {ZUNEKO_PAD_BACK, PlayerAction::start, false},
};

}  // namespace

std::vector<PlayerAction> PadActions::take(unsigned held, unsigned pressed, int elapsedMs) {
    std::vector<PlayerAction> actions;
    for (const PadControl& c : kControls) {
        const unsigned bit = 1u << c.control;
        int& ms = heldMs_[static_cast<std::size_t>(c.control)];
        if (pressed & bit) {
            actions.push_back(c.action);
            // A fresh press restarts the count, so its first repeat waits the full delay.
            ms = 0;
            continue;
        }
        if (!(held & bit)) {
            ms = 0;
            continue;
        }
        // Drop, turn, pause and start fire only on a press; A and B both turn.
        if (!c.repeats) continue;
        // Repeats come at the delay, then every interval after it.
        const int before = ms;
        ms += elapsedMs;
        if (ms < kPadRepeatDelayMs) continue;
        // For example, with a delay of 200 and an interval of 50, a count going from 190 to 260
        // gives -1 before and 1 now, so one action fires.
        const int repeatsBefore = before < kPadRepeatDelayMs ? -1 : (before - kPadRepeatDelayMs) / kPadRepeatEveryMs;
        const int repeatsNow = (ms - kPadRepeatDelayMs) / kPadRepeatEveryMs;
        // One at most per look: a late look does not fire a burst of moves.
        if (repeatsNow > repeatsBefore) actions.push_back(c.action);
    }
    return actions;
}

}  // namespace zuneko::ui
