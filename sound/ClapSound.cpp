#include "ClapSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <unistd.h>

#include "ClapModule.h"
#include "ModuleLoader.h"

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
    : QObject(parent), modulePath_(std::move(modulePath)), warning_(std::move(warn)) {
    if (modulePath_.isEmpty()) modulePath_ = modules::moduleBesideProgram(kZunekoClapFileName);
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
        warning_.warn(QStringLiteral("sound %1 is missing; the game plays without its clap").arg(sound));
        return;
    }
    const auto loaded = modules::loadModuleTable<ZunekoClapModule>(modulePath_, ZUNEKO_CLAP_ENTRY, kZunekoClapVersion);
    if (loaded.failure == modules::ModuleFailure::notLoaded) {
        warning_.warn(QStringLiteral("sound module %1 cannot be loaded (%2); the game plays without its clap")
                          .arg(modulePath_, loaded.error));
        return;
    }
    if (!loaded.table) {
        warning_.warn(QStringLiteral("sound module %1 belongs to another build; the game plays without its clap")
                          .arg(modulePath_));
        return;
    }
    module_ = loaded.table;
    clap_ = module_->open(QFile::encodeName(sound).constData(), &modules::OnceWarning::fromModule, &warning_);
}

void ClapSound::play() {
    prepare();
    if (clap_) module_->play(clap_);
}

}  // namespace zuneko::sound
