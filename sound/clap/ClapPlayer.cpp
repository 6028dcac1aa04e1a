// zuneko-clap.so: the clap played with QSoundEffect.
#include "ClapModule.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <chrono>

namespace {

// Whether a sound server answers, asked with a main loop run here on the
// calling thread. Qt's sound devices start the sound library's threaded main
// loop, a thread that stays, even when no server is there to talk to; Qt
// plays through that server alone, so without it there is nothing to start.
// A server that neither answers nor refuses within a second counts as none.
bool soundServerAnswers() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return false;
    pa_context* server = pa_context_new(pa_mainloop_get_api(loop), "zuneko");
    bool answers = false;
    if (server && pa_context_connect(server, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < giveUp) {
            const pa_context_state_t state = pa_context_get_state(server);
            if (state == PA_CONTEXT_READY) answers = true;
            if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state)) break;
            if (pa_mainloop_prepare(loop, 100000) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
                break;
        }
    }
    if (server) {
        pa_context_disconnect(server);
        pa_context_unref(server);
    }
    pa_mainloop_free(loop);
    return answers;
}

// Whether a sound device is there. The sound library says on its own when it
// finds no sound server; the module says it once in the game's words instead.
bool soundDeviceFound() {
    if (!soundServerAnswers()) return false;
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

const ZunekoClapModule kModule{kZunekoClapVersion, &openClap, &playClap, &closeClap};

}  // namespace

extern "C" Q_DECL_EXPORT const ZunekoClapModule* zuneko_clap_module() { return &kModule; }
