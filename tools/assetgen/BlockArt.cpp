/*
 * Paints the block pictures: balloons of kinds 1-4 and darts of kinds 5-8, turning in eight
 * directions. blockHue folds a dart's kind onto its balloon's colours, and flightAngle turns a
 * direction into a rotation. balloonPicture and dartPicture check the kind, draw on a black canvas
 * kSuper times larger, and scale the painter so that the shape code works in 64-unit block
 * coordinates. finish then shrinks the canvas by kSuper and drops the alpha. Within paintBalloon
 * and paintDart the order of the layers matters, since each layer covers the ones painted before
 * it.
 */
#include "BlockArt.h"

#include "KindMark.h"
#include "Raster.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <stdexcept>

namespace assetgen {
namespace {

// The pictures are drawn at four times their size; a 64 px block becomes a 256 px canvas before
// boxDown shrinks it back.
constexpr int kSuper = 4;

// The colour is taken by value, so the caller's colour keeps its own alpha.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Four cubic curves run clockwise from the top (32, 2.5) through the right (57.5, 27), the bottom
// (32, 55.5) and the left (6.5, 27). The bottom is lower than the sides are wide apart from the
// centre, which gives the hanging shape.
QPainterPath balloonBody() {
    // A little narrower at the bottom, as a filled balloon hangs.
    QPainterPath p;
    p.moveTo(32, 2.5);
    p.cubicTo(46.5, 2.5, 57.5, 13, 57.5, 27);
    p.cubicTo(57.5, 41.5, 45, 52.5, 32, 55.5);
    p.cubicTo(19, 52.5, 6.5, 41.5, 6.5, 27);
    p.cubicTo(6.5, 13, 17.5, 2.5, 32, 2.5);
    p.closeSubpath();
    return p;
}

}  // namespace

void paintBalloon(QPainter& p, const BlockHue& hue, int markKind) {
    // String and knot first, so the body overlaps their top.
    p.setPen(QPen(QColor(170, 170, 170, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
    // The string hangs from 59 to 64.5, just below the knot's tip, and wavers 1.5 units to each
    // side.
    QPainterPath string;
    string.moveTo(32, 59);
    string.cubicTo(33.5, 61, 30.5, 62.5, 32, 64.5);
    p.drawPath(string);

    QPainterPath knot;
    knot.moveTo(32, 53);
    knot.lineTo(35.8, 60.2);
    knot.quadTo(32, 61.4, 28.2, 60.2);
    knot.closeSubpath();
    // The pen is turned off here, so the knot, the body and the glows are filled without outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(hue.dark);
    p.drawPath(knot);

    const QPainterPath body = balloonBody();
    // The focal point (21, 14) sits up and to the left of the centre (27, 22), so the light colour
    // gathers at the upper left and the deep colour falls at the lower right rim.
    QRadialGradient shade(QPointF(27, 22), 37, QPointF(21, 14));
    shade.setColorAt(0.0, hue.light);
    shade.setColorAt(0.42, hue.base);
    shade.setColorAt(0.82, hue.dark);
    shade.setColorAt(1.0, hue.deep);
    p.setBrush(shade);
    p.drawPath(body);

    // Light bounced back into the lower right of the skin.
    p.save();
    // The clip keeps the 15-unit bounce ellipse inside the skin; restore removes the clip before
    // the mark and the highlights are painted.
    p.setClipPath(body);
    QRadialGradient bounce(QPointF(43, 45), 15);
    bounce.setColorAt(0.0, withAlpha(hue.base, 150));
    bounce.setColorAt(1.0, withAlpha(hue.base, 0));
    p.setBrush(bounce);
    p.drawEllipse(QPointF(43, 45), 15, 15);
    p.restore();

    // A markKind of 0 draws no mark. The mark goes on before the gloss, so the highlight lies over
    // it.
    if (markKind) paintBalloonMark(p, markKind, body, hue.mark, hue.deep);

    // The window highlight: a soft oval leaning with the curve of the skin.
    p.save();
    // The transforms turn the unit circle and its gradient of radius 1 into an oval 5.2 by 9.5
    // units, tilted 38° clockwise and centred at (20.5, 16.5).
    p.translate(20.5, 16.5);
    p.rotate(38);
    p.scale(5.2, 9.5);
    QRadialGradient gloss(QPointF(0, 0), 1.0);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 240));
    gloss.setColorAt(0.55, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();

    // The spark is painted after restore, so it is placed in plain block coordinates.
    QRadialGradient spark(QPointF(30.5, 8.5), 2.2);
    spark.setColorAt(0.0, QColor(255, 255, 255, 220));
    spark.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spark);
    p.drawEllipse(QPointF(30.5, 8.5), 2.2, 2.2);
}

// The dart is drawn pointing up around the origin. The order is fins, spine, shaft, point, then
// barrel and grooves, so the barrel (y -16 to 6) covers the base of the point (y -13) and the top
// of the shaft (y 3).
void paintDart(QPainter& p, const BlockHue& hue, int markKind) {
    p.setPen(Qt::NoPen);

    // Flights: without a kind a kite of two fins; with one, the kind's shape.
    QPainterPath fins;
    if (markKind) {
        fins = dartFins(markKind);
    } else {
        fins.moveTo(0, 4);
        fins.lineTo(19, 18.5);
        fins.lineTo(19.5, 30.5);
        fins.lineTo(0, 26.5);
        fins.lineTo(-19.5, 30.5);
        fins.lineTo(-19, 18.5);
        fins.closeSubpath();
    }
    QLinearGradient finShade(QPointF(-12, 7), QPointF(12, 29));
    finShade.setColorAt(0.0, hue.light);
    finShade.setColorAt(0.4, hue.base);
    finShade.setColorAt(1.0, hue.dark);
    p.setBrush(finShade);
    p.setPen(QPen(withAlpha(hue.light, 210), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(fins);
    // The third fin seen edge-on as the spine, on the fins only (a ring's
    // hole stays open).
    p.save();
    if (markKind) p.setClipPath(fins);
    p.setPen(QPen(hue.dark, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 9), QPointF(0, 27.5));
    p.setPen(QPen(withAlpha(hue.light, 170), 0.8, Qt::SolidLine, Qt::RoundCap));
    // A thin, lighter line just left of the dark spine gives the spine a lit edge.
    p.drawLine(QPointF(-0.6, 11), QPointF(-0.6, 26));
    p.restore();

    // Shaft between barrel and flights.
    p.setPen(Qt::NoPen);
    QLinearGradient shaftShade(QPointF(-2.8, 0), QPointF(2.8, 0));
    shaftShade.setColorAt(0.0, hue.dark);
    shaftShade.setColorAt(0.4, hue.light);
    shaftShade.setColorAt(1.0, hue.dark);
    p.setBrush(shaftShade);
    // The shaft spans x -2.8 to 2.8; its gradient is lightest at 40% across, matching the light
    // side of the barrel.
    p.drawRect(QRectF(-2.8, 3, 5.6, 8));

    // Steel point.
    QPainterPath point;
    point.moveTo(0, -30);
    point.lineTo(3.0, -17);
    point.lineTo(3.3, -13);
    point.lineTo(-3.3, -13);
    point.lineTo(-3.0, -17);
    point.closeSubpath();
    QLinearGradient steel(QPointF(-3.3, 0), QPointF(3.3, 0));
    steel.setColorAt(0.0, QColor(0x55, 0x5a, 0x62));
    steel.setColorAt(0.35, QColor(0xf4, 0xf6, 0xf9));
    steel.setColorAt(0.6, QColor(0xb4, 0xba, 0xc2));
    steel.setColorAt(1.0, QColor(0x44, 0x48, 0x4f));
    p.setBrush(steel);
    p.drawPath(point);

    // Barrel: a torpedo with grooves for the grip.
    QPainterPath barrel;
    barrel.moveTo(-3.4, -16);
    barrel.lineTo(3.4, -16);
    barrel.cubicTo(6.2, -14, 7.6, -11, 7.6, -7);
    barrel.lineTo(7.6, 1);
    barrel.cubicTo(7.6, 4, 5.4, 6, 2.6, 6);
    barrel.lineTo(-2.6, 6);
    barrel.cubicTo(-5.4, 6, -7.6, 4, -7.6, 1);
    barrel.lineTo(-7.6, -7);
    barrel.cubicTo(-7.6, -11, -6.2, -14, -3.4, -16);
    barrel.closeSubpath();
    QLinearGradient barrelShade(QPointF(-7.6, 0), QPointF(7.6, 0));
    barrelShade.setColorAt(0.0, hue.dark);
    barrelShade.setColorAt(0.2, hue.base);
    barrelShade.setColorAt(0.36, hue.light);
    barrelShade.setColorAt(0.58, hue.base);
    barrelShade.setColorAt(1.0, hue.deep);
    p.setBrush(barrelShade);
    p.drawPath(barrel);

    p.save();
    p.setClipPath(barrel);
    // There are two grooves, at y -5 and y -0.5, each a dark line with a light line one unit below
    // it. The lines run to ±8 and are cut by the barrel clip at its 7.6 half-width.
    for (double y : {-5.0, -0.5}) {
        p.setPen(QPen(withAlpha(hue.deep, 170), 1.1));
        p.drawLine(QPointF(-8, y), QPointF(8, y));
        p.setPen(QPen(withAlpha(hue.light, 150), 0.7));
        p.drawLine(QPointF(-8, y + 1.0), QPointF(8, y + 1.0));
    }
    p.restore();
}

namespace {

// boxDown by kSuper returns the block to 64 px, and RGB32 drops the alpha.
QImage finish(const QImage& big) { return boxDown(big, kSuper).convertToFormat(QImage::Format_RGB32); }

}  // namespace

// Kinds 5-8 fold onto 1-4, so kind 6 takes the blue of kind 2. Any other kind, including 0 or 9
// (which folds to 5), throws. For yellow the mark colour is the same as deep.
BlockHue blockHue(int kind) {
    const int k = kind > 4 ? kind - 4 : kind;
    switch (k) {
    case 1:  // red
        return {QColor(0xff, 0x9a, 0x8c), QColor(0xe8, 0x2e, 0x34), QColor(0x9c, 0x12, 0x1c), QColor(0x4e, 0x05, 0x0b),
                QColor(0xff, 0xd4, 0xcc)};
    case 2:  // blue
        return {QColor(0x9c, 0xd2, 0xff), QColor(0x22, 0x74, 0xf0), QColor(0x10, 0x3c, 0x9c), QColor(0x06, 0x16, 0x4a),
                QColor(0xd2, 0xec, 0xff)};
    case 3:  // green
        return {QColor(0xb4, 0xf0, 0x96), QColor(0x2c, 0xb4, 0x40), QColor(0x13, 0x6a, 0x22), QColor(0x06, 0x32, 0x0e),
                QColor(0xdc, 0xf8, 0xcc)};
    case 4:  // yellow, shaded towards amber rather than olive
        return {QColor(0xff, 0xfa, 0xc8), QColor(0xff, 0xcc, 0x1e), QColor(0xd0, 0x82, 0x0a), QColor(0x6a, 0x36, 0x04),
                QColor(0x6a, 0x36, 0x04)};
    default: throw std::invalid_argument("blockHue: no such kind");
    }
}

double flightAngle(int dir) {
    // The table is indexed by dir - 1, so direction 5 (up-left) gives 315°.
    static constexpr double angles[] = {0, 90, 180, 270, 315, 45, 135, 225};
    if (dir < 1 || dir > 8) throw std::invalid_argument("flightAngle: no such direction");
    return angles[dir - 1];
}

QImage balloonPicture(int kind) {
    if (kind < 1 || kind > 4) throw std::invalid_argument("balloonPicture: not a balloon");
    QImage big = superCanvas(kBlockSize, kBlockSize, kSuper, Qt::black);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The kind is also passed as the mark, so every balloon picture carries its kind's mark.
    paintBalloon(p, blockHue(kind), kind);
    p.end();
    return finish(big);
}

QImage dartPicture(int kind, int dir) {
    if (kind < 5 || kind > 8) throw std::invalid_argument("dartPicture: not a dart");
    QImage big = superCanvas(kBlockSize, kBlockSize, kSuper, Qt::black);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // The translate comes after the scale, so it is in block units and puts the origin at (32,
    // 32). Qt's y axis points down, so a rotation of 90 points the dart right.
    p.translate(kBlockSize / 2.0, kBlockSize / 2.0);
    p.rotate(flightAngle(dir));
    paintDart(p, blockHue(kind), kind);
    p.end();
    return finish(big);
}

}  // namespace assetgen
