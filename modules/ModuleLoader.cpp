#include "ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

#include "ModuleFile.h"

namespace zuneko::modules {

QString moduleBesideProgram(const char* fileName) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(fileName));
}

// The very file that was checked is the one loaded, through its open
// descriptor: a file put in its place meanwhile is never read.
ModuleEntry findModuleEntry(const QString& path, const char* entryName) {
    const ModuleFile file = openModuleFile(QFile::encodeName(path).toStdString());
    if (!file.problem.empty()) return {nullptr, QString::fromLocal8Bit(file.problem)};
    void* library = ::dlopen(loadableName(file).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* why = ::dlerror();
        return {nullptr, why ? QString::fromLocal8Bit(why) : QStringLiteral("not loaded")};
    }
    const auto function = reinterpret_cast<QFunctionPointer>(::dlsym(library, entryName));
    if (!function) return {nullptr, QStringLiteral("not a module of this game (no %1)").arg(QLatin1String(entryName))};
    return {function, {}};
}

}  // namespace zuneko::modules
