#include "ClapSound.h"

#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace zuneko::ui {

ClapSound::ClapSound(QObject* parent) : QObject(parent) {}
ClapSound::~ClapSound() = default;

void ClapSound::prepare() {
    if (effect_) return;
    // Without a sound device no clap can be heard, and the effect's loader
    // thread would only race the program's exit: nothing is loaded until a
    // device is there.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("clap.wav"))));
}

void ClapSound::play() {
    prepare();
    if (!effect_) return;
    if (effect_->isPlaying()) effect_->stop();
    effect_->play();
}

}  // namespace zuneko::ui
