#pragma once
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

namespace zuneko::pictures {

// Pictures read from the current directory, decoded once and kept, keyed by
// file name with the file's modification time and size, so that a picture
// replaced on disk shows at its next drawing. A missing or unreadable picture
// gives a plain square in the fallback colour, with one warning on stderr.
class PictureCache {
public:
    const QPixmap& get(const QString& fileName, const QColor& fallback, QSize fallbackSize = QSize(20, 20));
    // The same for a picture shown once: read and handed over, nothing kept.
    static QPixmap readOnce(const QString& fileName, const QColor& fallback, QSize fallbackSize);

private:
    struct Entry {
        qint64 mtimeMs = -1;
        qint64 size = -1;
        QPixmap pixmap;
    };
    QHash<QString, Entry> entries_;
    QSet<QString> warned_;
};

}  // namespace zuneko::pictures
