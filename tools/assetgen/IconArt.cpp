/*
 * Paints the program's icon in a 100 x 100 design space on an oversized canvas and averages it
 * down to the requested size. smallIcon takes the flat 32 x 32 version and maps every pixel to the
 * nearest of sixteen fixed colours.
 */
#include "IconArt.h"

#include "BlockArt.h"
#include "Raster.h"

#include <QLinearGradient>
#include <QPainter>

namespace assetgen {

QImage iconPicture(int size, bool rounded) {
    // Small sizes get more oversampling: size 32 paints on 256 x 256, and size 256 paints on 512 x
    // 512.
    const int factor = size >= 128 ? 2 : 8;
    QImage big = superCanvas(size, size, factor, Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps design units to canvas pixels. For size 32 and factor 8, one unit is 2.56 pixels.
    p.scale(size * factor / 100.0, size * factor / 100.0);

    // Design space: 100 x 100.
    QLinearGradient night(QPointF(0, 0), QPointF(0, 100));
    night.setColorAt(0.0, QColor(0x26, 0x36, 0x5a));
    night.setColorAt(1.0, QColor(0x0a, 0x10, 0x20));
    p.setPen(Qt::NoPen);
    if (rounded)
        p.setBrush(night);
    else
        p.setBrush(QColor(0x17, 0x22, 0x3c));  // flat: sixteen colours cannot carry a gradient
    if (rounded)
        p.drawRoundedRect(QRectF(3, 3, 94, 94), 18, 18);
    else
        p.drawRect(QRectF(0, 0, 100, 100));

    // The balloon and its dart share this one hue.
    const BlockHue red = blockHue(1);
    // save and restore keep the balloon's translation from moving the dart.
    p.save();
    p.translate(2, 30);
    paintBalloon(p, red);
    p.restore();

    p.save();
    p.translate(74, 26);
    p.rotate(225);  // flying down-left, a moment before it strikes
    p.scale(0.62, 0.62);
    paintDart(p, red);
    p.restore();
    p.end();
    return boxDown(big, factor);
}

SmallIcon smallIcon() {
    SmallIcon icon;
    icon.palette = {
        qRgb(0x00, 0x00, 0x00), qRgb(0x0c, 0x13, 0x24), qRgb(0x17, 0x22, 0x3c), qRgb(0x23, 0x32, 0x54),
        qRgb(0xff, 0xff, 0xff), qRgb(0xc4, 0xc9, 0xd0), qRgb(0x6a, 0x70, 0x7a), qRgb(0x4e, 0x05, 0x0b),
        qRgb(0x8a, 0x10, 0x1a), qRgb(0xc2, 0x1e, 0x27), qRgb(0xe8, 0x2e, 0x34), qRgb(0xf4, 0x64, 0x5c),
        qRgb(0xff, 0xae, 0xa2), qRgb(0x3e, 0x16, 0x24), qRgb(0x2e, 0x33, 0x3b), qRgb(0xff, 0xe2, 0xdc),
    };
    // The flat tile fills the whole square. The conversion drops alpha before matching colours,
    // and the indices run row by row, 1024 in all.
    const QImage img = iconPicture(32, false).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) icon.indices.push_back(nearestIndex(img.pixel(x, y), icon.palette));
    return icon;
}

}  // namespace assetgen
