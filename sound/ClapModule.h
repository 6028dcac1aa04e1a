#pragma once
// The clap's sound module, zuneko-clap.so, which lives beside the program.
// The game window loads it when the first game starts, so that the sound
// libraries (Qt Multimedia and the PulseAudio client) stay out of the idle
// program. Its one exported symbol hands back a table of plain C functions,
// so that the game needs none of the module's types.

extern "C" {

struct ZunekoClap;  // one loaded "clap.wav", ready to play
struct ZunekoCues;  // the sound cues (cue-*.wav), ready to play

// Receives each line the module has to tell the player; `context` is the
// caller's own pointer, given back unchanged.
typedef void (*ZunekoClapWarn)(void* context, const char* line);

struct ZunekoClapModule {
    int version;  // kZunekoClapVersion of the module's build
    // Prepares the wave file at `path` for playing. Without a sound device it
    // calls `warn` once and returns null. A file that turns out unplayable
    // while it loads is reported through `warn` later, from the event loop,
    // and the clap then stays silent. Must run on the thread of the event loop.
    ZunekoClap* (*open)(const char* path, ZunekoClapWarn warn, void* context);
    // Starts the clap and returns at once; a clap still playing starts over.
    void (*play)(ZunekoClap* clap);
    // Stops and frees the clap; `warn` is not called after this.
    void (*close)(ZunekoClap* clap);

    // The sound cues: the files `paths` (`count` of them, cue 0 to count - 1)
    // read and an output stream opened for them. A file that cannot be read
    // is said through `warn` and stays silent; without a sound device all
    // are, and null comes back. Must run on the thread of the event loop.
    ZunekoCues* (*openCues)(const char* const* paths, int count, ZunekoClapWarn warn, void* context);
    // Starts cue `cue` over whatever plays, panned (-1 left to +1 right) and
    // played at `pitch` times its speed; returns at once.
    void (*playCue)(ZunekoCues* cues, int cue, double pan, double pitch);
    void (*closeCues)(ZunekoCues* cues);
};

#define ZUNEKO_CLAP_ENTRY "zuneko_clap_module"
typedef const ZunekoClapModule* (*ZunekoClapEntry)(void);

}  // extern "C"

inline constexpr int kZunekoClapVersion = 2;
inline constexpr const char* kZunekoClapFileName = "zuneko-clap.so";
