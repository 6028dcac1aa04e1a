#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "FileProblem.h"

namespace zuneko::storage {

namespace {

// The files hold a few hundred bytes; anything far beyond that is not ours.
constexpr qint64 kLargestFile = 1 << 20;

QString qtPath(const std::filesystem::path& file) { return QFile::decodeName(QByteArray(file.c_str())); }

}  // namespace

FileBytes readWholeFile(const std::filesystem::path& file) {
    FileBytes result;
    const QFileInfo info(qtPath(file));
    if (!info.exists()) {
        result.outcome = ReadOutcome::Missing;
        return result;
    }
    result.outcome = ReadOutcome::Unreadable;
    if (info.isDir()) {
        result.why = "is a folder";
        return result;
    }
    if (!info.isFile()) {  // a pipe or a device could block or never end
        result.why = "is not a plain file";
        return result;
    }
    QFile in(qtPath(file));
    if (!in.open(QIODevice::ReadOnly)) {
        result.why = in.errorString().toStdString();
        return result;
    }
    if (in.size() > kLargestFile) {
        result.why = "is larger than 1 MiB";
        return result;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || bytes.size() > kLargestFile) {
        result.why = bytes.size() > kLargestFile ? "is larger than 1 MiB" : in.errorString().toStdString();
        return result;
    }
    result.outcome = ReadOutcome::Read;
    result.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return result;
}

bool writeWholeFile(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    QByteArray content;
    for (const std::string& line : lines) {
        content.append(line.data(), static_cast<qsizetype>(line.size()));
        content.append("\r\n");
    }
    QSaveFile out(qtPath(file));
    // Unbuffered, so that a short write (a full disk) shows in the count written.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(content) == content.size() && out.commit();
    if (!written) {
        reportFileProblem(file, "could not be written (" + out.errorString().toStdString() + "); the file on disk is unchanged");
        out.cancelWriting();
    }
    return written;
}

}  // namespace zuneko::storage
