#pragma once
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh folder made the current directory for the life of the object.
class ScratchFolder {
public:
    ScratchFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~ScratchFolder() { QDir::setCurrent(previous_); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};
