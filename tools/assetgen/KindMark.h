#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace assetgen {

// Each of the four kinds wears its own shape, on the balloon and on its
// dart alike, so that a player who cannot tell the colours apart still tells
// the kinds, down to cells of 8 pixels (one pixel of such a cell is 8 x 8 of
// our 64-pixel pictures, so every part of a shape is at least that wide):
//   kind 1  a band across the balloon; the dart's fins a crossbar (T)
//   kind 2  a band down the balloon;   the dart's fins slim along the shaft (I)
//   kind 3  a cross (+) on the balloon; the dart's fins swept back (Y)
//   kind 4  a dark spot on the balloon; the dart's fins a ring (O)
// Darts of kind k+4 take the shape of balloon kind k.

// The balloon's mark of kind 1-4 (darts: kind - 4) as a filled shape, in the
// 64 x 64 box of a balloon picture.
QPainterPath balloonMark(int kind);

// Paints the balloon's mark clipped to `skin` in `ink`, with a thin rim in
// `rim` so that it keeps its outline when the picture is shrunk.
void paintBalloonMark(QPainter& p, int kind, const QPainterPath& skin, QColor ink, QColor rim);

// The fins of a dart of kind 5-8 (or balloon kind 1-4) pointing up, centred
// on the origin as the dart is drawn: the part behind the barrel, from y = 4
// to y = 31.
QPainterPath dartFins(int kind);

}  // namespace assetgen
