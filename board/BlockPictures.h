#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "PictureCache.h"

namespace zuneko::board {

using pictures::PictureCache;

// The picture number of a block: 1 for a balloon; for a dart its flight
// direction, 3 (flying down) when at rest.
int pictureNumber(std::uint8_t kind, std::uint8_t dir);

// "p" + kind + picture number + ".bmp", e.g. "p53.bmp".
QString pictureFileName(std::uint8_t kind, std::uint8_t dir);

// The colour of the plain square that stands in for a missing picture; a
// dart shares its balloon's hue, darker.
QColor kindColour(std::uint8_t kind);

// The picture a balloon shows in its cell for one settle step as it bursts,
// and the colour of the square that stands in for it when it is missing.
inline constexpr const char* kBurstPictureFile = "burst.bmp";
inline constexpr QRgb kBurstFallbackColour = 0xfffff0a0;

// Block pictures scaled once to the current cell size, ready to be copied
// onto a surface. A file is looked at once per frame, that is per full
// redraw of the well: a picture replaced on disk shows at the next full
// redraw, and the moves and settle steps drawn in between ask the file
// system nothing.
class BlockPictures {
public:
    explicit BlockPictures(PictureCache& cache) : cache_(cache) {}

    void setCellSize(int px);

    // A new frame (a full redraw): the next look-up of each picture checks
    // its file again.
    void beginFrame() { ++frame_; }

    // The picture of a block (kind 1-8) at the cell size, opaque RGB32.
    const QImage& picture(std::uint8_t kind, std::uint8_t dir);
    // The burst picture at the cell size, opaque RGB32.
    const QImage& burstPicture();

private:
    struct Slot {
        std::uint64_t checkedFrame = 0;
        qint64 sourceKey = 0;
        QImage scaled;
    };
    const QImage& scaledPicture(Slot& slot, const QString& fileName, const QColor& fallback);
    PictureCache& cache_;
    int cellPx_ = 20;
    std::uint64_t frame_ = 1;
    std::array<std::array<Slot, 9>, 9> slots_{};  // [kind][picture number]
    Slot burst_;
};

}  // namespace zuneko::board
