// The gamepad module as the game loads it, driven by SDL's virtual joystick:
// no device is needed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "GamepadModule.h"
#include "VirtualPad.h"

namespace {

// Mask of one control in the held and pressed words: control 3 gives 1u << 3 = 8, so several
// controls can be or-ed together.
constexpr unsigned bit(int control) { return 1u << control; }

// The module, loaded once for the whole run as the game loads it.
const ZunekoPadModule& module() {
    // The function-local static runs this lambda only once, on the first call, so every test
    // shares one loaded module; RTLD_NOW resolves its symbols at load, and EXPECT stands in for
    // ASSERT, which cannot be used in a lambda that returns a value.
    static const ZunekoPadModule* loaded = [] {
        void* handle = dlopen(ZUNEKO_GAMEPAD_MODULE, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        const auto entry = reinterpret_cast<ZunekoPadEntry>(dlsym(handle, ZUNEKO_PAD_ENTRY));
        EXPECT_NE(entry, nullptr);
        return entry();
    }();
    return *loaded;
}

// Each test opens its own pad on the shared module in SetUp and closes it in TearDown; warnings
// collects each line the module reports.
class GamepadModule : public testing::Test {
protected:
    void SetUp() override {
        warnings.clear();
        // Captures nothing, so it converts to a plain function pointer; the vector reaches it only
        // through the context argument.
        pad = module().open(
            [](void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); },
            &warnings);
        ASSERT_NE(pad, nullptr) << (warnings.empty() ? "" : warnings.front());
    }
    void TearDown() override { module().close(pad); }

    // pressed is judged against the look before, so the tests depend on the exact order and number
    // of polls.
    ZunekoPadState poll() const { return module().poll(pad); }

    ZunekoPad* pad = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(GamepadModule, OpensTheControllerThatComesAndClosesItWhenItGoes) {
    EXPECT_EQ(poll().controllers, 0);
    {
        VirtualPad virtualPad;
        EXPECT_EQ(poll().controllers, 1);
    }
    EXPECT_EQ(poll().controllers, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GamepadModule, ButtonsAndTheDPadAreTheGamesControls) {
    VirtualPad virtualPad;
    // A first look while nothing is held, so each later press is a change from idle.
    poll();
    const struct {
        SDL_GameControllerButton button;
        int control;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ZUNEKO_PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ZUNEKO_PAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, ZUNEKO_PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ZUNEKO_PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_A, ZUNEKO_PAD_A},
        {SDL_CONTROLLER_BUTTON_B, ZUNEKO_PAD_B},
        {SDL_CONTROLLER_BUTTON_START, ZUNEKO_PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, ZUNEKO_PAD_BACK},
    };
    // The first poll after going down reports the button held and pressed, the second still held
    // but no longer pressed, and release clears held.
    for (const auto& c : cases) {
        virtualPad.button(c.button, true);
        ZunekoPadState state = poll();
        EXPECT_EQ(state.held, bit(c.control)) << c.control;
        EXPECT_EQ(state.pressed, bit(c.control)) << c.control;
        state = poll();
        EXPECT_EQ(state.held, bit(c.control)) << "held on " << c.control;
        EXPECT_EQ(state.pressed, 0u) << "pressed once " << c.control;
        virtualPad.button(c.button, false);
        EXPECT_EQ(poll().held, 0u) << c.control;
    }
    // A button the game does not use gives nothing.
    virtualPad.button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(poll().pressed, 0u);
}

// A press and release between two looks still counts as a press.
TEST_F(GamepadModule, AQuickPressBetweenTwoPollsIsNotLost) {
    VirtualPad virtualPad;
    poll();
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, true);
    // SDL takes in the press before the release is set, so both changes fall within the single
    // poll that follows.
    SDL_JoystickUpdate();
    virtualPad.button(SDL_CONTROLLER_BUTTON_A, false);
    const ZunekoPadState state = poll();
    EXPECT_EQ(state.pressed, bit(ZUNEKO_PAD_A));
    EXPECT_EQ(state.held, 0u);
}

// The steps put the mark for going on between 6000 and 20000 from the middle and the mark for
// going off between 4000 and 10000.
TEST_F(GamepadModule, TheLeftStickGivesTheFourDirectionsWithHysteresis) {
    VirtualPad virtualPad;
    poll();
    const struct {
        SDL_GameControllerAxis axis;
        Sint16 value;
        unsigned held;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -6000, 0},                      // a little off the middle: nothing
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, bit(ZUNEKO_PAD_LEFT)},  // past the mark
        {SDL_CONTROLLER_AXIS_LEFTX, -10000, bit(ZUNEKO_PAD_LEFT)},  // easing off: still held
        {SDL_CONTROLLER_AXIS_LEFTX, -4000, 0},                      // back near the middle
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, bit(ZUNEKO_PAD_RIGHT)},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, bit(ZUNEKO_PAD_DOWN)},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, bit(ZUNEKO_PAD_UP)},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, 0},
        {SDL_CONTROLLER_AXIS_RIGHTX, -30000, 0},  // the right stick is not ours
    };
    // held of the step before: pressed must be only the newly held bits, so at -10000, with LEFT
    // already held, it is 0.
    unsigned before = 0;
    for (const auto& step : steps) {
        virtualPad.axis(step.axis, step.value);
        const ZunekoPadState state = poll();
        EXPECT_EQ(state.held, step.held) << step.axis << " at " << step.value;
        EXPECT_EQ(state.pressed, step.held & ~before) << step.axis << " at " << step.value;
        before = state.held;
    }
}

}  // namespace
