/*
 * Paints the burst picture in the same supersampled way as the block art: drawn four times larger
 * on black, then box-shrunk to 64 px RGB32. The layers go glow, speed lines, shreds, star, then
 * the white heart, each over the last. One XorShift32 with a constant seed jitters first the
 * shreds and then the star, so reordering those calls changes both shapes. polar places every
 * point by its distance and clockwise angle from the block centre.
 */
#include "BurstArt.h"

#include "BlockArt.h"
#include "Raster.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr int kSuper = 4;
constexpr double kCentre = kBlockSize / 2.0;

// Degrees run clockwise from up, and y is subtracted because it grows downward: polar(10, 90) is
// (42, 32).
QPointF polar(double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {kCentre + radius * std::sin(a), kCentre - radius * std::cos(a)};
}

// A star of uneven points: a pop is never a neat asterisk.
QPainterPath jaggedStar(int points, double outer, double inner, XorShift32& noise) {
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = 360.0 * i / (2 * points) + 4.0 * noise.signedUnit();
        const double radius = i % 2 == 0 ? outer * (0.78 + 0.22 * noise.unit()) : inner * (0.85 + 0.3 * noise.unit());
        if (i == 0)
            star.moveTo(polar(radius, angle));
        else
            star.lineTo(polar(radius, angle));
    }
    star.closeSubpath();
    return star;
}

void paintShreds(QPainter& p, XorShift32& noise) {
    // Curled scraps of skin between the star's points, light grey with a white edge.
    for (int i = 0; i < 8; ++i) {
        // The shreds sit at 22.5 + 45i, halfway between the star's outer points and the speed
        // lines, which lie on multiples of 45°.
        const double angle = 22.5 + 45.0 * i + 6.0 * noise.signedUnit();
        const double radius = 22.0 + 4.0 * noise.unit();
        p.save();
        p.translate(polar(radius, angle));
        p.rotate(angle + 90.0 + 30.0 * noise.signedUnit());
        QPainterPath scrap;
        // The two quadratic curves bow upward by 3.4 and by 1.0, so the scrap is a thin crescent.
        scrap.moveTo(-4.2, 0);
        scrap.quadTo(0, -3.4, 4.2, 0);
        scrap.quadTo(0, -1.0, -4.2, 0);
        p.setPen(QPen(QColor(255, 255, 255), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xc8, 0xcc, 0xd4));
        p.drawPath(scrap);
        p.restore();
    }
}

void paintSpeedLines(QPainter& p) {
    p.setPen(QPen(QColor(0xff, 0xf4, 0xc8), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const double angle = 45.0 * i;
        // The lines run from radius 19, the star's largest outer radius, out to 29, along the
        // directions of the star's points.
        p.drawLine(polar(19.0, angle), polar(29.0, angle));
    }
}

}  // namespace

QImage burstPicture() {
    QImage big = superCanvas(kBlockSize, kBlockSize, kSuper, Qt::black);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    XorShift32 noise(0x75727374u);  // "urst"

    // Glow behind everything, fading into the black before the cell's edge.
    QRadialGradient glow(QPointF(kCentre, kCentre), 27);
    glow.setColorAt(0.0, QColor(255, 250, 225, 170));
    glow.setColorAt(0.55, QColor(255, 236, 170, 60));
    glow.setColorAt(1.0, QColor(255, 236, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(kCentre, kCentre), 27, 27);

    paintSpeedLines(p);
    paintShreds(p, noise);

    // The pop itself: a pale yellow star with a white heart.
    p.setPen(QPen(QColor(255, 255, 255), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xf2, 0xb8));
    p.drawPath(jaggedStar(8, 19.0, 8.5, noise));
    QRadialGradient heart(QPointF(kCentre, kCentre), 9.5);
    heart.setColorAt(0.0, QColor(255, 255, 255));
    heart.setColorAt(0.6, QColor(255, 255, 240, 230));
    heart.setColorAt(1.0, QColor(255, 255, 240, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(heart);
    p.drawEllipse(QPointF(kCentre, kCentre), 9.5, 9.5);
    p.end();
    return boxDown(big, kSuper).convertToFormat(QImage::Format_RGB32);
}

}  // namespace assetgen
