// zuneko-clap.so: the clap played with QSoundEffect.
#include "ClapModule.h"
#include "CueMixer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Whether a sound device is there. The program has asked whether a sound
// server answers before it loaded the module; the sound library's own lines
// about a device it cannot use are kept back, and the module says it once in
// the game's words instead.
bool soundDeviceFound() {
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool found = !QMediaDevices::defaultAudioOutput().isNull();
    qInstallMessageHandler(previous);
    return found;
}

struct Player {
    QSoundEffect* effect = nullptr;
};

ZunekoClap* openClap(const char* path, ZunekoClapWarn warn, void* context) {
    // Without a sound device no clap can be heard, and the effect's loader
    // thread would only race the program's exit: no effect is made then.
    if (!soundDeviceFound()) {
        warn(context, "no sound device; the game plays without its clap");
        return nullptr;
    }
    auto* player = new Player;
    player->effect = new QSoundEffect;
    const QString file = QString::fromLocal8Bit(path);
    QObject::connect(player->effect, &QSoundEffect::statusChanged, player->effect, [player, file, warn, context] {
        if (player->effect->status() != QSoundEffect::Error) return;
        const QByteArray line =
            QStringLiteral("sound %1 cannot be played; the game plays without its clap").arg(file).toLocal8Bit();
        warn(context, line.constData());
    });
    player->effect->setSource(QUrl::fromLocalFile(file));
    return reinterpret_cast<ZunekoClap*>(player);
}

void playClap(ZunekoClap* clap) {
    auto* player = reinterpret_cast<Player*>(clap);
    if (!player || player->effect->status() == QSoundEffect::Error) return;
    if (player->effect->isPlaying()) player->effect->stop();
    player->effect->play();
}

void closeClap(ZunekoClap* clap) {
    auto* player = reinterpret_cast<Player*>(clap);
    if (!player) return;
    delete player->effect;  // its connection to `warn` goes with it
    delete player;
}

struct Cues {
    CueMixer* mixer = nullptr;
    QAudioSink* sink = nullptr;
};

ZunekoCues* openCues(const char* const* paths, int count, ZunekoClapWarn warn, void* context) {
    if (!soundDeviceFound()) {
        warn(context, "no sound device; the game plays without its sound cues");
        return nullptr;
    }
    std::vector<std::vector<float>> sounds;
    for (int i = 0; i < count; ++i) {
        sounds.push_back(readMonoWave(paths[i]));
        if (sounds.back().empty()) {
            const QByteArray line = QStringLiteral("sound %1 cannot be played; that cue stays silent")
                                        .arg(QString::fromLocal8Bit(paths[i]))
                                        .toLocal8Bit();
            warn(context, line.constData());
        }
    }
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    auto* cues = new Cues;
    cues->mixer = new CueMixer(std::move(sounds));
    cues->sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
    cues->sink->setBufferSize(44100 * 4 / 20);  // 50 ms: a cue follows its key at once
    cues->sink->start(cues->mixer);
    return reinterpret_cast<ZunekoCues*>(cues);
}

void playCue(ZunekoCues* handle, int cue, double pan, double pitch) {
    auto* cues = reinterpret_cast<Cues*>(handle);
    if (cues) cues->mixer->start(cue, pan, pitch);
}

void closeCues(ZunekoCues* handle) {
    auto* cues = reinterpret_cast<Cues*>(handle);
    if (!cues) return;
    cues->sink->stop();
    delete cues->sink;
    delete cues->mixer;
    delete cues;
}

const ZunekoClapModule kModule{kZunekoClapVersion, &openClap, &playClap, &closeClap, &openCues, &playCue, &closeCues};

}  // namespace

extern "C" Q_DECL_EXPORT const ZunekoClapModule* zuneko_clap_module() { return &kModule; }
