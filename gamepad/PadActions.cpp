/*
 * Turns each look at the controls into the player's actions: a press acts at once, and a held
 * left, right or down acts again as its held time, kept per control in heldMs_, passes the delay
 * and then each interval. take must run at every look, with the time since the last, for those
 * times to add up.
 */
#include "PadActions.h"

#include "GamepadModule.h"

namespace zuneko::gamepad {

namespace {

struct PadControl {
    int control;
    PadAction action;
    bool repeats;
};
constexpr PadControl kControls[] = {
    {ZUNEKO_PAD_LEFT, PadAction::left, true},    {ZUNEKO_PAD_RIGHT, PadAction::right, true},
    {ZUNEKO_PAD_DOWN, PadAction::down, true},    {ZUNEKO_PAD_UP, PadAction::drop, false},
    {ZUNEKO_PAD_A, PadAction::turn, false},      {ZUNEKO_PAD_B, PadAction::turn, false},
    {ZUNEKO_PAD_START, PadAction::pause, false}, {ZUNEKO_PAD_BACK, PadAction::start, false},
};

}  // namespace

std::vector<PadAction> PadActions::take(unsigned held, unsigned pressed, int elapsedMs) {
    std::vector<PadAction> actions;
    for (const PadControl& c : kControls) {
        const unsigned bit = 1u << c.control;
        int& ms = heldMs_[static_cast<std::size_t>(c.control)];
        if (pressed & bit) {
            actions.push_back(c.action);
            ms = 0;
            continue;
        }
        if (!(held & bit)) {
            ms = 0;
            continue;
        }
        if (!c.repeats) continue;
        // Repeats come at the delay, then every interval after it.
        const int before = ms;
        ms += elapsedMs;
        if (ms < kPadRepeatDelayMs) continue;
        // With a delay of 200 and an interval of 60: held 190, then 16 more, gives 206, so -1
        // before and 0 now, a repeat; at 260 the count reaches 1, the next.
        const int repeatsBefore = before < kPadRepeatDelayMs ? -1 : (before - kPadRepeatDelayMs) / kPadRepeatEveryMs;
        const int repeatsNow = (ms - kPadRepeatDelayMs) / kPadRepeatEveryMs;
        // One at most per look: a late look does not fire a burst of moves.
        if (repeatsNow > repeatsBefore) actions.push_back(c.action);
    }
    return actions;
}

}  // namespace zuneko::gamepad
