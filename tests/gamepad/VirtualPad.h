/*
 * Attaches an SDL virtual joystick of controller type, with as many axes and buttons as SDL's
 * controller enums count, and opens it; destruction closes and detaches it, so a VirtualPad's
 * scope bounds when a controller is present.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

// A virtual game controller with every button and axis a pad has.
struct VirtualPad {
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;

    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "zuneko test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
    }
    ~VirtualPad() {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(deviceIndex);
    }
    // The controller enum value serves as the button index, which is in range because nbuttons is
    // SDL_CONTROLLER_BUTTON_MAX.
    void button(SDL_GameControllerButton which, bool down) const {
        SDL_JoystickSetVirtualButton(joystick, which, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) const { SDL_JoystickSetVirtualAxis(joystick, which, value); }
};
