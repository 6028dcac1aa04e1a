#include "KindMark.h"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

int balloonKind(int kind)
{
    const int k = kind > 4 ? kind - 4 : kind;
    if (k < 1 || k > 4)
        throw std::invalid_argument("kindMark: no such kind");
    return k;
}

QPainterPath band(QPointF c, double r)
{
    QPainterPath p;
    p.addRect(QRectF(c.x() - 2 * r, c.y() - 0.36 * r, 4 * r, 0.72 * r));
    return p;
}

QPainterPath threeDots(QPointF c, double r)
{
    QPainterPath p;
    const double dot = 0.4 * r;
    for (QPointF at : {QPointF(-0.56, -0.34), QPointF(0.56, -0.34), QPointF(0, 0.62)})
        p.addEllipse(c + at * r, dot, dot);
    return p;
}

QPainterPath star(QPointF c, double r)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const double a = i * std::numbers::pi / 5;
        const double len = i % 2 == 0 ? r : 0.45 * r;
        const QPointF at = c + QPointF(len * std::sin(a), -len * std::cos(a)) + QPointF(0, 0.08 * r);
        if (i == 0)
            p.moveTo(at);
        else
            p.lineTo(at);
    }
    p.closeSubpath();
    return p;
}

QPainterPath ring(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, 0.9 * r, 0.9 * r);
    p.addEllipse(c, 0.5 * r, 0.5 * r);  // odd-even fill leaves the hole
    return p;
}

}  // namespace

QPainterPath kindMark(int kind, QPointF centre, double radius)
{
    switch (balloonKind(kind)) {
    case 1:
        return band(centre, radius);
    case 2:
        return threeDots(centre, radius);
    case 3:
        return star(centre, radius);
    default:
        return ring(centre, radius);
    }
}

void paintKindMark(QPainter& p, int kind, const QPainterPath& skin, QPointF centre, double radius, QColor ink,
                   QColor rim)
{
    p.save();
    p.setClipPath(skin);
    p.setPen(QPen(rim, radius * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPath(kindMark(kind, centre, radius));
    p.restore();
}

}  // namespace assetgen
