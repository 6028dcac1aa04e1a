#include "PictureCache.h"

#include <QFile>
#include <QImageReader>
#include <sys/stat.h>

#include <cstdio>

namespace zuneko::pictures {

namespace {

// One stat() per look-up, and the game looks a picture up once per full
// redraw of the well: it is what lets a picture replaced on disk show at the
// next full redraw.
bool fileStamp(const QString& fileName, qint64& mtimeMs, qint64& size) {
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    mtimeMs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    size = static_cast<qint64>(st.st_size);
    return true;
}

QPixmap plainSquare(const QColor& colour, QSize size) {
    QPixmap square(size.isValid() && !size.isEmpty() ? size : QSize(20, 20));
    square.fill(colour);
    return square;
}

// The pictures are Windows bitmaps by name: read as BMP, so that no image
// format plugin is loaded to guess what else the file might be. The size
// comes from the header first: a picture too large is never decoded, and
// one drawn smaller is kept only at the size it is drawn.
QPixmap readBmp(const QString& fileName, QSize drawnSize, QString& problem) {
    QImageReader reader(fileName, "BMP");
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(static_cast<int>(kLargestDecodedBytes / (1024 * 1024)));
    const QSize stored = reader.size();
    if (stored.isValid() && static_cast<qint64>(stored.width()) * stored.height() * 4 > kLargestDecodedBytes) {
        problem = QStringLiteral("too large (%1 x %2 pixels)").arg(stored.width()).arg(stored.height());
        return {};
    }
    if (drawnSize.isValid() && !drawnSize.isEmpty() && stored.isValid() && stored != drawnSize)
        reader.setScaledSize(drawnSize);
    const QImage image = reader.read();
    if (image.isNull()) {
        problem = QStringLiteral("unreadable (%1)").arg(reader.errorString());
        return {};
    }
    return QPixmap::fromImage(image);
}

void warnPlainSquare(const QString& fileName, const QString& problem) {
    std::fprintf(stderr, "zuneko: picture %s is %s; drawing a plain square instead\n", qPrintable(fileName),
                 qPrintable(problem));
}

}  // namespace

QPixmap PictureCache::readOnce(const QString& fileName, const QColor& fallback, QSize fallbackSize) {
    QString problem = QStringLiteral("missing");
    qint64 mtimeMs = -1;
    qint64 size = -1;
    QPixmap pixmap;
    if (fileStamp(fileName, mtimeMs, size)) pixmap = readBmp(fileName, QSize(), problem);
    if (!pixmap.isNull()) return pixmap;
    warnPlainSquare(fileName, problem);
    return plainSquare(fallback, fallbackSize);
}

const QPixmap& PictureCache::get(const QString& fileName, const QColor& fallback, QSize fallbackSize, QSize drawnSize) {
    qint64 mtimeMs = -1;
    qint64 size = -1;
    const bool present = fileStamp(fileName, mtimeMs, size);

    auto found = entries_.find(fileName);
    if (found != entries_.end() && found->mtimeMs == mtimeMs && found->size == size && found->drawnSize == drawnSize)
        return found->pixmap;

    Entry entry;
    entry.mtimeMs = mtimeMs;
    entry.size = size;
    entry.drawnSize = drawnSize;
    QString problem = QStringLiteral("missing");
    if (present) entry.pixmap = readBmp(fileName, drawnSize, problem);
    if (entry.pixmap.isNull()) {
        entry.pixmap = plainSquare(fallback, fallbackSize);
        if (!warned_.contains(fileName)) {
            warned_.insert(fileName);
            warnPlainSquare(fileName, problem);
        }
    }
    return entries_.insert(fileName, std::move(entry))->pixmap;
}

}  // namespace zuneko::pictures
