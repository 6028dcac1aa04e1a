#include "ClapSound.h"

#include <QDir>
#include <QFile>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>
#include <vector>
#include <unistd.h>

#include "ClapModule.h"
#include "ModuleFile.h"
#include "ModuleLoader.h"
#include "ServerQuestion.h"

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

// A sound file (by default "clap.wav") in the current folder, in full. In a
// folder named in bytes that are not UTF-8, Qt's name for it leads nowhere;
// the kernel's own name of the current folder still leads there, for the
// module's loader thread too.
QString soundFile(const QString& name = QStringLiteral("clap.wav")) {
    return currentFolderNameIsText() ? QDir::current().absoluteFilePath(name)
                                     : QStringLiteral("/proc/self/cwd/") + name;
}

}  // namespace

ClapSound::ClapSound(QObject* parent, QString modulePath, Warn warn)
    : QObject(parent), modulePath_(std::move(modulePath)), warning_(std::move(warn)) {
    if (modulePath_.isEmpty()) modulePath_ = modules::moduleBesideProgram(kZunekoClapFileName);
}

ClapSound::~ClapSound() {
    question_.reset();  // a question still waiting is cut short
    // The module itself stays loaded: the sound library keeps threads and
    // state of its own until the process ends.
    if (cues_) module_->closeCues(cues_);
    if (clap_) module_->close(clap_);
}

void ClapSound::prepareAfterPaint(QObject* surface) {
    if (prepared_ || !surface) return;
    surface->installEventFilter(this);
}

// The paint goes on as ever; the preparation comes after it, and after the
// rest of that frame, from the event loop.
bool ClapSound::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &ClapSound::prepare);
    }
    return false;
}

void ClapSound::prepare() {
    if (prepared_) return;
    prepared_ = true;

    soundPath_ = soundFile();
    if (!QFileInfo(soundPath_).isFile()) {
        warning_.warn(QStringLiteral("sound %1 is missing; the game plays without its clap").arg(soundPath_));
        settled_ = true;
        return;
    }
    // A module file that is not there or that no loader could take is said
    // at once, whatever the server: the look at its file reads a few bytes.
    if (!modules::openModuleFile(QFile::encodeName(modulePath_).toStdString()).problem.empty()) {
        loadModule();
        return;
    }
    // With a server, the module and Qt Multimedia are mapped on the asking
    // thread, its file checked as ever, so that the window's thread only finds
    // them loaded; the module stays loaded for the run in any case.
    question_ = std::make_unique<ServerQuestion>(
        this, [this](bool answers) { serverAnswered(answers); },
        [module = modulePath_] { modules::findModuleEntry(module, ZUNEKO_CLAP_ENTRY); });
}

// Qt Multimedia plays through the sound server alone: without one there is
// nothing to load, and its sound thread would only wait for a server.
void ClapSound::serverAnswered(bool answers) {
    question_.reset();
    if (!answers) {
        warning_.warn(QStringLiteral("no sound device; the game plays without its clap"));
        settled_ = true;
        return;
    }
    loadModule();
}

void ClapSound::loadModule() {
    settled_ = true;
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
    clap_ = module_->open(QFile::encodeName(soundPath_).constData(), &modules::OnceWarning::fromModule, &warning_);
    if (cuesWanted_) openCues();
}

void ClapSound::setCuesWanted(bool wanted) {
    cuesWanted_ = wanted;
    if (wanted && module_ && !cues_) openCues();
}

void ClapSound::openCues() {
    if (!clap_) return;  // no device: the clap has said so
    std::vector<QByteArray> paths;
    for (const char* name : kCueFiles) paths.push_back(QFile::encodeName(soundFile(QString::fromLatin1(name))));
    std::vector<const char*> names;
    for (const QByteArray& path : paths) names.push_back(path.constData());
    cues_ =
        module_->openCues(names.data(), static_cast<int>(names.size()), &modules::OnceWarning::fromModule, &warning_);
}

void ClapSound::playCue(int cue, double pan, double pitch) {
    prepare();
    if (cues_) module_->playCue(cues_, cue, pan, pitch);
}

void ClapSound::play() {
    prepare();
    if (clap_) module_->play(clap_);
}

}  // namespace zuneko::sound
