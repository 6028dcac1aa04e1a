#include "KindMark.h"

#include <QPainter>
#include <QTransform>

#include <initializer_list>
#include <stdexcept>

namespace assetgen {
namespace {

int balloonKind(int kind) {
    const int k = kind > 4 ? kind - 4 : kind;
    if (k < 1 || k > 4) throw std::invalid_argument("kind mark: no such kind");
    return k;
}

// The balloon's marks lie on whole 8-pixel rows and columns of the picture
// where they can (the bands on rows and columns 3 and 4), so that a cell of
// 8 pixels shows them as whole pixels rather than as grey smears.
QPainterPath acrossBand() {
    QPainterPath p;
    p.addRect(QRectF(0, 24, 64, 16));
    return p;
}

QPainterPath downBand() {
    QPainterPath p;
    p.addRect(QRectF(24, 0, 16, 64));
    return p;
}

QPainterPath cross() { return acrossBand().united(downBand()); }

// Dark on the light yellow: a round spot on whole pixels 3 and 4 both ways.
QPainterPath spot() {
    QPainterPath p;
    p.addEllipse(QPointF(32, 31), 10.5, 10.5);
    return p;
}

// A closed outline through the corners in order.
QPainterPath outline(std::initializer_list<QPointF> corners) {
    QPainterPath p;
    for (const QPointF& corner : corners) {
        if (p.elementCount() == 0) {
            p.moveTo(corner);
        } else {
            p.lineTo(corner);
        }
    }
    p.closeSubpath();
    return p;
}

QPainterPath crossbarFins() {
    return outline({{-4, 4},
                    {4, 4},
                    {5.5, 16},
                    {19, 17},
                    {21.5, 19.5},
                    {21.5, 30.5},
                    {-21.5, 30.5},
                    {-21.5, 19.5},
                    {-19, 17},
                    {-5.5, 16}});
}

QPainterPath slimFins() { return outline({{-4.5, 4}, {4.5, 4}, {8, 12}, {8, 31}, {-8, 31}, {-8, 12}}); }

QPainterPath sweptFins() {
    return outline({{-4.5, 4}, {4.5, 4}, {23, 21}, {23, 31}, {15, 31}, {0, 15}, {-15, 31}, {-23, 31}, {-23, 21}});
}

QPainterPath ringFins() {
    QPainterPath p;
    p.addRect(QRectF(-3.5, 4, 7, 5));
    QPainterPath loop;
    loop.addEllipse(QPointF(0, 18.5), 15, 13);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 18.5), 7, 5.5);
    return p.united(loop).subtracted(hole);
}

}  // namespace

QPainterPath balloonMark(int kind) {
    switch (balloonKind(kind)) {
    case 1: return acrossBand();
    case 2: return downBand();
    case 3: return cross();
    default: return spot();
    }
}

void paintBalloonMark(QPainter& p, int kind, const QPainterPath& skin, QColor ink, QColor rim) {
    p.save();
    p.setClipPath(skin);
    p.setPen(QPen(rim, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(balloonMark(kind));
    p.restore();
}

QPainterPath dartFins(int kind) {
    switch (balloonKind(kind)) {
    case 1: return crossbarFins();
    case 2: return slimFins();
    case 3: return sweptFins();
    default: return ringFins();
    }
}

}  // namespace assetgen
