#pragma once
#include <QObject>
#include <QString>

#include "OnceWarning.h"

struct ZunekoClap;
struct ZunekoClapModule;

namespace zuneko::sound {

// "clap.wav" from the current directory, played at each burst through the
// sound module zuneko-clap.so beside the program. The module, and with it the
// whole sound library, is loaded only by prepare(), which the game window
// calls when the first game has started. A missing module, a missing or
// unplayable sound file or no sound device leaves the game silent with one
// warning for the whole run. Nothing ever waits on the sound.
class ClapSound : public QObject {
    Q_OBJECT
public:
    using Warn = modules::OnceWarning::Sink;

    // `modulePath` empty: the module beside the program. `warn` null: a line
    // "zuneko: ..." on standard error.
    explicit ClapSound(QObject* parent = nullptr, QString modulePath = {}, Warn warn = {});
    ~ClapSound() override;

    void prepare();  // loads the module and the file, once
    void play();     // prepares first when that has not been done

private:
    QString modulePath_;
    modules::OnceWarning warning_;
    bool prepared_ = false;
    const ZunekoClapModule* module_ = nullptr;
    ZunekoClap* clap_ = nullptr;
};

}  // namespace zuneko::sound
