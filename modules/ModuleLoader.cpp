#include "ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace zuneko::modules {

QString moduleBesideProgram(const char* fileName) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(fileName));
}

ModuleEntry findModuleEntry(const QString& path, const char* entryName) {
    QLibrary library(path);
    const QFunctionPointer function = library.resolve(entryName);
    return {function, library.errorString()};
}

}  // namespace zuneko::modules
