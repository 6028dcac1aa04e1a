#include "ClapSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "ClapModule.h"

namespace zuneko::ui {

ClapSound::ClapSound(QObject* parent, QString modulePath, Warn warn)
    : QObject(parent), modulePath_(std::move(modulePath)), warn_(std::move(warn)) {
    if (modulePath_.isEmpty())
        modulePath_ = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kZunekoClapFileName));
}

ClapSound::~ClapSound() {
    // The module itself stays loaded: the sound library keeps threads and
    // state of its own until the process ends.
    if (clap_) module_->close(clap_);
}

void ClapSound::prepare() {
    if (prepared_) return;
    prepared_ = true;

    const QString sound = QDir::current().absoluteFilePath(QStringLiteral("clap.wav"));
    if (!QFileInfo(sound).isFile()) {
        warnOnce(QStringLiteral("sound %1 is missing; the game plays without its clap").arg(sound));
        return;
    }
    QLibrary library(modulePath_);
    const auto entry = reinterpret_cast<ZunekoClapEntry>(library.resolve(ZUNEKO_CLAP_ENTRY));
    if (!entry) {
        warnOnce(QStringLiteral("sound module %1 cannot be loaded (%2); the game plays without its clap")
                     .arg(modulePath_, library.errorString()));
        return;
    }
    const ZunekoClapModule* module = entry();
    if (!module || module->version != kZunekoClapVersion) {
        warnOnce(QStringLiteral("sound module %1 belongs to another build; the game plays without its clap")
                     .arg(modulePath_));
        return;
    }
    module_ = module;
    clap_ = module_->open(QFile::encodeName(sound).constData(), &ClapSound::warnFromModule, this);
}

void ClapSound::play() {
    prepare();
    if (clap_) module_->play(clap_);
}

void ClapSound::warnFromModule(void* self, const char* line) {
    static_cast<ClapSound*>(self)->warnOnce(QString::fromLocal8Bit(line));
}

void ClapSound::warnOnce(const QString& line) {
    if (warned_) return;
    warned_ = true;
    if (warn_) {
        warn_(line);
        return;
    }
    std::fprintf(stderr, "zuneko: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace zuneko::ui
