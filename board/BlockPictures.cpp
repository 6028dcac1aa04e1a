#include "BlockPictures.h"

#include <QPixmap>

#include "Cell.h"

namespace zuneko::board {

int pictureNumber(std::uint8_t kind, std::uint8_t dir) {
    // A dart direction outside 1-8, such as 0 at rest, falls back to picture 3.
    if (isDart(kind)) return (dir >= 1 && dir <= 8) ? dir : 3;
    return 1;
}

QString pictureFileName(std::uint8_t kind, std::uint8_t dir) {
    return QStringLiteral("p%1%2.bmp").arg(kind).arg(pictureNumber(kind, dir));
}

QColor kindColour(std::uint8_t kind) {
    static const QColor colours[9] = {Qt::black,
                                      QColor(230, 40, 40),
                                      QColor(40, 90, 230),
                                      QColor(40, 180, 60),
                                      QColor(235, 205, 30),
                                      QColor(230, 40, 40).darker(170),
                                      QColor(40, 90, 230).darker(170),
                                      QColor(40, 180, 60).darker(170),
                                      QColor(235, 205, 30).darker(170)};
    // Kinds above 8 get the same black as kind 0.
    return kind <= 8 ? colours[kind] : colours[0];
}

void BlockPictures::setCellSize(int px) {
    if (px < 1) px = 1;
    // The size is clamped first, so 0 and 1 both end as 1; an unchanged size keeps every scaled
    // picture.
    if (px == cellPx_) return;
    cellPx_ = px;
    for (auto& row : slots_)
        for (auto& slot : row) slot = Slot{};
    burst_ = Slot{};
}

// Within a frame a picture is looked up once; the file name is made only
// when the file is looked at.
const QImage& BlockPictures::picture(std::uint8_t kind, std::uint8_t dir) {
    // Out-of-range kinds share row 0 of the slots, matching the black kindColour gives them.
    if (kind > 8) kind = 0;
    Slot& slot = slots_[kind][pictureNumber(kind, dir)];
    if (slot.checkedFrame == frame_ && !slot.scaled.isNull()) return slot.scaled;
    return scaledPicture(slot, pictureFileName(kind, dir), kindColour(kind));
}

const QImage& BlockPictures::burstPicture() {
    if (burst_.checkedFrame == frame_ && !burst_.scaled.isNull()) return burst_.scaled;
    return scaledPicture(burst_, QString::fromLatin1(kBurstPictureFile), QColor::fromRgb(kBurstFallbackColour));
}

const QImage& BlockPictures::scaledPicture(Slot& slot, const QString& fileName, const QColor& fallback) {
    slot.checkedFrame = frame_;

    const QPixmap& source = cache_.get(fileName, fallback, QSize(cellPx_, cellPx_), QSize(cellPx_, cellPx_));
    // The cache key changes when the cache hands back another pixmap, so the costly smooth scaling
    // runs only for an empty slot or a changed source.
    if (slot.scaled.isNull() || slot.sourceKey != source.cacheKey()) {
        slot.sourceKey = source.cacheKey();
        slot.scaled = source.toImage()
                          .convertToFormat(QImage::Format_RGB32)
                          .scaled(cellPx_, cellPx_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return slot.scaled;
}

}  // namespace zuneko::board
