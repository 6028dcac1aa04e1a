#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

namespace zuneko::pictures {

// A picture whose decoded size would pass this is refused (a plain square
// stands in for it): a bitmap's header can ask for any size, and a few
// huge ones would take the memory of the whole machine.
inline constexpr qint64 kLargestDecodedBytes = 16 * 1024 * 1024;

// Pictures read from the current directory, decoded once and kept, keyed by
// file name with the file's modification time and size, so that a picture
// replaced on disk shows at its next drawing. A picture is decoded at most
// at the size it is drawn, when the caller says that size. A missing,
// unreadable or too large picture gives a plain square in the fallback
// colour, with one warning on stderr.
class PictureCache {
public:
    // `drawnSize` valid: the picture kept is scaled to it on reading.
    const QPixmap& get(const QString& fileName, const QColor& fallback, QSize fallbackSize = QSize(20, 20),
                       QSize drawnSize = QSize());
    // The same for a picture shown once: read and handed over, nothing kept.
    static QPixmap readOnce(const QString& fileName, const QColor& fallback, QSize fallbackSize);

private:
    struct Entry {
        qint64 mtimeMs = -1;
        qint64 size = -1;
        QSize drawnSize;
        QPixmap pixmap;
    };
    QHash<QString, Entry> entries_;
    QSet<QString> warned_;
};

}  // namespace zuneko::pictures
