#include "ClapSound.h"

#include <QDir>
#include <QSoundEffect>
#include <QUrl>

namespace zuneko::ui {

ClapSound::ClapSound(QObject* parent) : QObject(parent) {}
ClapSound::~ClapSound() = default;

void ClapSound::prepare() {
    if (effect_) return;
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("clap.wav"))));
}

void ClapSound::play() {
    prepare();
    if (effect_->isPlaying()) effect_->stop();
    effect_->play();
}

}  // namespace zuneko::ui
