#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace assetgen {

// Each of the four kinds wears its own mark on the balloon and on its dart's
// fins, so that a player who cannot tell the colours apart still tells the
// kinds: 1 a band across, 2 three dots, 3 a star, 4 a ring.
//
// The mark of kind 1-4 (darts: kind - 4) as a filled shape around `centre`,
// `radius` being half its width.
QPainterPath kindMark(int kind, QPointF centre, double radius);

// Paints the mark clipped to `skin` in `ink`, with a thin rim in `rim` so
// that it keeps its outline when the picture is shrunk.
void paintKindMark(QPainter& p, int kind, const QPainterPath& skin, QPointF centre, double radius, QColor ink,
                   QColor rim);

}  // namespace assetgen
