#include "ClapSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "ClapModule.h"

namespace zuneko::sound {

namespace {

// Whether Qt, which holds paths as UTF-8 text, can name the current folder.
bool currentFolderNameIsText() {
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return true;
    const bool text = QFile::encodeName(QFile::decodeName(cwd)) == QByteArray(cwd);
    std::free(cwd);
    return text;
}

// "clap.wav" in the current folder, in full. In a folder named in bytes that
// are not UTF-8, Qt's name for it leads nowhere; the kernel's own name of the
// current folder still leads there, for the module's loader thread too.
QString soundFile() {
    const QString name = QStringLiteral("clap.wav");
    return currentFolderNameIsText() ? QDir::current().absoluteFilePath(name)
                                     : QStringLiteral("/proc/self/cwd/") + name;
}

}  // namespace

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

    const QString sound = soundFile();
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

}  // namespace zuneko::sound
