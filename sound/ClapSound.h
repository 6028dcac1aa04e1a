#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "OnceWarning.h"

struct ZunekoClap;
struct ZunekoCues;
struct ZunekoClapModule;

namespace zuneko::sound {

class ServerQuestion;

// "clap.wav" from the current directory, played at each burst through the
// sound module zuneko-clap.so beside the program. The module, and with it the
// whole sound library, is loaded only once a sound server has answered: the
// question is asked in the background by prepare(), which the game window
// calls once the first frame of the first game is drawn. A missing module, a
// missing or unplayable sound file or no sound server or device leaves the
// game silent with one warning for the whole run. Nothing ever waits on the
// sound: a burst before the clap is ready is silent.
class ClapSound : public QObject {
    Q_OBJECT
public:
    using Warn = modules::OnceWarning::Sink;

    // `modulePath` empty: the module beside the program. `warn` null: a line
    // "zuneko: ..." on standard error.
    explicit ClapSound(QObject* parent = nullptr, QString modulePath = {}, Warn warn = {});
    ~ClapSound() override;

    // Starts getting the clap ready, once, and returns at once: the sound
    // file and the module are looked for here, the sound server is asked in
    // the background, and the module is loaded when it has answered.
    void prepare();
    // prepare() once `surface` has been painted next, so that the frame that
    // shows the game comes first.
    void prepareAfterPaint(QObject* surface);
    void play();  // prepares first when that has not been done

    // The sound cues ride on the clap's module: wanted, they are read and
    // their stream opened once the module is loaded (after the same question
    // to the sound server), and not before. Cue numbers follow kCueFiles.
    static constexpr const char* kCueFiles[] = {"cue-move.wav",  "cue-turn.wav",    "cue-refused.wav", "cue-land.wav",
                                                "cue-burst.wav", "cue-speedup.wav", "cue-over.wav"};
    void setCuesWanted(bool wanted);
    void playCue(int cue, double pan, double pitch);  // prepares first, as play() does
    bool cuesReady() const { return cues_ != nullptr; }

    // Whether the clap is ready to play, and whether getting it ready has
    // come to an end, ready or silent.
    bool ready() const { return clap_ != nullptr; }
    bool settled() const { return settled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void serverAnswered(bool answers);
    void loadModule();
    void openCues();

    QString modulePath_;
    QString soundPath_;
    modules::OnceWarning warning_;
    bool prepared_ = false;
    bool settled_ = false;
    std::unique_ptr<ServerQuestion> question_;
    const ZunekoClapModule* module_ = nullptr;
    ZunekoClap* clap_ = nullptr;
    bool cuesWanted_ = false;
    ZunekoCues* cues_ = nullptr;
};

}  // namespace zuneko::sound
