// zuneko-gamepad.so: the game controllers read through SDL2's game-controller
// layer, which knows the buttons of thousands of pads by their mappings.
#include <SDL.h>

#include <string>
#include <vector>

#include "GamepadModule.h"

namespace {

// The left stick counts as a direction past this deflection, and stops
// counting only when it has come back under the smaller one, so that a
// stick held near the edge does not flicker.
constexpr int kStickOn = 16000;
constexpr int kStickOff = 8000;

constexpr unsigned bit(int control) { return 1u << control; }

struct Pad {
    std::vector<SDL_GameController*> controllers;
    unsigned held = 0;
};

void openController(Pad& pad, int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* open : pad.controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) pad.controllers.push_back(controller);
}

void closeController(Pad& pad, SDL_JoystickID id) {
    for (auto it = pad.controllers.begin(); it != pad.controllers.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        SDL_GameControllerClose(*it);
        pad.controllers.erase(it);
        return;
    }
}

int controlOfButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ZUNEKO_PAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ZUNEKO_PAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ZUNEKO_PAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ZUNEKO_PAD_DOWN;
    case SDL_CONTROLLER_BUTTON_A: return ZUNEKO_PAD_A;
    case SDL_CONTROLLER_BUTTON_B: return ZUNEKO_PAD_B;
    case SDL_CONTROLLER_BUTTON_START: return ZUNEKO_PAD_START;
    case SDL_CONTROLLER_BUTTON_BACK: return ZUNEKO_PAD_BACK;
    default: return -1;
    }
}

// One stick axis as the two directions it gives, with the hysteresis above.
unsigned stickDirections(Sint16 value, unsigned wasHeld, int negative, int positive) {
    unsigned held = 0;
    if (value <= -kStickOn || (value <= -kStickOff && (wasHeld & bit(negative)))) held |= bit(negative);
    if (value >= kStickOn || (value >= kStickOff && (wasHeld & bit(positive)))) held |= bit(positive);
    return held;
}

unsigned heldNow(const Pad& pad) {
    unsigned held = 0;
    for (SDL_GameController* controller : pad.controllers) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            const int control = controlOfButton(static_cast<Uint8>(button));
            if (control >= 0 && SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)))
                held |= bit(control);
        }
        held |= stickDirections(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX), pad.held,
                                ZUNEKO_PAD_LEFT, ZUNEKO_PAD_RIGHT);
        held |= stickDirections(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY), pad.held,
                                ZUNEKO_PAD_UP, ZUNEKO_PAD_DOWN);
    }
    return held;
}

ZunekoPad* openPad(ZunekoPadWarn warn, void* context) {
    // The game has its own handlers of signals, and no SDL window whose focus
    // would gate the controllers' events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        const std::string line = std::string("the gamepad cannot be used: ") + SDL_GetError();
        warn(context, line.c_str());
        return nullptr;
    }
    auto* pad = new Pad;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(*pad, i);
    return reinterpret_cast<ZunekoPad*>(pad);
}

ZunekoPadState pollPad(ZunekoPad* handle) {
    auto* pad = reinterpret_cast<Pad*>(handle);
    ZunekoPadState state{0, 0, 0};
    if (!pad) return state;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: openController(*pad, event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(*pad, event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const int control = controlOfButton(event.cbutton.button);
            if (control >= 0) state.pressed |= bit(control);
            break;
        }
        default: break;
        }
    }
    state.held = heldNow(*pad);
    // A stick that has come past its mark counts as pressed, as a button does.
    state.pressed |= state.held & ~pad->held;
    pad->held = state.held;
    state.controllers = static_cast<int>(pad->controllers.size());
    return state;
}

void closePad(ZunekoPad* handle) {
    auto* pad = reinterpret_cast<Pad*>(handle);
    if (!pad) return;
    for (SDL_GameController* controller : pad->controllers) SDL_GameControllerClose(controller);
    delete pad;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int devicePaths(ZunekoPad* handle, const char** paths, int most) {
    auto* pad = reinterpret_cast<Pad*>(handle);
    if (!pad) return 0;
    int found = 0;
    for (SDL_GameController* controller : pad->controllers) {
        if (found >= most) break;
        if (const char* path = SDL_GameControllerPath(controller); path && *path) paths[found++] = path;
    }
    return found;
}

const ZunekoPadModule kModule{kZunekoPadVersion, &openPad, &pollPad, &closePad, &devicePaths};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ZunekoPadModule* zuneko_pad_module() { return &kModule; }
