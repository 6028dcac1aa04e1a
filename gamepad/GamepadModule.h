#pragma once
// The gamepad module, zuneko-gamepad.so, which lives beside the program. The
// game window loads it only once a game controller is there, so that the
// SDL library stays out of the program of a player who has none. Its one
// exported symbol hands back a table of plain C functions, so that the game
// needs none of SDL's types.

extern "C" {

struct ZunekoPad;  // SDL's game-controller layer, with the controllers it has opened

// The controls the game reads, as bits of a mask. The d-pad and the left
// stick both give the four directions.
enum ZunekoPadControl {
    ZUNEKO_PAD_LEFT = 0,
    ZUNEKO_PAD_RIGHT,
    ZUNEKO_PAD_UP,
    ZUNEKO_PAD_DOWN,
    ZUNEKO_PAD_A,
    ZUNEKO_PAD_B,
    ZUNEKO_PAD_START,
    ZUNEKO_PAD_BACK,
    ZUNEKO_PAD_CONTROLS
};

struct ZunekoPadState {
    unsigned held;     // controls held down now, on any controller
    unsigned pressed;  // controls pressed since the last poll, even if let go again
    int controllers;   // game controllers open
};

typedef void (*ZunekoPadWarn)(void* context, const char* line);

struct ZunekoPadModule {
    int version;  // kZunekoPadVersion of the module's build
    // Starts SDL's game-controller layer (no video, no signal handlers of its
    // own) and opens every controller there is. Null, after one call of
    // `warn`, when SDL cannot start.
    ZunekoPad* (*open)(ZunekoPadWarn warn, void* context);
    // Takes in what the controllers did since the last call, opening the ones
    // that came and closing the ones that went. Must run on one thread.
    ZunekoPadState (*poll)(ZunekoPad* pad);
    // Closes the controllers and SDL's game-controller layer.
    void (*close)(ZunekoPad* pad);
    // The device files of the open controllers, as far as they have any (a
    // virtual one has none), up to `most` of them into `paths`; returns how
    // many. Input on one of them means there is something to poll. The
    // names stay valid until the next poll.
    int (*devicePaths)(ZunekoPad* pad, const char** paths, int most);
};

#define ZUNEKO_PAD_ENTRY "zuneko_pad_module"
typedef const ZunekoPadModule* (*ZunekoPadEntry)(void);

}  // extern "C"

inline constexpr int kZunekoPadVersion = 2;
inline constexpr const char* kZunekoPadFileName = "zuneko-gamepad.so";
